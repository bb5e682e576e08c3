#pragma once
// A screen size for the length of a test: an Application of its own, installed, whose screen
// layout, cameras and pointer positions read.

#include "platform/app/Application.h"

namespace sg::test {

class TestScreen {
public:
    TestScreen(int width, int height) {
        app_.SetScreenSize(width, height);
        Application::Install(&app_);
    }
    ~TestScreen() { Application::Install(nullptr); }
    TestScreen(const TestScreen&) = delete;
    TestScreen& operator=(const TestScreen&) = delete;

    Application& app() { return app_; }
    void Resize(int width, int height) { app_.SetScreenSize(width, height); }

private:
    Application app_;
};

}  // namespace sg::test
