// One shot from the trigger to the score, through the live gaze ray and the frame's own order:
// the input step makes the trigger edges, the pointer acts on what the ray hits, the craft
// takes what the pointer left. Each row turns the head to one target, gives one trigger and
// counts what came of it.
#include "combat/CombatFixture.h"
#include "input/VRUIButton.h"
#include "platform/magnet/MagnetDetector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace sg;

namespace {

enum class Target { Enemy, Asteroid, Planet, Button, Nothing };
enum class Trigger { Dwell, Fire1, Magnet, ShootZone, None };

struct ShotCase {
    const char* name;
    Enums::GameController controller;
    Target target;
    Trigger trigger;
    int volleys;      // fire sounds
    int score;        // gained
    int rockHits;     // impacts on the asteroid
    int narrations;   // narration starts
    int presses;      // restart-button presses
    bool flightAfter; // the craft's automatic flight when done
};

class ShotPath : public ::testing::TestWithParam<ShotCase> {
protected:
    void SetUp() override {
        const ShotCase& c = GetParam();
        GameGlobal::gameController = c.controller;
        GameGlobal::gameMode = c.controller == Enums::GameController::manual ? Enums::GameMode::normal
                                                                              : Enums::GameMode::vr;
        GameGlobal::sceneType =
            c.target == Target::Planet ? Enums::SceneType::solarSysytem : Enums::SceneType::spaceCombat;
        test::ArenaDesc d;
        d.enemies = 1;
        d.asteroids = 1;
        d.planets = 1;
        h.Start(d);
        h.engine().app().SetScreenSize(1280, 720);
        h.head->sceneObject().GetComponent<Camera>()->tracked = false;  // the test turns the head
        h.engine().gaze().raycastMask = kDefaultRaycastLayers;
        VRUIButton& zone = h.world().CreateObject("VRUIButton").AddComponent<VRUIButton>();
        zone.gazeReticlePointer = h.pointer;
        // The planet's body answers the ray as a tour body's does.
        h.planets[0]->sceneObject().AddComponent<SphereCollider>(20.0f, false);
        if (GameGlobal::sceneType == Enums::SceneType::spaceCombat) {
            ASSERT_TRUE(h.StepUntilFightersFly());
        } else {
            h.Step(10);
            ASSERT_TRUE(GameGlobal::gameState == Enums::GameState::play);
        }
        h.asteroids[0]->rotationSpeed = 0.0f;
        if (c.target == Target::Button) {
            h.player->OnTriggerContact(*h.asteroids[0]->GetComponent<Collider>());  // game over
            h.restartButton().SetOnClick([this] { ++presses; });
            // The fixture's panel is a child of its canvas: the canvas goes before the head.
            Canvas& canvas = *h.restartLabel->GetComponent<RectTransform>()->canvas();
            canvas.transform().SetPosition(h.head->position() + Vec3(0.0f, 0.0f, 400.0f));
            // The gaze hits a button's face, a child of the button, as on the game's own panel.
            h.restartLabel->GetComponent<Text>()->SetRaycastTarget(true);
            h.restartButton().sceneObject().GetComponent<Image>()->SetRaycastTarget(false);
        }
    }

    // Keeps the target in front of the head and the head on it, once before every frame.
    void Aim() {
        const Vec3 eye = h.head->position();
        Vec3 at = eye + Vec3(0.0f, 100.0f, 0.0f);  // nothing up there
        switch (GetParam().target) {
            case Target::Enemy:
                h.enemies[0]->transform().SetPosition(eye + Vec3(0.0f, 0.0f, 80.0f));
                at = h.enemies[0]->transform().position();
                break;
            case Target::Asteroid:
                h.asteroids[0]->transform().SetPosition(eye + Vec3(0.0f, 0.0f, 60.0f));
                at = h.asteroids[0]->transform().position();
                break;
            case Target::Planet:
                h.planets[0]->SetPosition(eye + Vec3(0.0f, 0.0f, 150.0f));
                at = h.planets[0]->position();
                break;
            case Target::Button: {
                const RectTransform& label = *h.restartLabel->GetComponent<RectTransform>();
                at = label.canvas()->CanvasToWorld(label.rect().center());
                break;
            }
            case Target::Nothing:
                break;
        }
        h.head->SetRotation(MathUtil::LookRotation(at - eye));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Aim(), h.Step();
    }

    void Pull();

