#pragma once
// Benchmark support for the programs that draw: one window and renderer for all their cases,
// the frame drawn into it, and the timed loop with its heap allocation count. A program that
// links it counts allocations through it and does not include AllocationCounter.h itself.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Window.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"

namespace sg {
class Camera;
class Canvas;
class World;
}  // namespace sg

namespace bench {

// The window and renderer outlive the cases: opening a GL context per case would dominate.
class Display {
public:
    Display();

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // The world's cameras drawn into the window, then shown.
    void Draw(sg::World& world);
    // Times `frame` once per iteration, after a few untimed ones (uploads and first-use costs
    // stay out), and reports the heap allocations per timed frame.
    void Time(benchmark::State& state, const std::function<void()>& frame, int untimed = 5);
    // With SG_BENCH_SHOT set, one more frame saved as "$SG_BENCH_SHOT-<suffix>.png".
    void ScreenshotIfAsked(const std::string& suffix, const std::function<void()>& frame);

    sg::Window window;
    sg::Renderer renderer;
    sg::Application app;
    sg::Input input;

private:
    std::vector<sg::Camera*> cameras_;
    std::vector<sg::Canvas*> canvases_;
    bool ok_ = false;
    std::string error_;
};

}  // namespace bench
