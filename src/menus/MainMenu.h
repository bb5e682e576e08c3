#pragma once
// The main menu: new game, the settings panel (display mode, controller, difficulty) with its
// second page of the player's options (MoreSettings), the rate button from the third app start
// on, outside links, a message box, and the rate prompt that may stand in the way of leaving
// the app. The first page's settings last for this run only; the second page's and the
// prompt's answer are stored.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class SceneObject;
class Text;

class MainMenu : public Component {
public:
    // ---- Scene data --------------------------------------------------------------------------
    SceneObject* messageBox = nullptr;
    Text* txtMessage = nullptr;
    SceneObject* btnRate = nullptr;
    SceneObject* pnlMenu = nullptr;
    SceneObject* pnlSettings = nullptr;
    SceneObject* pnlMoreSettings = nullptr;  // the second page: comfort and access
    Text* txtVrModeState = nullptr;
    Text* txtController = nullptr;
    Text* txtControllerState = nullptr;
    Text* txtDifficultyState = nullptr;
    SceneObject* messageRate = nullptr;
    Text* txtRateTitle = nullptr;

    // ---- Bound to the menu's buttons ---------------------------------------------------------
    void NewGameOnClick();
    void ShowSettingsOnClick(bool value);
    void ShowMoreSettingsOnClick(bool value);  // the second page in the first's place, and back
    void VrModeOnClick();
    void ControllerOnClick();
    void DifficultyOnClick();
    void ShowMessage(const std::string& message);
    void HideMessage();
    void ExitGame();
    void RateMessageRemindMeLater();
    void RateMessageYes();
    void RateMessageNo();
    void RateOnClick();
    void FacebookOnClick();
    void TwitterOnClick();
    void InstagramOnClick();
    void PrivacyPolicyOnClick();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void ShowText();
    void OpenLink(const std::string& address);
    Sequence HideBannerAgain();

    Vec4 disableColor{0.55f, 0.55f, 0.55f, 1.0f};
    // The outside addresses, from the [links] table of the config.
    std::string storeUrl, facebookUrl, twitterUrl, instagramUrl, privacyPolicyUrl;
};

}  // namespace sg
