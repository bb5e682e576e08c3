// "MainMenu": the title, the main panel, the settings panel, outside links, the message box and
// the rate prompt, over a starfield with a slowly turning planet. Laid out for landscape
// screens from 16:9 to a phone's 19.5:9: the menu column hugs the left edge, the links the
// bottom corners, the planet fills the right.

#include "menus/MainMenu.h"
#include "menus/SelectOnEnable.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/MenuStyle.h"
#include "scenes/SceneBuilders.h"

namespace sg {

namespace {

constexpr float kColumnX = 84.0f;  // left margin of the menu column and the title

// One line of the settings panel: a caption on the left, the value as a button on the right.
Text& SettingRow(UiBuilder& ui, Transform& panel, float y, const char* caption, const char* captionName,
                 const char* buttonName, const char* valueName, std::function<void()> onClick,
                 Text** captionOut) {
    Text& label = ui.MakeText(captionName, panel, {{0, 1}, {0, 1}, {40, y}, {240, 64}, {0, 0.5f}}, caption,
                              32, MenuStyle::kInk, TextAnchor::MiddleLeft);
    if (captionOut) *captionOut = &label;
    Button& b = MenuStyle::MakeButton(ui, buttonName, panel, {{1, 1}, {1, 1}, {-36, y}, {270, 64}, {1, 0.5f}},
                                      "", 30, std::move(onClick));
    Text& value = ui.MakeText(valueName, b.transform(), UiRect::Fill(10.0f), "", 30, MenuStyle::kInk,
                              TextAnchor::MiddleCenter);
    ui.MakeText(std::string(buttonName) + "Chevron", b.transform(),
                {{1, 0}, {1, 1}, {-14, 0}, {30, 0}, {1, 0.5f}}, ">", 28, MenuStyle::kAccent,
                TextAnchor::MiddleRight);
    return value;
}

}  // namespace

void BuildMainMenuScene(Scene& scene) {
    MenuStyle::Backdrop(scene, BackdropPlanet{});
    MainMenu& menu = scene.CreateObject("MainMenu").AddComponent<MainMenu>();
    MainMenu* m = &menu;

    UiBuilder ui(scene);
    Canvas& canvas = ui.MakeCanvas("Canvas");
    Transform& root = canvas.transform();
    // A dark band behind the column keeps the text readable over any part of the planet.
    ui.MakeImage("ColumnShade", root, {{0, 0}, {0, 1}, {0, 0}, {620, 0}, {0, 0.5f}},
                 Vec4(0.0f, 0.01f, 0.04f, 0.55f))
        .SetRaycastTarget(false);

    ui.MakeText("Title", root, {{0, 1}, {0, 1}, {kColumnX - 4, -58}, {900, 110}, {0, 1}}, "<b>SPACE GAZE</b>",
                92, MenuStyle::kTitle, TextAnchor::MiddleLeft);
    ui.MakeText("Tagline", root, {{0, 1}, {0, 1}, {kColumnX, -166}, {900, 44}, {0, 1}},
                "Tour the solar system. Defend it in VR.", 28, MenuStyle::kMutedInk, TextAnchor::MiddleLeft);

    // ---- Main panel ----
    SceneObject& pnlMenu = ui.MakePanel(
        "pnlMenu", root, {{0, 0.5f}, {0, 0.5f}, {kColumnX, -40}, {440, 300}, {0, 0.5f}}, Vec4(0.0f));
    Transform& column = pnlMenu.transform();
    Button& newGame = MenuStyle::MakeButton(
        ui, "NewGameOnClick", column, {{0, 1}, {1, 1}, {0, 0}, {0, 88}, {0.5f, 1}}, "NEW GAME", 40,
        [m] { m->NewGameOnClick(); }, ButtonLook::Primary);
    MenuStyle::MakeButton(ui, "ShowSettingsOnClick(true)", column,
                          {{0, 1}, {1, 1}, {0, -110}, {0, 72}, {0.5f, 1}}, "SETTINGS", 32,
                          [m] { m->ShowSettingsOnClick(true); });
    MenuStyle::MakeButton(ui, "ExitGame", column, {{0, 1}, {1, 1}, {0, -204}, {0, 72}, {0.5f, 1}}, "EXIT", 32,
                          [m] { m->ExitGame(); });
    pnlMenu.AddComponent<SelectOnEnable>().firstSelected = &newGame;

    // ---- Links along the bottom ----
    MenuStyle::MakeButton(
        ui, "PrivacyPolicyOnClick", root, {{0, 0}, {0, 0}, {kColumnX - 12, 34}, {240, 56}, {0, 0}},
        "Privacy policy", 24, [m] { m->PrivacyPolicyOnClick(); }, ButtonLook::Plain);
    SceneObject& links =
        ui.MakeRect("Links", root, {{1, 0}, {1, 0}, {-48, 36}, {560, 72}, {1, 0}}).sceneObject();
    Button& rate = MenuStyle::MakeButton(
        ui, "RateOnClick", links.transform(), {{0, 0.5f}, {0, 0.5f}, {0, 0}, {236, 72}, {0, 0.5f}}, "RATE US",
        30, [m] { m->RateOnClick(); }, ButtonLook::Gold);
    struct Social {
        const char* name;
        const char* letter;
        Vec4 color;
        void (MainMenu::*op)();
    };
    // Left to right: Facebook, Twitter, Instagram, packed against the right edge.
    const Social socials[] = {
        {"InstagramOnClick", "ig", Vec4(0.78f, 0.22f, 0.5f, 1.0f), &MainMenu::InstagramOnClick},
        {"TwitterOnClick", "t", Vec4(0.1f, 0.58f, 0.9f, 1.0f), &MainMenu::TwitterOnClick},
        {"FacebookOnClick", "f", Vec4(0.23f, 0.35f, 0.62f, 1.0f), &MainMenu::FacebookOnClick},
    };
    float x = 0.0f;
    for (const Social& s : socials) {
        auto op = s.op;
        Button& b = MenuStyle::MakeButton(
            ui, s.name, links.transform(), {{1, 0.5f}, {1, 0.5f}, {x, 0}, {72, 72}, {1, 0.5f}}, s.letter, 38,
            [m, op] { (m->*op)(); }, ButtonLook::Primary);
        b.sceneObject().GetComponent<Image>()->SetColor(s.color);
        x -= 92.0f;
    }

    // ---- Settings panel, in the column's place ----
    // Under the tagline, and narrow enough to clear the rate button in the corner.
    SceneObject& settings =
        MenuStyle::MakeCard(ui, "pnlSettings", root, {{0, 1}, {0, 1}, {kColumnX, -226}, {560, 400}, {0, 1}});
    settings.AddComponent<Panel>();
    Transform& st = settings.transform();
    ui.MakeText("SettingsTitle", st, {{0, 1}, {1, 1}, {40, -18}, {-80, 60}, {0, 1}}, "<b>SETTINGS</b>", 40,
                MenuStyle::kTitle, TextAnchor::MiddleLeft);
    Text* controllerCaption = nullptr;
    Text& vrState = SettingRow(
        ui, st, -112, "VR mode", "lblVrMode", "VrModeOnClick", "txtVrModeState", [m] { m->VrModeOnClick(); },
        nullptr);
    Text& controllerState = SettingRow(
        ui, st, -188, "Controller", "txtController", "ControllerOnClick", "txtControllerState",
        [m] { m->ControllerOnClick(); }, &controllerCaption);
    Text& difficultyState = SettingRow(
        ui, st, -264, "Difficulty", "lblDifficulty", "DifficultyOnClick", "txtDifficultyState",
        [m] { m->DifficultyOnClick(); }, nullptr);
    MenuStyle::MakeButton(ui, "ShowSettingsOnClick(false)", st,
                          {{0.5f, 0}, {0.5f, 0}, {0, 26}, {260, 64}, {0.5f, 0}}, "BACK", 30,
                          [m] { m->ShowSettingsOnClick(false); });
    settings.AddComponent<SelectOnEnable>().firstSelected =
        st.Find("VrModeOnClick")->sceneObject().GetComponent<Button>();

    // ---- Message box ----
    SceneObject* card = nullptr;
    SceneObject& messageBox = MenuStyle::MakeModal(ui, "messageBox", root, {560, 300}, card);
    Text& message = ui.MakeText("txtMessage", card->transform(), {{0, 0}, {1, 1}, {0, 40}, {-80, -140}}, "",
                                30, MenuStyle::kInk, TextAnchor::MiddleCenter);
    Button& ok = MenuStyle::MakeButton(
        ui, "HideMessage", card->transform(), {{0.5f, 0}, {0.5f, 0}, {0, 30}, {220, 64}, {0.5f, 0}}, "OK", 30,
        [m] { m->HideMessage(); }, ButtonLook::Primary);
    messageBox.AddComponent<SelectOnEnable>().firstSelected = &ok;

    // ---- Rate prompt ----
    SceneObject& messageRate = MenuStyle::MakeModal(ui, "messageRate", root, {760, 440}, card);
    Transform& rc = card->transform();
    for (int i = 0; i < 5; ++i)
        MenuStyle::MakeDisc(ui, "RateStar", rc,
                            {{0.5f, 1}, {0.5f, 1}, {float(i - 2) * 44.0f, -30}, {30, 30}, {0.5f, 1}},
                            Vec4(0.96f, 0.74f, 0.22f, 1.0f));
    Text& rateTitle = ui.MakeText("txtRateTitle", rc, {{0, 1}, {1, 1}, {0, -70}, {-80, 64}, {0.5f, 1}}, "",
                                  46, MenuStyle::kTitle, TextAnchor::MiddleCenter);
    ui.MakeText("RateBody", rc, {{0, 1}, {1, 1}, {0, -140}, {-120, 96}, {0.5f, 1}},
                "Enjoying the trip? A quick rating helps us bring more of the universe to your viewer.", 28,
                MenuStyle::kMutedInk, TextAnchor::MiddleCenter);
    Button& yes = MenuStyle::MakeButton(
        ui, "RateMessageYes", rc, {{0.5f, 0}, {0.5f, 0}, {0, 118}, {360, 72}, {0.5f, 0}}, "RATE NOW", 32,
        [m] { m->RateMessageYes(); }, ButtonLook::Gold);
    MenuStyle::MakeButton(ui, "RateMessageRemindMeLater", rc,
                          {{0.5f, 0}, {0.5f, 0}, {-130, 30}, {240, 60}, {0.5f, 0}}, "LATER", 28,
                          [m] { m->RateMessageRemindMeLater(); });
    MenuStyle::MakeButton(ui, "RateMessageNo", rc, {{0.5f, 0}, {0.5f, 0}, {130, 30}, {240, 60}, {0.5f, 0}},
                          "NO, THANKS", 28, [m] { m->RateMessageNo(); });
    messageRate.AddComponent<SelectOnEnable>().firstSelected = &yes;

    menu.messageBox = &messageBox;
    menu.txtMessage = &message;
    menu.btnRate = &rate.sceneObject();
    menu.pnlMenu = &pnlMenu;
    menu.pnlSettings = &settings;
    menu.txtVrModeState = &vrState;
    menu.txtController = controllerCaption;
    menu.txtControllerState = &controllerState;
    menu.txtDifficultyState = &difficultyState;
    menu.messageRate = &messageRate;
    menu.txtRateTitle = &rateTitle;
}

}  // namespace sg
