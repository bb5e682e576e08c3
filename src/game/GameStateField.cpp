#include "game/GameStateField.h"

#include "game/GameGlobal.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"

namespace sg {

GameStateField& GameStateField::operator=(Enums::GameState value) {
    if (value == value_) return *this;
    value_ = value;
    Log::Info("state: %s", Enums::Name(value));
    // A battle's score is lost by leaving it; the tour and a finished game lose nothing.
    using Play = Application::PlayState;
    Play play = Play::Idle;
    if (value == Enums::GameState::play)
        play = GameGlobal::sceneType == Enums::SceneType::spaceCombat ? Play::AtStake : Play::Playing;
    else if (value == Enums::GameState::gameOver || value == Enums::GameState::missionCompleted)
        play = Play::Playing;
    Application::Get().SetPlayState(play);
    return *this;
}

}  // namespace sg
