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
};

// One frame, whether the page's animation frame or a WebXR session's frame called it.
void Frame(LoopState& s) {
    if (s.ended) return;
    s.xr->BeforeFrame();
    if (!s.step()) {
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
    state->xr = std::make_unique<BrowserXR>(engine, [state] { Frame(*state); });
    emscripten_set_main_loop_arg(&PageFrame, state, 0, 1);
    std::abort();  // not reached: the call above hands the thread to the browser
}

}  // namespace sg

// The page's own warnings (settings_pre.js) join the run log in its format.
extern "C" EMSCRIPTEN_KEEPALIVE void sg_web_warn(const char* text) { sg::Log::Warning("%s", text); }
