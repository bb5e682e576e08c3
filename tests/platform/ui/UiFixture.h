#pragma once
// A world with an installed Input and EventSystem, and helpers to lay out widgets in code.

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sg::test {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        Application::Install(&app);
        Input::Install(&input);
        EventSystem::Install(&events);
    }
    ~UiFixture() override {
        EventSystem::Install(nullptr);
        Input::Install(nullptr);
        Application::Install(nullptr);
    }

    Canvas& MakeCanvas(const char* name, CanvasRenderMode mode = CanvasRenderMode::ScreenOverlay,
                       int order = 0) {
        SceneObject& o = world.CreateObject(name);
        Canvas& c = o.AddComponent<Canvas>();
        c.SetRenderMode(mode);
        c.SetSortingOrder(order);
        return c;
    }

    // A widget under `parent` with anchors, pivot, anchored position and size.
    RectTransform& Widget(const char* name, Component& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos,
                          Vec2 size, Vec2 pivot = Vec2(0.5f)) {
        SceneObject& o = world.CreateObject(name, &parent.transform());
        RectTransform& rt = o.AddComponent<RectTransform>();
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetPivot(pivot);
        rt.SetAnchoredPosition(pos);
        rt.SetSizeDelta(size);
        return rt;
    }

    // A centred button with an image, counting its clicks into `clicks`.
    Button& MakeButton(const char* name, Component& parent, Vec2 pos, Vec2 size, int* clicks) {
        RectTransform& rt = Widget(name, parent, Vec2(0.5f), Vec2(0.5f), pos, size);
        rt.sceneObject().AddComponent<Image>();
        Button& b = rt.sceneObject().AddComponent<Button>();
        if (clicks) b.SetOnClick([clicks] { ++*clicks; });
        return b;
    }

    // One input frame: the source's setters in `poll`, then the event system.
    template <class Fn>
    void Frame(Fn&& poll) {
        input.BeginFrame();
        poll(input);
        input.EndPoll(0.02f);
        events.Update();
    }

    World world{0.02};
    Application app;  // its screen is the one layout reads
    Input input;
    EventSystem events;
};

}  // namespace sg::test
