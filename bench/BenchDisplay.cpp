/*
 * Opens one uncapped window with its GL renderer, then draws and times frames that the caller
 * supplies. Setup stops at the first failure and keeps its message, so check ok() before drawing.
 * Time() shows nothing itself: the frame function has to call Draw().
 */
#include "BenchDisplay.h"

#include <cstdlib>

#include "AllocationCounter.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace bench {

Display::Display() {
    sg::WindowDesc desc;
    desc.vsync = false;
    desc.targetFrameRate = 0;
    desc.resizable = false;
    if (auto err = window.Open(desc)) {
        error_ = err->message;
        return;
    }
    // GL calls need a current context, so the window has to be open first.
    if (auto err = renderer.InitGL()) {
        error_ = *err;
        return;
    }
    sg::Renderer::Install(&renderer);
    app.SetScreenSize(window.drawableWidth(), window.drawableHeight());
    sg::Application::Install(&app);
    sg::Input::Install(&input);
    ok_ = true;
}

void Display::Draw(sg::World& world) {
    sg::FrameView view;
    // The lists are members, so their capacity can carry over from frame to frame.
    view.Collect(world, cameras_, canvases_);
    view.width = window.drawableWidth();
    view.height = window.drawableHeight();
    view.time = float(world.clock().time());
    renderer.StepEffects(view.time, world.clock().deltaTime());
    renderer.Render(world, view);
    window.Present();
}

void Display::Time(benchmark::State& state, const std::function<void()>& frame, int untimed) {
    for (int i = 0; i < untimed; ++i) frame();
    // Read after the untimed frames, which keeps their allocations out of the average.
    const long allocsBefore = AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    // 300 allocations over 120 frames give 2.5; no frames give 0 instead of a division by zero.
    state.counters["allocs_per_frame"] =
        frames ? double(AllocationCount() - allocsBefore) / double(frames) : 0.0;
}

void Display::ScreenshotIfAsked(const std::string& suffix, const std::function<void()>& frame) {
    const char* path = std::getenv("SG_BENCH_SHOT");
    if (!path) return;
    // Requested before the extra frame, whose drawing supplies the picture.
    renderer.RequestScreenshot(std::string(path) + "-" + suffix + ".png");
    frame();
}

}  // namespace bench
