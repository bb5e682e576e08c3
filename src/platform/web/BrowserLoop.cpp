#include "platform/web/BrowserLoop.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"

namespace sg {

namespace {

struct LoopState {
    Engine* engine = nullptr;
    std::function<bool()> step;
    bool ended = false;
};

void Frame(void* arg) {
    auto* s = static_cast<LoopState*>(arg);
    if (s->ended) return;
    if (!s->step()) {
        s->ended = true;
        emscripten_cancel_main_loop();
        s->engine->Shutdown();
    }
}

}  // namespace

void BrowserLoop::Run(Engine& engine, std::function<bool()> step) {
    // Lives as long as the page: the browser keeps calling into it after main has gone.
    auto* state = new LoopState{&engine, std::move(step), false};
    emscripten_set_main_loop_arg(&Frame, state, 0, 1);
    std::abort();  // not reached: the call above hands the thread to the browser
}

}  // namespace sg