    test::CombatHarness h;
    int presses = 0;
};

// One pull of the row's trigger, and the frames after it for its 0.2 s spacing to pass.
void ShotPath::Pull() {
    const ShotCase& c = GetParam();
    switch (c.trigger) {
        case Trigger::Dwell:
        case Trigger::None:
            Frames(c.trigger == Trigger::Dwell ? 55 : 20);  // a dwell is 1 s of 0.02 s frames
            break;
        case Trigger::Fire1:
            h.input->once = [](Input& in) { in.ButtonDown("Fire1"); };
            Frames(1);
            h.input->once = [](Input& in) { in.ButtonUp("Fire1"); };
            Frames(20);
            break;
        case Trigger::Magnet:
            MagnetDetector::InjectClick();  // the viewer's button, as a platform reports it
            Frames(20);
            break;
        case Trigger::ShootZone: {
            const float x = 0.9f * 1280.0f, y = 0.9f * 720.0f;
            const int before = h.Heard(h.fire);
            h.input->once = [=](Input& in) { in.TouchDown(0, x, y); };  // window pixels, y down
            Frames(1);
            EXPECT_EQ(h.Heard(h.fire) - before, c.volleys) << "in the frame of the touch";
            h.input->once = [](Input& in) { in.TouchUp(0); };
            Frames(1);
            Frames(20);
            break;
        }
    }
}

TEST_P(ShotPath, TriggerReachesTheTargetOnce) {
    const ShotCase& c = GetParam();
    Frames(5);  // the gaze settles on the target; the magnet detector learns a quiet field
    const int volleys = h.Heard(h.fire), hits = h.Heard(h.impact), score = GameGlobal::score;
    // A shot takes a fighter's drawn share of its health: pull until it falls (at most six,
    // as the least share is 19 of 100).
    int pulls = 0;
    do {
        Pull();
        ++pulls;
    } while (c.target == Target::Enemy && c.score > 0 && GameGlobal::score == score && pulls < 6);
    EXPECT_EQ(h.Heard(h.fire) - volleys, c.volleys * pulls);
    EXPECT_EQ(GameGlobal::score - score, c.score);
    EXPECT_EQ(h.Heard(h.impact) - hits, c.rockHits);
    EXPECT_EQ(h.Heard(h.narrations[0]), c.narrations);
    EXPECT_EQ(presses, c.presses);
    if (c.trigger == Trigger::Magnet) {
        EXPECT_EQ(h.player->GetIsAutoWalk(), c.flightAfter);
    }
}

using C = Enums::GameController;
INSTANTIATE_TEST_SUITE_P(
    Table, ShotPath,
    ::testing::Values(
        //       name                       controller      target            trigger            vol sc rk nr pr flight
        ShotCase{"DwellEnemy", C::automatic, Target::Enemy, Trigger::Dwell, 1, 10, 0, 0, 0, true},
        ShotCase{"DwellAsteroid", C::automatic, Target::Asteroid, Trigger::Dwell, 1, 0, 1, 0, 0, true},
        ShotCase{"DwellPlanet", C::automatic, Target::Planet, Trigger::Dwell, 0, 0, 0, 1, 0, false},
        ShotCase{"DwellButton", C::automatic, Target::Button, Trigger::Dwell, 0, 0, 0, 0, 1, false},
        ShotCase{"DwellNothing", C::automatic, Target::Nothing, Trigger::Dwell, 0, 0, 0, 0, 0, true},
        ShotCase{"Fire1Enemy", C::gamepad, Target::Enemy, Trigger::Fire1, 1, 10, 0, 0, 0, true},
        ShotCase{"NoPressEnemy", C::gamepad, Target::Enemy, Trigger::None, 0, 0, 0, 0, 0, true},
        ShotCase{"Fire1Button", C::gamepad, Target::Button, Trigger::Fire1, 0, 0, 0, 0, 1, false},
        ShotCase{"Fire1Nothing", C::gamepad, Target::Nothing, Trigger::Fire1, 0, 0, 0, 0, 0, true},
        // A click the pointer acts on is not the craft's too: its flight stays on.
        ShotCase{"MagnetEnemy", C::magnetSensor, Target::Enemy, Trigger::Magnet, 1, 10, 0, 0, 0, true},
        ShotCase{"MagnetAsteroid", C::magnetSensor, Target::Asteroid, Trigger::Magnet, 1, 0, 1, 0, 0, true},
        ShotCase{"MagnetPlanet", C::magnetSensor, Target::Planet, Trigger::Magnet, 0, 0, 0, 1, 0, false},
        ShotCase{"MagnetButton", C::magnetSensor, Target::Button, Trigger::Magnet, 0, 0, 0, 0, 1, false},
        // At nothing the click is the craft's: its flight goes off.
        ShotCase{"MagnetNothing", C::magnetSensor, Target::Nothing, Trigger::Magnet, 0, 0, 0, 0, 0, false},
        ShotCase{"ZoneEnemy", C::manual, Target::Enemy, Trigger::ShootZone, 1, 10, 0, 0, 0, true},
        ShotCase{"ZoneAsteroid", C::manual, Target::Asteroid, Trigger::ShootZone, 1, 0, 1, 0, 0, true},
        ShotCase{"ZonePlanet", C::manual, Target::Planet, Trigger::ShootZone, 0, 0, 0, 1, 0, false},
        ShotCase{"ZoneNothing", C::manual, Target::Nothing, Trigger::ShootZone, 0, 0, 0, 0, 0, true}),
    [](const ::testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.name); });

}  // namespace
