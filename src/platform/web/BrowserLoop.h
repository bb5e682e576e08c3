#pragma once
// The frame loop of the browser build. The page owns the loop: each animation frame calls the
// step once. While a WebXR session runs, frames come from the session instead, and each frame
// carries the browser's views (pose and projection per eye) for the renderer.
//
//   BrowserLoop::Run(engine, [&] { engine.RunFrame(); return !engine.quitRequested(); },
//                    [&] { return stateJson(); });

#include <functional>
#include <string>

namespace sg {

class Engine;

class BrowserLoop {
public:
    // Does not return: the browser calls back until the step answers false, then the engine
    // shuts down and the page shows its end screen (BrowserPage). `report` gives the state
    // report (--state-out's JSON), which the page reads through _sg_web_state.
    [[noreturn]] static void Run(Engine& engine, std::function<bool()> step,
                                 std::function<std::string()> report);
};

}  // namespace sg
