#pragma once
// A headless engine with one scene built by the test, an input source the test drives frame by
// frame, and the tour's statics back at their start values.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/render/Camera.h"
#include "solar/SimpleSysObject.h"
#include "solar/SimpleViewer.h"
#include "support/Harness.h"

namespace sg::test {

// Calls the test's function at every poll, so a test sets this frame's input.
class FrameInput : public InputSource {
public:
    std::function<void(Input&)> next;
    void Poll(Input& input) override {
        if (next) {
            auto f = std::move(next);
            next = nullptr;
            f(input);
        }
    }
};

inline Camera& MakeCamera(Scene& scene, const Vec3& position, const Vec3& lookAt) {
    SceneObject& o = scene.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    o.transform().SetPosition(position);
    o.transform().LookAt(lookAt);
    return o.AddComponent<Camera>();
}

class SolarTest : public ::testing::Test {
protected:
    SolarTest() {
        SimpleViewer::ResetStatics();
        SimpleSysObject::drawOrbit = false;
        auto source = std::make_unique<FrameInput>();
        input = source.get();
        h.engine().SetInputSource(std::move(source));
    }
    ~SolarTest() override {
        SimpleViewer::ResetStatics();
        SimpleSysObject::drawOrbit = false;
    }

    // Builds the scene (creation steps run after the builder, as in a scene load).
    void Build(std::function<void(Scene&)> builder) {
        h.world().scenes().Register("SolarTest", {nullptr, std::move(builder)});
        h.world().scenes().LoadSceneNow("SolarTest");
    }

    // One frame with this input; keys pressed here are released the frame after.
    void Frame(std::function<void(Input&)> set = nullptr) {
        input->next = std::move(set);
        h.Step();
    }
    void PressKey(Key key) {
        Frame([key](Input& in) { in.KeyDown(key); });
        Frame([key](Input& in) { in.KeyUp(key); });
    }

    Harness h;
    FrameInput* input = nullptr;
};

inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace sg::test
