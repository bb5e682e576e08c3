/*
 * Shows one of two panels by the global game mode, then leads to play or back to the menu.
 * Creation records the picture's resting place, from which each VR frame offsets it. The chosen
 * scene type is handed on through GameGlobal.
 */
#include "menus/VRWarning.h"

#include "ads/AdvertisingManager.h"
#include "audio/AudioManager.h"
#include "game/GameGlobal.h"
#include "game/SceneFlow.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/xr/XR.h"

namespace sg {

void VRWarning::OnCreate() {
    const Vec2 p = imageMobile->anchoredPosition();
    startPosition = Vec3(p.x, p.y, 0.0f);
    const bool vr = GameGlobal::gameMode == Enums::GameMode::vr;
    pnlVrMode->SetActive(vr);
    pnlNormalMode->SetActive(!vr);
}

void VRWarning::OnStart() {
    XR::Get().SetEnabled(false);
    StartSequence(ShowAdvertising(true));
    AudioManager::Instance().StopAll(true, false);
    // The play scene carries the audio manager along with the craft; back at the origin here.
    AudioManager::Instance().transform().SetLocalPosition(Vec3(0.0f));
}

Sequence VRWarning::ShowAdvertising(bool showBanner) {
    // Suspends here, so OnStart goes on to stop the audio before the ad is requested.
    co_await Seconds{0.1f};
    AdvertisingManager::ShowAdvertising(showBanner);
}

void VRWarning::OnFrame() {
    if (Input::Get().GetKeyDown(Key::Escape)) MainMenu();
    // Escape is read above this return, so it works in normal mode too.
    if (GameGlobal::gameMode == Enums::GameMode::normal) return;
    // Offset from the fixed start, so no error builds up: with speed and lenght 1, time 1.5 gives
    // 0.5 down.
    const float p = MathUtil::PingPong(Time::time() * speed, lenght);
    const Vec3 at = startPosition + Vec3(0.0f, -1.0f, 0.0f) * p;
    imageMobile->SetAnchoredPosition(Vec2(at.x, at.y));
}

void VRWarning::Play(bool combat) {
    // The click starts after the stop, so it is heard.
    AudioManager::Instance().StopAll(true, true);
    AudioManager::Instance().PlayButtonClick();
    // Written before the scene change is requested, so the choice is already in place.
    GameGlobal::sceneType = combat ? Enums::SceneType::spaceCombat : Enums::SceneType::solarSysytem;
    GameGlobal::gameState = Enums::GameState::start;
    SceneFlow::GoToByDisplayMode("Playgame");
}

void VRWarning::PlaySolarSystem() { Play(false); }
void VRWarning::PlaySpaceCombat() { Play(true); }

void VRWarning::MainMenu() {
    AudioManager::Instance().PlayButtonClick();
    SceneFlow::GoTo("MainMenu");
}

}  // namespace sg
