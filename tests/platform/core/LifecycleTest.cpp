/*
 * Steps a World by hand and compares the hooks its components receive with exact, ordered lists.
 * Recorder components append each call to one shared log, so a list shows both which hooks ran and
 * how those of several components interleave. The tests that compare the log clear it once their
 * setup is done, act on the scene, run a frame and then read it. The remaining tests look at what
 * activity and destruction do to scene building, hook lists, references and lookups.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

using namespace sg;

namespace {

// Shared by the whole file and not reset between tests, so a test that compares it must clear it
// first or it sees calls left by earlier ones.
std::vector<std::string> gCalls;

// Records every hook it receives as "name.Hook".
class Recorder : public Component {
public:
    // The name becomes the prefix of each logged call, which is what tells two recorders in one
    // world apart, as "r" and "n" in the added_at_run_time case.
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnPhysicsStep() override { Note("Physics"); }
    void OnFrame() override { Note("Frame"); }
    void OnLateFrame() override { Note("Late"); }
    void OnDisable() override { Note("Disable"); }
    void OnAppQuit() override { Note("Quit"); }
    void OnDestroy() override { Note("Destroy"); }

    // An endless coroutine: it logs before its first wait, so starting it leaves one "Seq" at
    // once, and each later resumption adds one more. The sequence_between_frame_and_late case
    // relies on this: one entry precedes Physics, the second falls between Frame and Late.
    Sequence Ticks() {
        for (;;) {
            Note("Seq");
            co_await NextFrame();
        }
    }

private:
    void Note(const char* hook) { gCalls.push_back(name_ + "." + hook); }
    std::string name_;
};

class Quiet : public Component {};  // overrides no per-frame hook

struct LifecycleCase {
    const char* name;
    // A plain function pointer, so the lambdas in the cases can't capture; whatever an act needs
    // has to come in through these three parameters.
    void (*act)(World&, SceneObject&, Recorder&);
    std::vector<std::string> expected;  // calls during the act and the frame after it
};

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

// The first Step takes the recorder through its start, and the clear then drops those entries.
// Only the calls made by the act and by one further frame remain to be compared.
TEST_P(LifecycleOrder, HooksRunInFrameOrder) {
    const LifecycleCase& c = GetParam();
    World w(0.02);
    SceneObject& o = w.CreateObject("o");
    Recorder& r = o.AddComponent<Recorder>("r");
    w.Step();
    gCalls.clear();
    c.act(w, o, r);
    w.Step();
    EXPECT_EQ(gCalls, c.expected);
}

// Deactivating or disabling logs Disable alone, because the frame after it skips the component,
// while a destroyed object still gets its full frame before Disable and Destroy. With two
// recorders the calls are grouped by phase and not by component: r.Physics, n.Physics, r.Frame,
// n.Frame. The lambda at the end turns each case name into a test name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Core, LifecycleOrder,
    ::testing::Values(
        LifecycleCase{"steady", [](World&, SceneObject&, Recorder&) {}, {"r.Physics", "r.Frame", "r.Late"}},
        LifecycleCase{"sequence_between_frame_and_late",
                      [](World&, SceneObject&, Recorder& r) { r.StartSequence(r.Ticks()); },
                      {"r.Seq", "r.Physics", "r.Frame", "r.Seq", "r.Late"}},
        LifecycleCase{
            "deactivate", [](World&, SceneObject& o, Recorder&) { o.SetActive(false); }, {"r.Disable"}},
        LifecycleCase{"disable_component",
                      [](World&, SceneObject&, Recorder& r) { r.SetEnabled(false); },
                      {"r.Disable"}},
        LifecycleCase{"destroy_waits_for_end_of_frame",
                      [](World&, SceneObject& o, Recorder&) { SceneObject::Destroy(o); },
                      {"r.Physics", "r.Frame", "r.Late", "r.Disable", "r.Destroy"}},
        LifecycleCase{"added_at_run_time",
                      [](World&, SceneObject& o, Recorder&) { o.AddComponent<Recorder>("n"); },
                      {"n.Create", "n.Enable", "n.Start", "r.Physics", "n.Physics", "r.Frame", "n.Frame",
                       "r.Late", "n.Late"}},
        LifecycleCase{"app_quit",
                      [](World& w, SceneObject&, Recorder&) { w.RunAppQuit(); },
                      {"r.Quit", "r.Physics", "r.Frame", "r.Late"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The services' steps sit between the world's own, as the engine runs them: two fixed steps
// each step the collision world, the pointer casts once after them.
TEST(Lifecycle, ServicesStepInTheirPlacesOfTheFrame) {
    struct Steps : FrameSteps {
        void PollInput() override { gCalls.push_back("Poll"); }
        void StepCollisionWorld() override { gCalls.push_back("Collide"); }
        void CastPointers() override { gCalls.push_back("Point"); }
        void Render() override { gCalls.push_back("Render"); }
    } steps;
    // The input hook turns the polled devices into the game's input before anyone acts.
    struct Reader : Component {
        void OnInput() override { gCalls.push_back("i.Input"); }
    };
    World w(0.02);
    SceneObject& o = w.CreateObject("o");
    o.AddComponent<Recorder>("r");
    o.AddComponent<Reader>();
    // Marked before the frame begins, yet the object still starts and receives the whole frame;
    // Disable and Destroy come only after Render.
    SceneObject::Destroy(o);
    // Create and Enable were already logged by AddComponent and are dropped here. Start is not
    // among them: it waits for the frame and follows Poll.
    gCalls.clear();
    // 0.04 s at a fixed step of 0.02 s makes two physics steps, hence the two pairs of r.Physics
    // and Collide in the list.
    w.StepFrame(steps, 0.04);
    const std::vector<std::string> expected{"Poll",    "r.Start", "i.Input",   "r.Physics", "Collide",
                                            "r.Physics", "Collide", "Point",   "r.Frame",   "r.Late",
                                            "Render",  "r.Disable", "r.Destroy"};
    EXPECT_EQ(gCalls, expected);
}

TEST(Lifecycle, SceneBuildCreatesAfterTheWholeSceneExists) {
    World w(0.02);
    struct Reader : Component {
        SceneObject* other = nullptr;
        bool sawOther = false;
        // Looks at the field at the moment of creation. If the hook ran inside AddComponent, other
        // would still be null and sawOther would stay false.
        void OnCreate() override { sawOther = other != nullptr; }
    };
    Reader* reader = nullptr;
    w.scenes().Register("S", {nullptr, [&](Scene& s) {
                                  reader = &s.CreateObject("a").AddComponent<Reader>();
                                  reader->other = &s.CreateObject("b");  // set after AddComponent
                              }});
    w.scenes().LoadSceneNow("S");
    // The builder fills reader through its reference capture, so a null here means it never ran;
    // stop before the pointer is used.
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->sawOther);
}

TEST(Lifecycle, InactiveObjectStaysUnstartedUntilActivated) {
    World w(0.02);
    gCalls.clear();
    SceneObject& parent = w.CreateObject("p");
    parent.SetActive(false);
    // The child's own active flag is never touched; it is inactive only through its parent.
    SceneObject& child = w.CreateObject("c", &parent.transform());
    child.AddComponent<Recorder>("c");
    w.Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.Create"}));
    EXPECT_FALSE(child.activeInHierarchy());
    gCalls.clear();
    parent.SetActive(true);
    w.Step();
    // No second c.Create: creation happened while the object was inactive, and activation adds
    // only the steps that were held back.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.Enable", "c.Start", "c.Physics", "c.Frame", "c.Late"}));
}

TEST(Lifecycle, PerFrameListsHoldOnlyOverridersThatAreLive) {
    World w(0.02);
    // A hundred components without hooks of their own; the sizes of 1 below show that they take no
    // place in the lists.
    for (int i = 0; i < 100; ++i) w.CreateObject("q").AddComponent<Quiet>();
    struct Painter : Component {
        // The empty body is enough, since overriding the hook is what earns a place in the list,
        // not what the override does.
        void OnAfterRender(Camera&) override {}
    };
    SceneObject& o = w.CreateObject("r");
    o.AddComponent<Recorder>("r");
    o.AddComponent<Painter>();
    w.Step();
    EXPECT_EQ(w.hookLists().size(HookList::Frame), 1u);
    EXPECT_EQ(w.hookLists().size(HookList::AfterRender), 1u);
    EXPECT_EQ(w.hookLists().size(HookList::PhysicsStep), 1u);
    o.SetActive(false);
    w.Step();
    EXPECT_EQ(w.hookLists().size(HookList::Frame), 0u);
    EXPECT_EQ(w.hookLists().size(HookList::AfterRender), 0u);
}

TEST(Lifecycle, RefEmptiesWhenTargetIsDestroyed) {
    World w(0.02);
    SceneObject& o = w.CreateObject("o");
    Ref<Recorder> ref(&o.AddComponent<Recorder>("r"));
    Ref<SceneObject> objRef(&o);
    SceneObject::Destroy(o);
    EXPECT_TRUE(ref) << "destroy only marks during the frame";
    // The end of this frame carries out the destruction, and the references to the component and
    // to its object both turn empty.
    w.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    // A new object reusing the freed slot must not revive the old reference.
    w.CreateObject("new").AddComponent<Recorder>("n");
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, FindSkipsInactiveObjects) {
    World w(0.02);
    SceneObject& a = w.CreateObject("Enemy");
    a.SetTag("Enemy");
    a.AddComponent<Quiet>();
    EXPECT_EQ(w.Find("Enemy"), &a);
    EXPECT_EQ(w.FindWithTag("Enemy"), &a);
    EXPECT_NE(w.FindObjectOfType<Quiet>(), nullptr);
    // Nothing is destroyed here; inactivity alone hides the object from all three lookups.
    a.SetActive(false);
    EXPECT_EQ(w.Find("Enemy"), nullptr);
    EXPECT_EQ(w.FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(w.FindObjectOfType<Quiet>(), nullptr);
}

}  // namespace
