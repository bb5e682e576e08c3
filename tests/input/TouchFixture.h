#pragma once
// A headless engine running a scene of the normal-mode touch controls (as the play scene
// builds them), with fingers driven straight into Input, in screen pixels (origin bottom-left).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "combat/GazeReticlePointer.h"
#include "game/GameGlobal.h"
#include "input/TouchLook.h"
#include "input/UIMobileJoystick.h"
#include "input/VRUIButton.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/TouchControlsBuilder.h"
#include "support/Harness.h"

namespace sg::test {

// Runs the actions queued for the coming frame during that frame's input poll.
class FingerSource : public InputSource {
public:
    std::vector<std::function<void(Input&)>> next;
    void Poll(Input& input) override {
        for (auto& action : next) action(input);
        next.clear();
    }
};

class TouchFixture : public ::testing::Test {
protected:
    static constexpr float kW = 1280.0f, kH = 720.0f;

    void SetUp() override {
        GameGlobal::ResetToDefaults();
        GameGlobal::gameMode = Enums::GameMode::normal;
    }

    // Builds the controls; `pivotEuler` is the look pivot's start orientation.
    void Build(Vec3 pivotEuler = Vec3(0.0f), Vec2 screen = Vec2(kW, kH)) {
        h.reset();  // first: an engine going away uninstalls the services
        h = std::make_unique<Harness>();
        h->engine().app().SetScreenSize(int(screen.x), int(screen.y));
        auto src = std::make_unique<FingerSource>();
        fingers = src.get();
        h->engine().SetInputSource(std::move(src));
        h->world().scenes().Register(
            "Touch", {nullptr, [this, pivotEuler](Scene& s) {
                          Transform& pivot = s.CreateObject("LookPivot").transform();
                          pivot.SetLocalEulerAngles(pivotEuler);
                          pointer = &s.CreateObject("GazeReticlePointer").AddComponent<GazeReticlePointer>();
                          controls =
                              BuildTouchControls(s, {.lookPivot = &pivot, .gazeReticlePointer = pointer});
                      }});
        h->world().scenes().LoadSceneNow("Touch");
        h->Step();
    }

    // Screen pixels (y up) to the window pixels (y down) Input's setters take.
    static float WinY(float y) { return kH - y; }
    void Down(int id, Vec2 p) {
        fingers->next.push_back([=](Input& in) { in.TouchDown(id, p.x, WinY(p.y)); });
    }
    void MoveTo(int id, Vec2 p) {
        fingers->next.push_back([=](Input& in) { in.TouchMove(id, p.x, WinY(p.y)); });
    }
    void Up(int id) {
        fingers->next.push_back([=](Input& in) { in.TouchUp(id); });
    }
    void Do(std::function<void(Input&)> action) { fingers->next.push_back(std::move(action)); }
    void Frame(int n = 1) { h->Step(n); }

    UIMobileJoystick& joystick() { return *controls.joystick; }
    Vec2 move() { return controls.joystick->moveDirection; }

    std::unique_ptr<Harness> h;
    FingerSource* fingers = nullptr;
    TouchControls controls;
    GazeReticlePointer* pointer = nullptr;
};

}  // namespace sg::test
