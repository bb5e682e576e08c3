#include "platform/web/BrowserLoop.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/web/BrowserXR.h"

namespace sg {

namespace {

struct LoopState {
    Engine* engine = nullptr;
    std::function<bool()> step;
    std::unique_ptr<BrowserXR> xr;
    bool ended = false;
    // What the frames cost on the page's thread, for bench/web/fps.mjs: all since the last read.
    double frameMs = 0.0;
    int frameCount = 0;
};

// One frame, whether the page's animation frame or a WebXR session's frame called it.
void Frame(LoopState& s) {
    if (s.ended) return;
    s.xr->BeforeFrame();
    const double start = emscripten_get_now();
    const bool going = s.step();
    s.frameMs += emscripten_get_now() - start;
    ++s.frameCount;
    if (!going) {
        s.ended = true;
        emscripten_cancel_main_loop();
        s.engine->Shutdown();
    }
}

void PageFrame(void* arg) { Frame(*static_cast<LoopState*>(arg)); }

}  // namespace

void BrowserLoop::Run(Engine& engine, std::function<bool()> step) {
    // Lives as long as the page: the browser keeps calling into it after main has gone.
    auto* state = new LoopState{&engine, std::move(step), nullptr, false};
    EM_ASM({ Module.sgLoop = $0; }, state);  // for the frame-cost read-out below
    // What the game can start without comes now, while the first frames run (late_packages_pre.js).
    EM_ASM({
        if (Module.sgFetchLatePackages) Module.sgFetchLatePackages();
    });
    state->xr = std::make_unique<BrowserXR>(engine, [state] { Frame(*state); });
    emscripten_set_main_loop_arg(&PageFrame, state, 0, 1);
    std::abort();  // not reached: the call above hands the thread to the browser
}

}  // namespace sg

// The page's own lines (settings_pre.js, late_packages_pre.js) join the run log in its format.
extern "C" EMSCRIPTEN_KEEPALIVE void sg_web_warn(const char* text) { sg::Log::Warning("%s", text); }
extern "C" EMSCRIPTEN_KEEPALIVE void sg_web_info(const char* text) { sg::Log::Info("%s", text); }

// The mean cost of the frames since the last call, in ms, and their number (through out[0..1]).
// `loop` is Module.sgLoop.
extern "C" EMSCRIPTEN_KEEPALIVE void sg_web_frame_cost(void* loop, double* out) {
    auto* s = static_cast<sg::LoopState*>(loop);
    out[0] = s && s->frameCount ? s->frameMs / s->frameCount : 0.0;
    out[1] = s ? s->frameCount : 0;
    if (s) s->frameMs = 0.0, s->frameCount = 0;
}
