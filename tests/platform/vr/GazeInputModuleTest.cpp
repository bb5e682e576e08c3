#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/InputScript.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/vr/GazeInputModule.h"
#include "support/Harness.h"

namespace sg::test {
namespace {

// Writes each hook call as a line: "enter Rock", "hover Rock i" (i: interactive), "exit Rock".
class RecordingPointer : public BasePointer {
public:
    void OnPointerEnter(const PointerRaycastResult& r, bool interactive) override {
        Note("enter", r, interactive);
    }
    void OnPointerHover(const PointerRaycastResult& r, bool interactive) override {
        Note("hover", r, interactive);
    }
    void OnPointerExit(SceneObject* previous) override {
        log.push_back(std::string("exit ") + (previous ? previous->name() : "(gone)"));
    }
    float MaxPointerDistance() const override { return reach; }
    void GetPointerRadius(float& enterRadius, float& exitRadius) const override {
        enterRadius = 0.0f;
        exitRadius = exit;
    }

    void Note(const char* what, const PointerRaycastResult& r, bool interactive) {
        log.push_back(std::string(what) + " " + r.object->name() + (interactive ? " i" : ""));
        last = r;
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    std::vector<std::string> log;
    PointerRaycastResult last;
    float reach = 100.0f;
    float exit = 0.0f;
};

// Notes where in the frame it runs, next to the pointer's hooks.
class Order : public Component {
public:
    explicit Order(std::vector<std::string>& l) : log(&l) {}
    void OnPhysicsStep() override { log->push_back("physics"); }
    void OnFrame() override { log->push_back("frame"); }
    void OnTriggerContact(Collider&) override { log->push_back("contact"); }
    std::vector<std::string>* log;
};

class GazeTest : public ::testing::Test {
protected:
    GazeTest() {
        SceneObject& head = h.world().CreateObject("Main Camera");
        head.SetTag("MainCamera");
        head.AddComponent<Camera>();
        eye = &head.transform();
        pointer = &h.world().CreateObject("GazePointer", eye).AddComponent<RecordingPointer>();
    }
    void Look(const Vec3& direction) { eye->SetRotation(MathUtil::LookRotation(direction)); }
    SceneObject& Rock(const char* name, const Vec3& at, float radius = 1.0f) {
        SceneObject& o = h.world().CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<SphereCollider>(radius, true);
        return o;
    }
    // A world-space canvas 2 × 1 units at z, facing the eye, with a button whose child image
    // covers its middle.
    Button& Panel(float z) {
        SceneObject& c = h.world().CreateObject("Panel");
        c.transform().SetPosition({0, 0, z});
        c.transform().SetLocalScale(Vec3(0.01f));
        c.AddComponent<RectTransform>().SetSizeDelta({200, 100});
        c.AddComponent<Canvas>().SetRenderMode(CanvasRenderMode::WorldSpace);
        SceneObject& b = h.world().CreateObject("RestartGame", &c.transform());
        b.AddComponent<RectTransform>().SetSizeDelta({120, 60});
        b.AddComponent<Image>();
        Button& button = b.AddComponent<Button>();
        SceneObject& label = h.world().CreateObject("Label", &b.transform());
        label.AddComponent<RectTransform>().SetSizeDelta({80, 30});
        label.AddComponent<Image>();
        return button;
    }

