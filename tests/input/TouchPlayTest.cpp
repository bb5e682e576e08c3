// The controls in the real play scene, driven by input scripts as a player would: in normal mode
// the joystick flies the craft and the shoot zone fires; in VR mode with the magnet controller,
// M (or the compass lines of a script) fires.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "combat/Player.h"
#include "frame/FrameTestSupport.h"
#include "input/UIMobileJoystick.h"
#include "platform/core/Transform.h"
#include "platform/input/InputScript.h"

namespace sg::test {
namespace {

struct Outcome {
    float travelled = 0.0f;  // the length of the craft's path
    int score = 0;
    Enums::GameState state = Enums::GameState::start;
};

// The combat in the given mode and controller, with `script` (times from the scene's start)
// and a look at the nearest fighter every half second once they are in play.
Outcome Play(Enums::GameMode mode, Enums::GameController controller, const std::string& script,
             double seconds) {
    GameHarness h;
    GameGlobal::gameMode = mode;
    GameGlobal::gameController = controller;
    GameGlobal::sceneType = Enums::SceneType::spaceCombat;
    h.engine().xr().LoadDevice("cardboard");
    std::ostringstream s;
    s << script;
    for (double t = 3.0; t < seconds; t += 0.5) s << "at " << t << " look tag:Enemy\n";
    InputScript parsed;
    EXPECT_TRUE(parsed.Parse(s.str(), "play.txt")) << parsed.error();
    h.engine().UseInputScript(std::move(parsed));
    h.world().scenes().LoadSceneNow("Playgame");
    h.Step();
    Player* player = h.world().FindObjectOfType<Player>();
    EXPECT_NE(player, nullptr);
    if (!player) return {};
    Outcome out;
    Vec3 last = player->transform().position();
    for (int frame = 0; frame < int(seconds / 0.02); ++frame) {
        h.Step();
        out.travelled += glm::length(player->transform().position() - last);
        last = player->transform().position();
    }
    out.score = GameGlobal::score;
    out.state = GameGlobal::gameState;
    return out;
}

// A finger pushing the joystick forward from 2 s on, and one held in the lower-right corner.
constexpr const char* kSteer = "at 2 touch down 1 0.2 0.7\nat 2.1 touch move 1 0.2 0.5\n";
constexpr const char* kFire = "at 2 touch down 2 0.85 0.9\n";

TEST(TouchPlay, NormalModeFliesByTheJoystickAndFiresFromTheShootZone) {
    const Outcome both =
        Play(Enums::GameMode::normal, Enums::GameController::manual, std::string(kSteer) + kFire, 20.0);
    // The stick fully forward flies 1.5 units a frame: 50 frames a second for 18 s.
    EXPECT_GT(both.travelled, 0.8f * 1.5f * 50.0f * 18.0f);
    EXPECT_GE(both.score, 10);

    const Outcome idle = Play(Enums::GameMode::normal, Enums::GameController::manual, "", 20.0);
    EXPECT_LT(idle.travelled, 1.0f) << "without the joystick the craft stays";
    EXPECT_EQ(idle.score, 0) << "without the shoot zone nothing fires";
}

// A magnet pull a little after each look: through the M key, or as compass readings.
std::string MagnetPulls(bool byCompass, double seconds) {
    std::ostringstream s;
    if (byCompass) s << "at 0 compass 20 -40 15\n";
    for (double t = 3.1; t < seconds; t += 0.5) {
        if (byCompass)
            s << "at " << t << " compass 320 60 -35\nat " << t + 0.1 << " compass 20 -40 15\n";
        else
            s << "at " << t << " key down M\nat " << t + 0.1 << " key up M\n";
    }
    return s.str();
}

TEST(TouchPlay, VrModeWithTheMagnetControllerFiresOnEachPull) {
    for (bool byCompass : {false, true}) {
        const Outcome pulled = Play(Enums::GameMode::vr, Enums::GameController::magnetSensor,
                                    MagnetPulls(byCompass, 20.0), 20.0);
        EXPECT_GE(pulled.score, 10) << (byCompass ? "compass lines" : "M key");
    }
    const Outcome still = Play(Enums::GameMode::vr, Enums::GameController::magnetSensor, "", 20.0);
    EXPECT_EQ(still.score, 0) << "the gaze alone does not fire with the magnet controller";
}

}  // namespace
}  // namespace sg::test
