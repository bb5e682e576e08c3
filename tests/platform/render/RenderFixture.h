#pragma once
// A real window and the OpenGL renderer for pixel tests. Needs a display (xvfb-run -a);
// without one the test is skipped.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Window.h"
#include "platform/core/MathUtil.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/RenderWindow.h"

namespace sg::test {

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Vec3 At(int x, int y) const {  // y from the top, 0…1 per channel
        const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
        return Vec3(p[0], p[1], p[2]) / 255.0f;
    }
    float Luma(int x, int y) const {
        const Vec3 c = At(x, y);
        return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    }
};

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 640, kHeight = 360;

    void SetUp() override {
        if (!OpenRenderWindow(window_, kWidth, kHeight)) return;
        if (auto err = renderer_.InitGL()) FAIL() << *err;
        Renderer::Install(&renderer_);
        app_.SetScreenSize(window_.drawableWidth(), window_.drawableHeight());
        Application::Install(&app_);
        Input::Install(&input_);
    }

    void TearDown() override {
        world_.reset();
        Renderer::Install(nullptr);
        Input::Install(nullptr);
        Application::Install(nullptr);
    }

    World& world() {
        if (!world_) world_ = std::make_unique<World>(0.02);
        return *world_;
    }

    // A camera at `position` looking along +z (or at `target`), clearing to black.
    Camera& MakeCamera(const Vec3& position, const Vec3* target = nullptr) {
        SceneObject& o = world().CreateObject("Camera");
        o.SetTag("MainCamera");
        o.transform().SetPosition(position);
        if (target) o.transform().LookAt(*target);
        Camera& c = o.AddComponent<Camera>();
        c.clearFlags = CameraClear::SolidColor;
        return c;
    }

    // The world's cameras on the window, as the engine hands them over (stereo: ForceStereo).
    FrameView View() {
        FrameView view;
        view.Collect(world(), cameras_, canvases_);
        view.width = window_.drawableWidth();
        view.height = window_.drawableHeight();
        view.time = float(world().clock().time());
        return view;
    }

    // A widget at a rectangle given in canvas units from the lower-left corner.
    template <class T>
    T& Widget(Canvas& canvas, float x, float y, float w, float h) {
        SceneObject& o = world().CreateObject("Widget", &canvas.transform());
        RectTransform& rt = o.AddComponent<RectTransform>();
        rt.SetAnchors(Vec2(0), Vec2(0));
        rt.SetPivot(Vec2(0));
        rt.SetAnchoredPosition(Vec2(x, y));
        rt.SetSizeDelta(Vec2(w, h));
        return o.AddComponent<T>();
    }

    Pixels Frame() {
        World& w = world();
        w.BeginFrame();
        w.RunStarts();
        renderer_.StepEffects(float(w.clock().time()), w.clock().deltaTime());
        renderer_.Render(w, View());
        Pixels p;
        EXPECT_TRUE(renderer_.ReadFrame(p.width, p.height, p.rgba));
        // SG_SHOT_DIR keeps each test's last frame, to look at what the checks saw.
        if (const char* dir = std::getenv("SG_SHOT_DIR")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            renderer_.SaveScreenshot(std::string(dir) + "/" + info->name() + ".png");
        }
        w.EndFrame();
        return p;
    }

    Window window_;
    Renderer renderer_;
    Application app_;
    Input input_;
    std::vector<Camera*> cameras_;
    std::vector<Canvas*> canvases_;
    std::unique_ptr<World> world_;
};

}  // namespace sg::test