    Harness h;
    Transform* eye = nullptr;
    RecordingPointer* pointer = nullptr;
    using Log = std::vector<std::string>;
};

TEST_F(GazeTest, HooksFollowTheFirstHitAsTheGazeMoves) {
    Rock("Rock", {0, 0, 10});
    Rock("Far", {10, 0, 0});
    SceneObject& ship = Rock("Ship", {0, 10, 0});
    h.Step();
    EXPECT_EQ(pointer->Take(), (Log{"enter Rock"}));
    EXPECT_NEAR(pointer->last.distance, 9.0f, 1e-3f);
    EXPECT_NEAR(pointer->last.worldPosition.z, 9.0f, 1e-3f);
    h.Step(2);
    EXPECT_EQ(pointer->Take(), (Log{"hover Rock", "hover Rock"}));
    EXPECT_EQ(h.engine().gaze().currentObject()->name(), "Rock");

    Look({0, 1, 0});  // straight from one object to the next
    h.Step();
    EXPECT_EQ(pointer->Take(), (Log{"exit Rock", "enter Ship"}));
    Look({0, -1, 0});  // at nothing
    h.Step(2);
    EXPECT_EQ(pointer->Take(), (Log{"exit Ship"}));
    EXPECT_EQ(h.engine().gaze().currentObject(), nullptr);

    pointer->reach = 5.0f;  // beyond the pointer's reach
    Look({1, 0, 0});
    h.Step();
    EXPECT_TRUE(pointer->Take().empty());
    pointer->reach = 100.0f;
    h.Step();
    EXPECT_EQ(pointer->Take(), (Log{"enter Far"}));

    // The object under the gaze switched off, then destroyed while gazed at.
    Look({0, 1, 0});
    h.Step();
    ship.SetActive(false);
    h.Step();
    ship.SetActive(true);
    h.Step();
    SceneObject::Destroy(ship);
    h.Step(2);
    EXPECT_EQ(pointer->Take(),
              (Log{"exit Far", "enter Ship", "exit Ship", "enter Ship", "hover Ship", "exit (gone)"}));

    // A disabled pointer hears nothing, and starts afresh when enabled again.
    Look({0, 0, 1});
    pointer->SetEnabled(false);
    h.Step();
    pointer->SetEnabled(true);
    h.Step();
    EXPECT_EQ(pointer->Take(), (Log{"enter Rock"}));
}

TEST_F(GazeTest, CanvasesAreHitAtTheirWidgetsAndTheNearestHitWins) {
    Button& button = Panel(5.0f);
    int clicks = 0;
    button.SetOnClick([&] { ++clicks; });
    h.Step();
    // The label is hit; its parent carries the button, so the hit is interactive.
    EXPECT_EQ(pointer->Take(), (Log{"enter Label i"}));
    EXPECT_NEAR(pointer->last.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(pointer->last.worldNormal, Vec3(0, 0, -1)), 1.0f, 1e-3f);
    SceneObject* label = h.engine().gaze().currentObject();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(GazeInputModule::SendPointerClick(*label)) << "the label itself is no button";
    EXPECT_TRUE(GazeInputModule::SendPointerClick(label->transform().parent()->sceneObject()));
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(false);
    EXPECT_FALSE(GazeInputModule::SendPointerClick(button.sceneObject()));
    EXPECT_EQ(clicks, 1);

    // Off the label but on the button's frame; then off the canvas.
    Look(Vec3(0.5f, 0, 5.0f));
    h.Step();
    EXPECT_EQ(pointer->Take(), (Log{"exit Label", "enter RestartGame"}));
    Look(Vec3(1.5f, 0, 5.0f));
    h.Step();
    EXPECT_EQ(pointer->Take(), (Log{"exit RestartGame"}));

    // A collider in front hides the panel; one behind it does not.
    Look({0, 0, 1});
    SceneObject& front = Rock("Front", {0, 0, 3}, 0.5f);
    Rock("Behind", {0, 0, 8}, 0.5f);
    h.Step();
    EXPECT_EQ(pointer->Take(), (Log{"enter Front"}));
    front.SetActive(false);
    h.Step();
    EXPECT_EQ(pointer->Take(), (Log{"exit Front", "enter Label"}));  // not interactive any more
}

TEST_F(GazeTest, AScriptedLookAtAButtonRestsTheGazeOnItsRectNotOnTheCanvasPivot) {
    Button& button = Panel(10.0f);
    // Off to the right of the canvas's pivot, where a look at the object's transform would miss it.
    button.sceneObject().GetComponent<RectTransform>()->SetAnchoredPosition({60, 0});
    eye->sceneObject().GetComponent<Camera>()->tracked = true;
    h.engine().xr().LoadDevice("cardboard");
    h.engine().xr().SetEnabled(true);
    InputScript script;
    ASSERT_TRUE(script.Parse("frame 1 look RestartGame\n", "look.txt")) << script.error();
    h.engine().UseInputScript(std::move(script));
    h.Step(4);
    SceneObject* hit = h.engine().gaze().currentObject();
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "Label");  // the button's face, centred on it
    EXPECT_NEAR(h.engine().gaze().currentHit()->worldPosition.x, 0.6f, 0.05f);
}

TEST_F(GazeTest, TheGazeLooksThroughIgnoredLayersAndTheCraftItSitsIn) {
    Camera& cam = *eye->sceneObject().GetComponent<Camera>();
    cam.eventMask = 0;  // the craft mutes mouse events on its camera; the gaze does not care
    SceneObject& craft = h.world().CreateObject("Player");
    craft.SetLayer(8);
    craft.AddComponent<CharacterController>(1.0f, 4.0f);  // the eye inside it
    SceneObject& bolt = Rock("Bolt", {0, 0, 2}, 0.5f);
    bolt.SetLayer(kIgnoreRaycastLayer);
    Panel(4.0f).sceneObject().transform().parent()->sceneObject().SetLayer(kIgnoreRaycastLayer);
    SceneObject& hidden = Rock("Hidden", {0, 0, 6});
    hidden.SetLayer(5);
    Rock("Rock", {0, 0, 10});
    cam.cullingMask = ~(1u << 5);
    h.Step();
    EXPECT_EQ(pointer->Take(), (Log{"enter Rock"}));
    cam.cullingMask = kAllLayers;
    h.Step();
    EXPECT_EQ(pointer->Take(), (Log{"exit Rock", "enter Hidden"}));
    h.engine().gaze().raycastMask = kAllLayers;
    h.Step();
    EXPECT_EQ(pointer->Take(), (Log{"exit Hidden", "enter Bolt"}));
}

TEST_F(GazeTest, TheExitRadiusHoldsTheGazeOnAnEdge) {
    pointer->exit = 0.2f;
    Rock("Rock", {0, 0, 10});
    Look({1.1f, 0, 10});  // 1.1 off the centre of a rock of radius 1: the ray alone misses
    h.Step();
    EXPECT_TRUE(pointer->Take().empty()) << "entering takes the ray itself";
    Look({0, 0, 1});
    h.Step();
    Look({1.1f, 0, 10});
    h.Step();
    EXPECT_EQ(pointer->Take(), (Log{"enter Rock", "hover Rock"}));
    Look({1.5f, 0, 10});
    h.Step();
    EXPECT_EQ(pointer->Take(), (Log{"exit Rock"}));
}

TEST_F(GazeTest, CameraPlaneCanvasHangsAtItsDistanceInFrontOfTheHead) {
    SceneObject& c = h.world().CreateObject("Hud");
    Canvas& canvas = c.AddComponent<Canvas>();
    canvas.SetRenderMode(CanvasRenderMode::CameraPlane);
    canvas.SetPlaneDistance(1.5f);
    SceneObject& marker = h.world().CreateObject("Marker", &c.transform());
    marker.AddComponent<RectTransform>().SetSizeDelta({30, 30});  // centred
    marker.AddComponent<Image>();
    SceneObject& corner = h.world().CreateObject("Corner", &c.transform());
    auto& rt = corner.AddComponent<RectTransform>();
    rt.SetAnchors(Vec2(1.0f), Vec2(1.0f));  // top right, out of the gaze
    rt.SetSizeDelta({30, 30});
    corner.AddComponent<Image>();
    Look({1, 0, 1});  // it turns with the head
    h.Step();
    EXPECT_EQ(pointer->Take(), (Log{"enter Marker"}));
    EXPECT_NEAR(pointer->last.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(glm::length(pointer->last.worldPosition - glm::normalize(Vec3(1, 0, 1)) * 1.5f), 0.0f, 1e-3f);
}

TEST_F(GazeTest, ThePointerStepsAfterTheFixedStepsAndBeforeOnFrame) {
    SceneObject& craft = h.world().CreateObject("Craft");
    craft.transform().SetPosition({0, -20, 0});
    craft.AddComponent<CharacterController>();
    craft.AddComponent<Order>(pointer->log);
    Rock("Mine", {0, -20, 0});  // touching the craft from the start
    Rock("Rock", {0, 0, 10});
    h.Step(2);
    EXPECT_EQ(pointer->Take(),
              (Log{"physics", "contact", "enter Rock", "frame", "physics", "hover Rock", "frame"}));
}

}  // namespace
}  // namespace sg::test
