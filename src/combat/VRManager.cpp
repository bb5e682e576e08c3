/*
 * Sets up the play scene in OnCreate, puts the game into play in OnStart, and runs the fighters
 * from OnFrame. In the combat, OnCreate also launches the StartGame sequence, and the flag this
 * raises at its end opens the wave check in OnFrame. The tour never launches it, so its frames go
 * no further than the Escape key.
 */
#include "combat/VRManager.h"

#include "ads/AdvertisingManager.h"
#include "audio/AudioManager.h"
#include "combat/Enemy.h"
#include "combat/EnemyLaser.h"
#include "combat/InGameHUD.h"
#include "combat/Player.h"
#include "game/GameGlobal.h"
#include "game/SceneFlow.h"
#include "platform/app/Application.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/xr/XR.h"

namespace sg {

namespace {

// Hard shares the default branch with any unlisted value, so both bounds are set on every path and
// the caller may leave them uninitialised.
void SpeedRange(Enums::GameDifficulty d, float& lo, float& hi) {
    switch (d) {
        case Enums::GameDifficulty::easy:
            lo = 15.0f, hi = 20.0f;
            break;
        case Enums::GameDifficulty::medium:
            lo = 20.0f, hi = 30.0f;
            break;
        default:
            lo = 30.0f, hi = 50.0f;
            break;
    }
}

}  // namespace

void VRManager::OnCreate() {
    for (SceneObject* s : spaceScene) s->SetActive(false);
    // A scene without a backdrop shows none rather than reading past the list.
    if (GameGlobal::sceneType != Enums::SceneType::solarSysytem) {
        // The pick is used as an index, so it relies on the integer range leaving out its upper
        // bound.
        const int pick = Random::Range(0, int(spaceScene.size()));
        if (!spaceScene.empty()) spaceScene[size_t(pick)]->SetActive(true);
        for (Transform* p : planet) p->sceneObject().SetActive(false);
        StartSequence(StartGame());
    } else if (!spaceScene.empty()) {
        spaceScene[0]->SetActive(true);
    }
    if (sun) sun->SetActive(GameGlobal::sceneType == Enums::SceneType::solarSysytem);
    enemyScript.reserve(enemies.size());
    // Kept in the order of `enemies` so that the wave loop needs no component lookup. Every entry
    // must carry an Enemy, because OnFrame calls through these pointers without a null check.
    for (SceneObject* e : enemies) enemyScript.push_back(e->GetComponent<Enemy>());
    gameHasStarted = false;
    nextTime = Time::time() + enemiesInterval;
}

void VRManager::OnStart() {
    XR::Get().SetEnabled(GameGlobal::gameMode == Enums::GameMode::vr);
    if (!Application::Get().isEditor()) {
        AdvertisingManager::BannerHide();
        StartSequence(BannerHideLater());
    }
    // GameStateField consults sceneType during this assignment, so the scene type must already be
    // chosen: the combat is reported to the application as AtStake, the tour as Playing.
    GameGlobal::gameState = Enums::GameState::play;
    AudioManager::Instance().PlayAmbiance();
}

Sequence VRManager::StartGame() {
    co_await Seconds{Random::Range(1.0f, 5.0f)};
    InGameHUD::Instance().ShowUI(true);
    InGameHUD::Instance().ShowHealth();
    // Raised last, so the HUD and health are showing before the first fighter can be sent in.
    gameHasStarted = true;
}

Sequence VRManager::BannerHideLater() {
    // The banner may still be on its way in when the scene opens.
    co_await Seconds{3.0f};
    AdvertisingManager::BannerHide();
}

void VRManager::OnFrame() {
    if (Input::Get().GetKeyDown(Key::Escape)) MainMenu();
    // Escape is handled above this gate, so it also works in the tour and during the opening
    // delay. MainMenu moves the state off play, which ends the same frame here.
    if (GameGlobal::gameState != Enums::GameState::play || !gameHasStarted) return;
    const float now = Time::time();
    if (!(now > nextTime)) return;
    enemyDetected = false;
    // Counted from the current time, not from the missed deadline, so a long frame causes no burst
    // of catch-up waves: due at 10.0 but reached at 10.3, the next is due at 10.8.
    nextTime = now + enemiesInterval;
    const Vec3 centre = player->GetPosition();
    for (Enemy* e : enemyScript) {
        if (!e->GetIsActive()) {
            // The nearest entry distance, 700, lies outside the 500 detection radius, so a fighter
            // has to close in before it counts for the alarm.
            const float distance = Random::Range(700.0f, 1000.0f);
            const Vec3 direction = Random::OnUnitSphere();
            float lo, hi;
            SpeedRange(GameGlobal::gameDifficulty, lo, hi);
            const float speed = Random::Range(lo, hi);
            e->Activate(centre + direction * distance, speed);
        }
        if (e->GetIsActive()) {
            const Vec3 d = e->GetPosition() - centre;
            // Squared lengths spare a square root: 400 units away gives 160000, under 250000, and
            // counts as near, while exactly 500 does not.
            if (glm::dot(d, d) < enemyDetectDistanceSquared) enemyDetected = true;
        }
    }
    if (enemyDetected)
        AudioManager::Instance().PlayEnemyAlarm();
    else
        AudioManager::Instance().StopEnemyAlarm();
}

void VRManager::EnemyLaserActivate(const Vec3& position, const Quat& rotation) {
    if (enemyLaser.empty()) return;  // no pool: the shot is not seen, and nothing divides by zero
    enemyLaser[size_t(enemyLaserCounter)]->Activate(position, rotation);
    // Wraps round the pool: with three bolts the order is 0, 1, 2, 0. The next slot is taken
    // without asking whether its bolt is still in use.
    enemyLaserCounter = (enemyLaserCounter + 1) % int32_t(enemyLaser.size());
}

void VRManager::DisableAllEnemy() {
    for (SceneObject* e : enemies) e->SetActive(false);
}

void VRManager::RestartGame() {
    // Silencing comes first; after the click it would cut the click off too.
    AudioManager::Instance().StopAll(true, true);
    AudioManager::Instance().PlayButtonClick();
    // Leaving play here makes the assignment in the next OnStart a real change, which
    // GameStateField would otherwise ignore.
    GameGlobal::gameState = Enums::GameState::start;
    SceneFlow::GoToByDisplayMode("Playgame");
}

void VRManager::MainMenu() {
    AudioManager::Instance().StopAll(true, true);
    AudioManager::Instance().PlayButtonClick();
    GameGlobal::gameState = Enums::GameState::start;
    SceneFlow::GoTo("VRWarning");
}

}  // namespace sg
