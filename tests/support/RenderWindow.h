#pragma once
// A real window for render tests (run them under xvfb-run -a): no vsync and no frame cap, so
// frames come as fast as they are drawn. Without a display the test is skipped; callers return
// when these give false (skipped, or failed with the reason).

#include <gtest/gtest.h>

#include "platform/app/Window.h"
#include "platform/runtime/Engine.h"

namespace sg::test {

inline WindowDesc RenderWindowDesc(int width, int height) {
    WindowDesc desc;
    desc.width = width;
    desc.height = height;
    desc.vsync = false;
    desc.targetFrameRate = 0;
    desc.resizable = false;
    return desc;
}

inline bool OpenOrSkip(const std::optional<WindowError>& err) {
    if (!err) return true;
    // A fatal failure or a skip: either way a fixture's SetUp keeps the test body from running.
    [&] {
        if (err->kind == WindowError::Kind::NoDisplay) GTEST_SKIP() << err->message;
        FAIL() << err->message;
    }();
    return false;
}

inline bool OpenRenderWindow(Window& window, int width, int height) {
    return OpenOrSkip(window.Open(RenderWindowDesc(width, height)));
}

inline bool OpenRenderWindow(Engine& engine, int width, int height) {
    return OpenOrSkip(engine.OpenWindow(RenderWindowDesc(width, height)));
}

}  // namespace sg::test
