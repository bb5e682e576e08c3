#include "game/StateReport.h"

#include <cmath>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameGlobal.h"
#include "platform/core/FileIO.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"

namespace sg {

namespace {
std::vector<std::pair<std::string, StateReport::FieldWriter>>& Extra() {
    static std::vector<std::pair<std::string, StateReport::FieldWriter>> fields;
    return fields;
}
}  // namespace

void StateReport::AddField(const std::string& name, FieldWriter writer) {
    for (auto& [n, w] : Extra())
        if (n == name) {
            w = std::move(writer);
            return;
        }
    Extra().emplace_back(name, std::move(writer));
}

std::string StateReport::Json(long frames, double time, bool quit) {
    nlohmann::ordered_json j;
    j["scene"] = World::HasCurrent() ? World::Current().scenes().activeSceneName() : "";
    j["gameState"] = Enums::Name(GameGlobal::gameState);
    j["sceneType"] = Enums::Name(GameGlobal::sceneType);
    j["gameMode"] = Enums::Name(GameGlobal::gameMode);
    j["gameController"] = Enums::Name(GameGlobal::gameController);
    j["gameDifficulty"] = Enums::Name(GameGlobal::gameDifficulty);
    j["gameStartCounter"] = GameGlobal::gameStartCounter;
    j["showRateMessage"] = GameGlobal::showRateMessage;
    j["health"] = GameGlobal::health;
    j["score"] = GameGlobal::score;
    j["frames"] = frames;
    j["time"] = std::round(time * 1e6) / 1e6;  // the step sum's last bits are noise
    j["quit"] = quit;
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    nlohmann::ordered_json panels = nlohmann::ordered_json::array();
    if (World::HasCurrent()) {
        World::Current().ForEachObject([&](SceneObject& o) {
            if (!o.activeInHierarchy()) return;
            if (auto* b = o.GetComponent<Button>(); b && b->isActiveAndEnabled()) buttons.push_back(o.name());
            if (auto* t = o.GetComponent<Text>(); t && t->isActiveAndEnabled())
                texts[o.name()] = t->StrippedText();
            if (auto* p = o.GetComponent<Panel>(); p && p->isActiveAndEnabled()) panels.push_back(o.name());
        });
    }
    j["buttons"] = std::move(buttons);
    j["texts"] = std::move(texts);
    j["panels"] = std::move(panels);
    for (const auto& [name, writer] : Extra()) {
        nlohmann::ordered_json value = nlohmann::ordered_json::parse(writer(), nullptr, false);
        j[name] = value.is_discarded() ? nlohmann::ordered_json() : value;
    }
    // A text may hold any bytes (a name from a file, a cut string): invalid UTF-8 becomes U+FFFD
    // instead of an exception at the end of the run.
    return j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool StateReport::Write(const std::string& path, long frames, double time, bool quit) {
    // Through a temporary and a rename: a full disk or a kill leaves the old file or none, never
    // an empty or half one.
    if (auto why = FileIO::WriteAtomically(path, Json(frames, time, quit) + "\n")) {
        Log::Warning("cannot write the state file %s: %s", path.c_str(), why->c_str());
        return false;
    }
    return true;
}

}  // namespace sg
