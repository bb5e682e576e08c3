#include "GameOptions.h"

#include <string>

#include "game/BestScore.h"
#include "game/GameGlobal.h"
#include "game/PlayerOptions.h"
#include "game/StateReport.h"
#include "platform/app/SettingsStore.h"
#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "scenes/SceneBuilders.h"

namespace sg {

namespace {
const std::string kFirstScene = "Splash";
}

std::vector<RunFlag> GameOptions::Flags() {
    return {
        {"--scene", "  --scene NAME         start in this scene instead of Splash",
         [this](const std::string& v) -> std::optional<std::string> {
             if (v.empty()) return "--scene needs a scene name";
             scene = v;
             return std::nullopt;
         }},
        {"--mode", "  --mode vr|normal     display mode to start in",
         [this](const std::string& v) -> std::optional<std::string> {
             if (v != "vr" && v != "normal") return "--mode needs vr or normal";
             mode = v;
             return std::nullopt;
         }},
        {"--log", "  --log info|debug     run log detail: debug adds lines for development (kills, devices)",
         [](const std::string& v) -> std::optional<std::string> {
             if (v != "info" && v != "debug") return "--log needs info or debug";
             Log::SetLevel(v == "debug" ? LogLevel::Debug : LogLevel::Info);
             return std::nullopt;
         }},
    };
}

const std::string& GameOptions::startScene() const { return scene.empty() ? kFirstScene : scene; }

std::optional<std::string> GameOptions::Apply(Engine& engine) const {
    SceneManager& scenes = engine.world().scenes();
    if (!scenes.IsRegistered(startScene())) {
        std::string names;
        for (const auto& n : scenes.Names()) names += (names.empty() ? "" : ", ") + n;
        return "unknown scene \"" + startScene() + "\"; the scenes are: " + names;
    }
    // A mode from the command line comes with the controller the menu gives that mode.
    if (mode == "vr") {
        GameGlobal::gameMode = Enums::GameMode::vr;
        GameGlobal::gameController = Enums::GameController::automatic;
    } else if (mode == "normal") {
        GameGlobal::gameMode = Enums::GameMode::normal;
        GameGlobal::gameController = Enums::GameController::manual;
    }
    // The best score of the difficulty the run ends in, as the store holds it.
    StateReport::AddField("bestScore",
                          [] { return std::to_string(BestScore::Get(GameGlobal::gameDifficulty)); });
    // The start-up scene loads the phone-viewer device, the player's options and makes the run's
    // audio manager; a run that starts elsewhere needs them too (else the first call to the manager makes a
    // silent one).
    if (startScene() != kFirstScene) {
        engine.xr().LoadDevice("cardboard");
        PlayerOptions::Load(SettingsStore::Get());
        BuildRunObjects(engine.world());
    }
    return std::nullopt;
}

}  // namespace sg
