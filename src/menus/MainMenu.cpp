/*
 * Runs the main menu on top of the static settings in GameGlobal: the button handlers change a
 * setting there, and ShowText redraws the labels from it. OnCreate reads the links and puts the
 * panels in their starting state; OnStart then switches XR off and fills the labels. Leaving by
 * Escape goes through ExitGame, which either quits or raises the rate prompt. Each answer to that
 * prompt clears showRateMessage, so it comes up no more through this flag.
 */
#include "menus/MainMenu.h"

#include "ads/AdvertisingManager.h"
#include "audio/AudioManager.h"
#include "game/GameGlobal.h"
#include "game/SceneFlow.h"
#include "platform/app/Application.h"
#include "platform/app/Config.h"
#include "platform/app/SettingsStore.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "platform/xr/XR.h"

namespace sg {

namespace {
const Vec4 kWhite(1.0f);
}

// The widget pointers are scene data used without a null check, so the scene must have set them
// before this runs.
void MainMenu::OnCreate() {
    // Read once here; the link handlers later use these copies and do not go back to the config.
    const Config& config = Config::Get();
    storeUrl = config.GetString("links.store");
    facebookUrl = config.GetString("links.facebook");
    twitterUrl = config.GetString("links.twitter");
    instagramUrl = config.GetString("links.instagram");
    privacyPolicyUrl = config.GetString("links.privacy_policy");

    // What opens on demand starts closed. pnlMenu is not touched, so its first state comes from
    // the scene.
    txtMessage->SetText("");
    messageBox->SetActive(false);
    // A counter of 2 hides the button and 3 shows it; ExitGame tests the same limit for its
    // prompt.
    btnRate->SetActive(GameGlobal::gameStartCounter > 2);
    txtRateTitle->SetText(Application::Get().productName());
    pnlSettings->SetActive(false);
    pnlMoreSettings->SetActive(false);
    messageRate->SetActive(false);
    // Effects left over from the last scene stop; the menu music plays on and fades back in.
    AudioManager::Instance().StopAll(true, false);
    AudioManager::Instance().FadeIn();
}

void MainMenu::OnStart() {
    // XR goes off here whatever gameMode says: choosing VR in this menu only records the mode.
    XR::Get().SetEnabled(false);
    if (!Application::Get().isEditor()) {
        // The mode chooser's banner may still be loading on arrival; a second pass catches it.
        AdvertisingManager::BannerHide();
        // Runs beside the menu as a coroutine, so the three-second wait does not hold up the rest
        // of OnStart.
        StartSequence(HideBannerAgain());
    }
    Application::Get().SetPixelLightCount(1);
    Application::Get().SetAntiAliasing(2);
    // GameGlobal is static and may already hold choices made earlier in this run, so the labels
    // are filled from it and not from fixed defaults.
    ShowText();
}

Sequence MainMenu::HideBannerAgain() {
    co_await Seconds{3.0f};
    AdvertisingManager::BannerHide();
}

void MainMenu::OnFrame() {
    // While the rate prompt is up, Escape does not quit: showRateMessage is still set until an
    // answer is given, so ExitGame shows the prompt again.
    if (Input::Get().GetKeyDown(Key::Escape)) ExitGame();
}

// ---- Panels -------------------------------------------------------------------------------------

void MainMenu::NewGameOnClick() {
    AudioManager::Instance().PlayButtonClick();
    SceneFlow::GoTo("VRWarning");
}

// True swaps the menu for the settings, false swaps back; one handler serves both directions, so
// the two panels change together.
void MainMenu::ShowSettingsOnClick(bool value) {
    AudioManager::Instance().PlayButtonClick();
    pnlMenu->SetActive(!value);
    pnlSettings->SetActive(value);
}

// Swaps only the two settings pages. The menu panel is left as ShowSettingsOnClick(true) put it,
// hidden.
void MainMenu::ShowMoreSettingsOnClick(bool value) {
    AudioManager::Instance().PlayButtonClick();
    pnlSettings->SetActive(!value);
    pnlMoreSettings->SetActive(value);
}

void MainMenu::ShowMessage(const std::string& message) {
    txtMessage->SetText(message);
    messageBox->SetActive(true);
}

void MainMenu::HideMessage() { messageBox->SetActive(false); }

// ---- Settings -----------------------------------------------------------------------------------

void MainMenu::ShowText() {
    // Rebuilds the labels from GameGlobal on each call, so a handler need only change the value
    // and call this.
    const bool vr = GameGlobal::gameMode == Enums::GameMode::vr;
    txtVrModeState->SetText(vr ? "on" : "off");
    // There is no default case: a new controller value without a case here would leave the
    // previous text standing. The difficulty switch below behaves the same way.
    switch (GameGlobal::gameController) {
        case Enums::GameController::automatic:
            txtControllerState->SetText("automatic");
            break;
        case Enums::GameController::gamepad:
            txtControllerState->SetText("gamepad");
            break;
        case Enums::GameController::magnetSensor:
            txtControllerState->SetText("magnet sensor");
            break;
        case Enums::GameController::manual:
            txtControllerState->SetText("manual");
            break;
    }
    // In normal mode the controller is always manual: shown, but greyed out.
    txtController->SetColor(vr ? kWhite : disableColor);
    txtControllerState->SetColor(vr ? kWhite : disableColor);
    switch (GameGlobal::gameDifficulty) {
        case Enums::GameDifficulty::easy:
            txtDifficultyState->SetText("easy");
            break;
        case Enums::GameDifficulty::medium:
            txtDifficultyState->SetText("medium");
            break;
        case Enums::GameDifficulty::hard:
            txtDifficultyState->SetText("hard");
            break;
    }
}

// The earlier controller is not remembered: from VR with gamepad, one press gives normal with
// manual, and the next gives VR with automatic.
void MainMenu::VrModeOnClick() {
    AudioManager::Instance().PlayButtonClick();
    // Switching always resets the controller: VR starts on automatic, normal is manual.
    if (GameGlobal::gameMode == Enums::GameMode::normal) {
        GameGlobal::gameMode = Enums::GameMode::vr;
        txtVrModeState->SetText("on");
        GameGlobal::gameController = Enums::GameController::automatic;
    } else {
        GameGlobal::gameMode = Enums::GameMode::normal;
        txtVrModeState->SetText("off");
        GameGlobal::gameController = Enums::GameController::manual;
    }
    ShowText();
}

void MainMenu::ControllerOnClick() {
    // Returns before the click sound, so a press in normal mode is silent and manual stays in
    // force.
    if (GameGlobal::gameMode == Enums::GameMode::normal) return;
    AudioManager::Instance().PlayButtonClick();
    // Steps automatic, gamepad, magnet sensor and round to automatic; manual is not part of the
    // cycle.
    switch (GameGlobal::gameController) {
        case Enums::GameController::automatic:
            GameGlobal::gameController = Enums::GameController::gamepad;
            break;
        case Enums::GameController::gamepad:
            GameGlobal::gameController = Enums::GameController::magnetSensor;
            break;
        case Enums::GameController::magnetSensor:
            GameGlobal::gameController = Enums::GameController::automatic;
            break;
        case Enums::GameController::manual:
            break;
    }
    ShowText();
}

// Three presses come back to the starting difficulty: easy, medium, hard, easy.
void MainMenu::DifficultyOnClick() {
    AudioManager::Instance().PlayButtonClick();
    switch (GameGlobal::gameDifficulty) {
        case Enums::GameDifficulty::easy:
            GameGlobal::gameDifficulty = Enums::GameDifficulty::medium;
            break;
        case Enums::GameDifficulty::medium:
            GameGlobal::gameDifficulty = Enums::GameDifficulty::hard;
            break;
        case Enums::GameDifficulty::hard:
            GameGlobal::gameDifficulty = Enums::GameDifficulty::easy;
            break;
    }
    ShowText();
}

// ---- Leaving and the rate prompt --------------------------------------------------------------

void MainMenu::ExitGame() {
    // Comes before the choice below, so the sound is stopped even when only the prompt opens.
    AudioManager::Instance().StopAll(true, true);
    // With a counter of 3 and the flag set the prompt opens; with a counter of 2, or once the flag
    // is cleared, the app quits at once.
    if (GameGlobal::gameStartCounter > 2 && GameGlobal::showRateMessage) {
        messageRate->SetActive(true);
    } else {
        Application::Get().Quit();
    }
}

// Does not quit: the prompt closes and the store link opens. With the flag cleared, the next
// ExitGame quits directly.
void MainMenu::RateMessageYes() {
    AudioManager::Instance().PlayButtonClick();
    GameGlobal::showRateMessage = false;
    SettingsStore::Get().SetInt("RateMessageEnable", 1);
    messageRate->SetActive(false);
    RateOnClick();
}

void MainMenu::RateMessageNo() {
    AudioManager::Instance().PlayButtonClick();
    GameGlobal::showRateMessage = false;
    SettingsStore::Get().SetInt("RateMessageEnable", 1);
    // Quits directly instead of going back through ExitGame.
    Application::Get().Quit();
}

// Nothing is stored: a later run asks again.
void MainMenu::RateMessageRemindMeLater() {
    AudioManager::Instance().PlayButtonClick();
    GameGlobal::showRateMessage = false;
    Application::Get().Quit();
}

// ---- Outside links ------------------------------------------------------------------------------

void MainMenu::OpenLink(const std::string& address) {
    // Common path of the link buttons and of RateMessageYes; the address is passed on just as the
    // config gave it.
    AudioManager::Instance().PlayButtonClick();
    Application::Get().OpenURL(address);
}

void MainMenu::RateOnClick() { OpenLink(storeUrl); }
void MainMenu::FacebookOnClick() { OpenLink(facebookUrl); }
void MainMenu::TwitterOnClick() { OpenLink(twitterUrl); }
void MainMenu::InstagramOnClick() { OpenLink(instagramUrl); }
void MainMenu::PrivacyPolicyOnClick() { OpenLink(privacyPolicyUrl); }

}  // namespace sg
