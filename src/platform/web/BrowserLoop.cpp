#include "platform/web/BrowserLoop.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/BrowserXR.h"

namespace sg {

namespace {

struct LoopState {
    Engine* engine = nullptr;
    std::function<bool()> step;
    std::function<std::string()> report;
    std::string reported;  // the last report, while the page reads it
    std::unique_ptr<BrowserXR> xr;
    std::unique_ptr<BrowserPage> page;
    bool ended = false;
    // What the frames cost on the page's thread, for bench/web/fps.mjs: all since the last read.
    double frameMs = 0.0;
    int frameCount = 0;
};

// One frame, whether the page's animation frame or a WebXR session's frame called it.
void Frame(LoopState& s) {
    if (s.ended) return;
    s.page->BeforeFrame(s.xr->sessionRunning());
    // Hidden, or under a screen of the page's: the game waits where it was.
    if (s.page->paused()) return;
    s.xr->BeforeFrame();
    const double start = emscripten_get_now();
    const bool going = s.step();
    s.frameMs += emscripten_get_now() - start;
    ++s.frameCount;
    if (!going) {
        s.ended = true;
        emscripten_cancel_main_loop();
        s.engine->Shutdown();
        s.page->Ended();
        return;
    }
    s.page->AfterFrame();
}

void PageFrame(void* arg) { Frame(*static_cast<LoopState*>(arg)); }

}  // namespace

void BrowserLoop::Run(Engine& engine, std::function<bool()> step, std::function<std::string()> report) {
    // Lives as long as the page: the browser keeps calling into it after main has gone.
    auto* state = new LoopState{&engine, std::move(step), std::move(report), {}, nullptr, nullptr, false};
    EM_ASM({ Module.sgLoop = $0; }, state);  // for the frame-cost read-out below
    // What the game can start without comes now, while the first frames run (late_packages_pre.js).
    EM_ASM({
        if (Module.sgFetchLatePackages) Module.sgFetchLatePackages();
    });
    state->page = std::make_unique<BrowserPage>(engine);
    state->xr = std::make_unique<BrowserXR>(engine, [state] { Frame(*state); });
    emscripten_set_main_loop_arg(&PageFrame, state, 0, 1);
    std::abort();  // not reached: the call above hands the thread to the browser
}

}  // namespace sg

// The page's own lines (settings_pre.js, late_packages_pre.js) join the run log in its format.
extern "C" EMSCRIPTEN_KEEPALIVE void sg_web_warn(const char* text) { sg::Log::Warning("%s", text); }
extern "C" EMSCRIPTEN_KEEPALIVE void sg_web_info(const char* text) { sg::Log::Info("%s", text); }

// The state report as JSON, as --state-out writes it at the end of a desktop run; valid until
// the next call. `loop` is Module.sgLoop.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sg_web_state(void* loop) {
    auto* s = static_cast<sg::LoopState*>(loop);
    s->reported = s->report ? s->report() : std::string("{}");
    return s->reported.c_str();
}

// The mean cost of the frames since the last call, in ms, and their number (through out[0..1]).
// `loop` is Module.sgLoop.
extern "C" EMSCRIPTEN_KEEPALIVE void sg_web_frame_cost(void* loop, double* out) {
    auto* s = static_cast<sg::LoopState*>(loop);
    out[0] = s && s->frameCount ? s->frameMs / s->frameCount : 0.0;
    out[1] = s ? s->frameCount : 0;
    if (s) s->frameMs = 0.0, s->frameCount = 0;
}
