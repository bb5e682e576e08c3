// "MainMenu": the title, the main panel, the settings panel, outside links, the message box and
// the rate prompt, over a starfield with a slowly turning planet. Laid out for landscape
// screens from 16:9 to a phone's 19.5:9: the menu column hugs the left edge, the links the
// bottom corners, the planet fills the right.

#include "game/CanvasTextSize.h"
#include "menus/MainMenu.h"
#include "menus/MoreSettings.h"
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

// The tagline, the menu panel and the settings card start exactly here, the title 4 units and the
// privacy link 12 units further left, so changing it moves the whole left side together.
constexpr float kColumnX = 84.0f;  // left margin of the menu column and the title

// What AddSettingRow needs for one line. The callers fill it by position, so the order of the
// members matters: four strings stand side by side, and two of them swapped would still compile.
struct SettingRow {
    float y;              // of the row's middle, down from the panel's top
    const char* caption;  // its text
    const char* captionName;
    const char* buttonName;  // the value button, named after its operation
    const char* valueName;   // the value text on the button
    // Moved into the button by AddSettingRow, so a row can be used for one button.
    std::function<void()> onClick;
};

// References to widgets in the scene, not copies: the struct may go out of scope while pointers
// taken through it stay good.
struct SettingRowRefs {
    Text& caption;
    Text& value;
    Button& button;
};

// One line of the settings panel: a caption on the left, the value as a button on the right.
SettingRowRefs AddSettingRow(UiBuilder& ui, Transform& panel, SettingRow row) {
    // The left pivot here and the right pivot of the button both put y at the middle of the
    // height, so the two 64-unit parts line up. The caption starts 40 units in from the left, the
    // button ends 36 units in from the right.
    Text& caption = ui.AddText(panel, {.name = row.captionName,
                                       .anchor = Anchor::TopLeft,
                                       .offset = {40, row.y},
                                       .size = {240, 64},
                                       .pivot = Pivot::Left,
                                       .text = row.caption,
                                       .fontSize = 32,
                                       .color = MenuStyle::kInk,
                                       .align = TextAnchor::MiddleLeft});
    // No label is given, since the value text below takes its place. The row is passed by value so
    // that its callback can be moved here; the names are plain pointers and are still good
    // afterwards.
    Button& b = MenuStyle::AddButton(ui, panel,
                                     {.name = row.buttonName,
                                      .anchor = Anchor::TopRight,
                                      .offset = {-36, row.y},
                                      .size = {270, 64},
                                      .pivot = Pivot::Right,
                                      .fontSize = 30,
                                      .onClick = std::move(row.onClick)});
    // Starts without text; the caller passes the reference on to MainMenu as one of its state
    // fields.
    Text& value = ui.AddText(b.transform(), {.name = row.valueName,
                                             .anchor = Anchor::Fill,
                                             .inset = 10,
                                             .fontSize = 30,
                                             .color = MenuStyle::kInk});
    // Grown, the value takes the button's height and keeps left of the chevron.
    MenuStyle::GrowsWithText(value, {-38, 0}, {-76, 24});
    // StretchRight with a height of 0 gives the chevron the full height of the button, 30 units
    // wide and 14 in from the right.
    ui.AddText(b.transform(), {.name = std::string(row.buttonName) + "Chevron",
                               .anchor = Anchor::StretchRight,
                               .offset = {-14, 0},
                               .size = {30, 0},
                               .text = ">",
                               .fontSize = 28,
                               .color = MenuStyle::kAccent,
                               .align = TextAnchor::MiddleRight});
    // Caption and button go down by the same 20 units, so the row stays level and leaves room for
    // the grown title above. The value and the chevron are children of the button and move with
    // it.
    MenuStyle::GrowsWithText(caption, {0, -20}, {0, 0});
    MenuStyle::GrowsWithText(b, {0, -20}, {0, 0});
    return {caption, value, b};
}

using Option = PlayerOptions::Option;

// One option of the second page.
struct OptionRow {
    // Also the index into MoreSettings::txtState under which the row's value text is stored, so
    // two rows with the same option would leave just the later text reachable.
    Option option;
    const char* caption;
    // With "MusicVolume" the caption is lblMusicVolume, the value txtMusicVolumeState and the
    // buttons MusicVolumeOnClick(-1) and MusicVolumeOnClick(1). It need not match the option's own
    // name: colourSafePalette uses "Palette".
    const char* stem;  // of the names: lblSTEM, txtSTEMState, the buttons STEMOnClick or STEMOnClick(±1)
    // Looked at first: if it is set, the row gets one button and stepBy is ignored. If it is null,
    // stepBy must be set, because the two step buttons call it without a check.
    void (MoreSettings::*step)() = nullptr;       // a choice, stepped round
    void (MoreSettings::*stepBy)(int) = nullptr;  // a range, stepped down or up
};

// One option of the second page, in column `column` and row `row` of the card: a caption, and
// the value as a button that steps it or, for a range, the value between − and + buttons.
// Returns the row's first button, where the keys' focus lands on it.
//
// Grown, the card takes the whole screen, its BACK button moves up beside the title, and each
// row gets taller and its value wider; a caption that no longer fits on one line takes two.
Button& AddOptionRow(UiBuilder& ui, Transform& card, MoreSettings& page, int column, int row,
                     const OptionRow& option) {
    // Two columns of 540 with 16 on each side make up the card's 1112 units. Column 0, row 0 has x
    // = 16 and y = -112; column 1, row 5 has x = 556 and y = -432. Rows are 64 apart and 56 high,
    // which leaves 8 between them.
    constexpr float kColumn = 540.0f, kValueWidth = 236.0f, kHeight = 56.0f;
    const float x = 16.0f + kColumn * float(column), y = -112.0f - 64.0f * float(row);
    // Where each part goes at 125 % and at 150 %: the columns 632 units apart, the values 250 and
    // 280 wide, the step buttons 64 and 72 square, the rows 88 and 104 apart.
    const float across = 92.0f * float(column);
    // Both are added to the row's normal y. At 125 % row 0 goes to -112 - 11 = -123 and row 1 to
    // -176 - 35 = -211, 88 apart; at 150 % they land at -135 and -239, 104 apart.
    const Vec2 down125{0.0f, -11.0f - 24.0f * float(row)}, down150{0.0f, -23.0f - 40.0f * float(row)};
    // The calls below name just a part's own change; the shift of its column and row is added
    // here. It is called only while this function runs, so it may capture by reference.
    const auto grows = [&](Component& w, float dx125, Vec2 size125, float dx150, Vec2 size150) {
        MenuStyle::GrowsWithTextBySize(w, {Vec2(across + dx125, 0.0f) + down125, size125},
                                       {Vec2(across + dx150, 0.0f) + down150, size150});
    };
    // The button callbacks run after this function has returned, so they capture this pointer and
    // the step function by value, not the locals by reference.
    MoreSettings* p = &page;
    const Option o = option.option;
    const std::string stem = option.stem, operation = stem + "OnClick";
    // The width is 540 - 236 - 60 = 244, so the caption ends at x + 36 + 244 = x + 280, exactly
    // where the value or the minus button begins. Widening one side means narrowing the other.
    Text& caption = ui.AddText(card, {.name = "lbl" + stem,
                                      .anchor = Anchor::TopLeft,
                                      .offset = {x + 36, y},
                                      .size = {kColumn - kValueWidth - 60, kHeight},
                                      .pivot = Pivot::Left,
                                      .text = option.caption,
                                      .fontSize = 28,
                                      .color = MenuStyle::kInk,
                                      .align = TextAnchor::MiddleLeft});
    // The caption still ends where the value begins: at 125 % it is 322 wide and ends at x + 358,
    // at 150 % it is 292 wide and ends at x + 328. Its heights of 82 and 98 stay below the row
    // spacing of 88 and 104.
    grows(caption, 0, {78, 26}, 0, {48, 42});
    // The right edge of the value, 24 units inside the column: 532 in column 0, 1072 in column 1.
    // A choice's button hangs from it by its right pivot; the parts of a range are measured
    // leftward from it.
    const float right = x + kColumn - 24;
    const std::string state = "txt" + stem + "State";
    // A choice needs no direction, so a single button both carries the value and steps it.
    if (auto step = option.step) {
        Button& b = MenuStyle::AddButton(ui, card,
                                         {.name = operation,
                                          .anchor = Anchor::TopLeft,
                                          .offset = {right, y},
                                          .size = {kValueWidth, kHeight},
                                          .pivot = Pivot::Right,
                                          .onClick = [p, step] { (p->*step)(); }});
        // The right edge moves by 92, the same amount by which a column widens from 540 to 632, so
        // it keeps its 24-unit margin.
        grows(b, 92, {14, 8}, 92, {44, 16});
        // As a child of the button the text follows its changes and needs none of its own.
        page.txtState[size_t(o)] = &ui.AddText(
            b.transform(),
            {.name = state, .anchor = Anchor::Fill, .inset = 8, .fontSize = 26, .color = MenuStyle::kInk});
        return b;
    }
    constexpr float kStep = 56.0f;
    // A range fills the same 236 units as a choice: 56 for minus, 124 for the value and 56 for
    // plus.
    const float left = right - kValueWidth;
    const auto stepBy = option.stepBy;
    const auto addStep = [&](int direction) -> Button& {
        // The direction decides the name, place and label, and is captured as the argument. Both
        // buttons have a left pivot, so the plus button starts at right - 56 in order to end at
        // right.
        Button& b = MenuStyle::AddButton(ui, card,
                                         {.name = operation + (direction < 0 ? "(-1)" : "(1)"),
                                          .anchor = Anchor::TopLeft,
                                          .offset = {direction < 0 ? left : right - kStep, y},
                                          .size = {kStep, kHeight},
                                          .pivot = Pivot::Left,
                                          .label = direction < 0 ? "-" : "+",
                                          .fontSize = 32,
                                          .onClick = [p, stepBy, direction] { (p->*stepBy)(direction); }});
        // The different shifts keep the three parts touching as they grow. At 125 % minus spans x
        // + 358 to x + 422 and plus x + 544 to x + 608; at 150 % they span x + 328 to x + 400 and
        // x + 536 to x + 608.
        if (direction < 0)
            grows(b, 78, {8, 8}, 48, {16, 16});
        else
            grows(b, 84, {8, 8}, 76, {16, 16});
        return b;
    };
    Button& down = addStep(-1);
    addStep(1);
    Text& value = ui.AddText(card, {.name = state,
                                    .anchor = Anchor::TopLeft,
                                    .offset = {left + kStep, y},
                                    .size = {kValueWidth - 2 * kStep, kHeight},
                                    .pivot = Pivot::Left,
                                    .fontSize = 26,
                                    .color = MenuStyle::kInk});
    // Fills the gap between the grown buttons: 124 - 2 = 122 units from x + 422 at 125 %, and 124
    // + 12 = 136 units from x + 400 at 150 %.
    grows(value, 86, {-2, 8}, 64, {12, 16});
    page.txtState[size_t(o)] = &value;
    return down;
}

}  // namespace

// Works in a fixed order: backdrop and camera, the MainMenu component, the canvas with its panels,
// then the pointers that connect the two. Buttons reach the menu through their callbacks, and the
// menu is given its widgets through the fields set at the end, so a widget that MainMenu should
// change needs a line there. Under the canvas root the shade comes first, to lie behind the
// column, and the modal panels come last, to lie over the rest.
void BuildMainMenuScene(Scene& scene) {
    // Adds the main camera too, so this scene must not add one of its own.
    MenuStyle::Backdrop(scene, BackdropPlanet{});
    MainMenu& menu = scene.CreateObject("MainMenu").AddComponent<MainMenu>();
    // Made before the buttons so that their callbacks can capture it. They copy this pointer and
    // run after this function is done, so the component has to live as long as the buttons can be
    // clicked.
    MainMenu* m = &menu;

    UiBuilder ui(scene);
    Canvas& canvas = ui.MakeCanvas("Canvas");
    canvas.sceneObject().AddComponent<CanvasTextSize>();
    Transform& root = canvas.transform();
    // A dark band behind the column keeps the text readable over any part of the planet.
    ui.AddImage(root, {.name = "ColumnShade",
                       .anchor = Anchor::StretchLeft,
                       .size = {620, 0},
                       .color = Vec4(0.0f, 0.01f, 0.04f, 0.55f),
                       .raycastTarget = false});

    // Grown, the title and the tagline move up and take more room, above the settings card.
    Text& title = ui.AddText(root, {.name = "Title",
                                    .anchor = Anchor::TopLeft,
                                    .offset = {kColumnX - 4, -58},
                                    .size = {900, 110},
                                    .text = "<b>SPACE GAZE</b>",
                                    .fontSize = 92,
                                    .color = MenuStyle::kTitle,
                                    .align = TextAnchor::MiddleLeft});
    // The changes add to the values above: the offset goes from -58 to 38 and the height from 110
    // to 220, so part of the extra height is won above the old place.
    MenuStyle::GrowsWithText(title, {0, 96}, {260, 110});
    Text& tagline = ui.AddText(root, {.name = "Tagline",
                                      .anchor = Anchor::TopLeft,
                                      .offset = {kColumnX, -166},
                                      .size = {900, 44},
                                      .text = "Tour the solar system. Defend it in VR.",
                                      .fontSize = 28,
                                      .color = MenuStyle::kMutedInk,
                                      .align = TextAnchor::MiddleLeft});
    // The offset goes from -166 to -184 to stay under the grown title, which reaches down to 38 -
    // 220 = -182.
    MenuStyle::GrowsWithText(tagline, {0, -18}, {300, 12});

    // ---- Main panel ----
    SceneObject& pnlMenu = ui.AddPanel(root, {.name = "pnlMenu",
                                              .anchor = Anchor::Left,
                                              .offset = {kColumnX, -40},
                                              .size = {440, 300},
                                              .color = Vec4(0.0f)});
    // StretchTop with a width of 0 gives each button below the panel's full 440 units. Each offset
    // is the previous one plus the previous height and a gap of 22: 88 + 22 = 110, then 110 + 72 +
    // 22 = 204.
    Transform& column = pnlMenu.transform();
    Button& newGame = MenuStyle::AddButton(ui, column,
                                           {.name = "NewGameOnClick",
                                            .anchor = Anchor::StretchTop,
                                            .size = {0, 88},
                                            .label = "NEW GAME",
                                            .fontSize = 40,
                                            .onClick = [m] { m->NewGameOnClick(); }},
                                           ButtonLook::Primary);
    // The name spells out the call with its argument, because the BACK button of the settings card
    // makes the same call with false.
    MenuStyle::AddButton(ui, column,
                         {.name = "ShowSettingsOnClick(true)",
                          .anchor = Anchor::StretchTop,
                          .offset = {0, -110},
                          .size = {0, 72},
                          .label = "SETTINGS",
                          .fontSize = 32,
                          .onClick = [m] { m->ShowSettingsOnClick(true); }});
    MenuStyle::AddButton(ui, column,
                         {.name = "ExitGame",
                          .anchor = Anchor::StretchTop,
                          .offset = {0, -204},
                          .size = {0, 72},
                          .label = "EXIT",
                          .fontSize = 32,
                          .onClick = [m] { m->ExitGame(); }});
    // Each panel has its own SelectOnEnable with a button of that panel, so the target has to be
    // made before this line.
    pnlMenu.AddComponent<SelectOnEnable>().firstSelected = &newGame;

    // ---- Links along the bottom ----
    Button& privacy = MenuStyle::AddButton(ui, root,
                                           {.name = "PrivacyPolicyOnClick",
                                            .anchor = Anchor::BottomLeft,
                                            .offset = {kColumnX - 12, 34},
                                            .size = {240, 56},
                                            .label = "Privacy policy",
                                            .fontSize = 24,
                                            .onClick = [m] { m->PrivacyPolicyOnClick(); }},
                                           ButtonLook::Plain);
    MenuStyle::GrowsWithText(privacy, {0, 0}, {240, 16});
    // Holds the rate button at its left end and the three social buttons at its right: 236 + 3 *
    // 72 + 2 * 20 = 492 of the 560 units, which leaves 68 between the two groups.
    Transform& links =
        ui.AddRect(root,
                   {.name = "Links", .anchor = Anchor::BottomRight, .offset = {-48, 36}, .size = {560, 72}})
            .transform();
    Button& rate = MenuStyle::AddButton(ui, links,
                                        {.name = "RateOnClick",
                                         .anchor = Anchor::Left,
                                         .size = {236, 72},
                                         .label = "RATE US",
                                         .fontSize = 30,
                                         .onClick = [m] { m->RateOnClick(); }},
                                        ButtonLook::Gold);
    struct Social {
        const char* name;
        const char* letter;
        Vec4 color;
        // Called on the menu through m, so one loop body can make all three buttons.
        void (MainMenu::*op)();
    };
    // Left to right: Facebook, Twitter, Instagram, packed against the right edge.
    const Social socials[] = {
        {"InstagramOnClick", "ig", Vec4(0.78f, 0.22f, 0.5f, 1.0f), &MainMenu::InstagramOnClick},
        {"TwitterOnClick", "t", Vec4(0.1f, 0.58f, 0.9f, 1.0f), &MainMenu::TwitterOnClick},
        {"FacebookOnClick", "f", Vec4(0.23f, 0.35f, 0.62f, 1.0f), &MainMenu::FacebookOnClick},
    };
    // The offset of the next button from the right end of the strip: 0, -92, -184. The table is
    // therefore placed from right to left, Instagram first. The step of 92 is the button's 72 plus
    // a gap of 20.
    float x = 0.0f;
    for (const Social& s : socials) {
        // Copied out because the callback outlives both the loop variable and the table.
        auto op = s.op;
        // AddButton sets the face colour from the look, so a colour given in this description
        // would be overwritten; the button's own colour has to be put on afterwards.
        Button& b = MenuStyle::AddButton(ui, links,
                                         {.name = s.name,
                                          .anchor = Anchor::Right,
                                          .offset = {x, 0},
                                          .size = {72, 72},
                                          .label = s.letter,
                                          .fontSize = 38,
                                          .onClick = [m, op] { (m->*op)(); }},
                                         ButtonLook::Primary);
        // The face is the button's own Image, made with it.
        if (Image* face = b.sceneObject().GetComponent<Image>()) face->SetColor(s.color);
        // Each button grows from 72 to 96, so the spacing has to grow by the same 24. x / 92 is 0,
        // -1 and -2, the shifts are 0, -24 and -48, and the offsets become 0, -116 and -232, still
        // with 20 between buttons.
        MenuStyle::GrowsWithText(b, {x / 92.0f * 24.0f, 0}, {24, 24});
        x -= 92.0f;
    }

    // ---- Settings panel, in the column's place ----
    // Under the tagline, and narrow enough to clear the rate button in the corner.
    SceneObject& settings = MenuStyle::AddCard(
        ui, root,
        {.name = "pnlSettings", .anchor = Anchor::TopLeft, .offset = {kColumnX, -226}, .size = {560, 400}});
    // AddCard starts from a plain image, so the Panel component is added by hand.
    settings.AddComponent<Panel>();
    Transform& st = settings.transform();
    // StretchTop makes the width relative to the card: 560 - 80 = 480. With the pivot at the left,
    // the offset of 40 is the left margin and another 40 remain on the right.
    Text& settingsTitle = ui.AddText(st, {.name = "SettingsTitle",
                                          .anchor = Anchor::StretchTop,
                                          .offset = {40, -18},
                                          .size = {-80, 60},
                                          .pivot = Pivot::TopLeft,
                                          .text = "<b>SETTINGS</b>",
                                          .fontSize = 40,
                                          .color = MenuStyle::kTitle,
                                          .align = TextAnchor::MiddleLeft});
    // Grown, the card keeps its size: the title and the buttons take its margins.
    MenuStyle::GrowsWithText(settingsTitle, {0, 20}, {0, 40});
    // The three rows are 76 apart: 64 of height and 12 of gap.
    const SettingRowRefs vrMode = AddSettingRow(
        ui, st,
        {-112, "VR mode", "lblVrMode", "VrModeOnClick", "txtVrModeState", [m] { m->VrModeOnClick(); }});
    // The caption of this row goes to MainMenu as well, as txtController, so unlike the other two
    // captions it can be changed later.
    const SettingRowRefs controller = AddSettingRow(ui, st,
                                                    {-188, "Controller", "txtController", "ControllerOnClick",
                                                     "txtControllerState", [m] { m->ControllerOnClick(); }});
    const SettingRowRefs difficulty = AddSettingRow(ui, st,
                                                    {-264, "Difficulty", "lblDifficulty", "DifficultyOnClick",
                                                     "txtDifficultyState", [m] { m->DifficultyOnClick(); }});
    // BACK and MORE mirror each other about the card's middle: 268 between their centres less a
    // width of 236 leaves a gap of 32. Grown, they go down by 24, as the rows above them have come
    // down by 20.
    MenuStyle::GrowsWithText(MenuStyle::AddButton(ui, st,
                                                  {.name = "ShowSettingsOnClick(false)",
                                                   .anchor = Anchor::Bottom,
                                                   .offset = {-134, 26},
                                                   .size = {236, 64},
                                                   .label = "BACK",
                                                   .fontSize = 30,
                                                   .onClick = [m] { m->ShowSettingsOnClick(false); }}),
                             {0, -24}, {0, 16});
    MenuStyle::GrowsWithText(MenuStyle::AddButton(ui, st,
                                                  {.name = "ShowMoreSettingsOnClick(true)",
                                                   .anchor = Anchor::Bottom,
                                                   .offset = {134, 26},
                                                   .size = {236, 64},
                                                   .label = "MORE",
                                                   .fontSize = 30,
                                                   .onClick = [m] { m->ShowMoreSettingsOnClick(true); }}),
                             {0, -24}, {0, 16});
    settings.AddComponent<SelectOnEnable>().firstSelected = &vrMode.button;

    // ---- The second page: comfort and access, two columns of options ----
    // Over everything, as the message box is: it needs the whole screen's height.
    const MenuStyle::Modal moreModal = MenuStyle::AddModal(ui, root, "pnlMoreSettings", {1112, 600});
    SceneObject& more = moreModal.panel;
    // Needed before the rows are made: AddOptionRow stores the value texts in it, and the row
    // buttons call it.
    MoreSettings& page = more.AddComponent<MoreSettings>();
    // Makes the card 1280 by 720 at both steps. The height is needed at 125 % already, where the
    // last row's middle is at -432 - 131 = -563 and its caption reaches down to -604, past the
    // normal 600.
    MenuStyle::GrowsWithTextBySize(moreModal.card, {{0, 0}, {168, 120}},
                                   {{0, 0}, {168, 120}});  // the whole screen
    Transform& mt = moreModal.card.transform();
    Text& moreTitle = ui.AddText(mt, {.name = "MoreSettingsTitle",
                                      .anchor = Anchor::StretchTop,
                                      .offset = {40, -18},
                                      .size = {-80, 60},
                                      .pivot = Pivot::TopLeft,
                                      .text = "<b>COMFORT AND ACCESS</b>",
                                      .fontSize = 36,
                                      .color = MenuStyle::kTitle,
                                      .align = TextAnchor::MiddleLeft});
    // The empty first change leaves the title alone at 125 %. At 150 % it rises by 8 and gets 8
    // taller, so its lower edge stays where it was.
    MenuStyle::GrowsWithTextBySize(moreTitle, {}, {{0, 8}, {0, 8}});
    // The place in the table is the place on the card: column first, then row. Ranges pass a null
    // step and give stepBy; choices leave stepBy out, which makes it null. The loops below repeat
    // the sizes 2 and 6, so a new row means changing the array, the loop limit and the room on the
    // card.
    const OptionRow columns[2][6] = {
        {{Option::musicVolume, "Music", "MusicVolume", nullptr, &MoreSettings::MusicVolumeOnClick},
         {Option::effectsVolume, "Effects", "EffectsVolume", nullptr, &MoreSettings::EffectsVolumeOnClick},
         {Option::voiceVolume, "Voice", "VoiceVolume", nullptr, &MoreSettings::VoiceVolumeOnClick},
         {Option::voiceDucking, "Voice over music", "VoiceDucking", &MoreSettings::VoiceDuckingOnClick},
         {Option::subtitles, "Subtitles", "Subtitles", &MoreSettings::SubtitlesOnClick},
         {Option::subtitleSize, "Subtitle size", "SubtitleSize", &MoreSettings::SubtitleSizeOnClick}},
        {{Option::textSize, "Text size", "TextSize", &MoreSettings::TextSizeOnClick},
         {Option::comfortVignette, "Comfort vignette", "ComfortVignette",
          &MoreSettings::ComfortVignetteOnClick},
         {Option::snapTurn, "Snap turn", "SnapTurn", &MoreSettings::SnapTurnOnClick},
         {Option::colourSafePalette, "Colours", "Palette", &MoreSettings::PaletteOnClick},
         {Option::holdStill, "Hold still", "HoldStill", &MoreSettings::HoldStillOnClick},
         {Option::dwellTime, "Gaze dwell", "DwellTime", nullptr, &MoreSettings::DwellTimeOnClick}},
    };
    // Set on the first pass, for column 0, row 0. That is Music, a range, so the page's focus
    // starts on its minus button.
    Button* firstOption = nullptr;
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 6; ++r) {
            Button& b = AddOptionRow(ui, mt, page, c, r, columns[c][r]);
            if (!firstOption) firstOption = &b;
        }
    // Grown, the offset of 26 becomes 642 at 125 % and 638 at 150 %, counted from the bottom of a
    // card 720 high, which puts the button level with the title. The bottom must be free by then:
    // at 150 % the last row's middle is at -432 - 223 = -655.
    MenuStyle::GrowsWithTextBySize(
        MenuStyle::AddButton(ui, mt,
                             {.name = "ShowMoreSettingsOnClick(false)",
                              .anchor = Anchor::Bottom,
                              .offset = {0, 26},
                              .size = {260, 64},
                              .label = "BACK",
                              .fontSize = 30,
                              .onClick = [m] { m->ShowMoreSettingsOnClick(false); }}),
        {{480, 616}, {0, 0}}, {{480, 612}, {0, 8}});
    more.AddComponent<SelectOnEnable>().firstSelected = firstOption;

    // ---- Message box ----
    const MenuStyle::Modal messageBox = MenuStyle::AddModal(ui, root, "messageBox", {560, 300});
    MenuStyle::GrowsWithText(messageBox.card, {0, 0}, {480, 160});  // grown, the text keeps its room
    Transform& mc = messageBox.card.transform();
    // Fill with a size of {-80, -140} leaves 480 by 160 of the 560 by 300 card. The shift of 40
    // splits the spare height into 30 above and 110 below, where the OK button goes. The text is
    // empty until something is written through menu.txtMessage.
    Text& message = ui.AddText(mc, {.name = "txtMessage",
                                    .anchor = Anchor::Fill,
                                    .offset = {0, 40},
                                    .size = {-80, -140},
                                    .fontSize = 30,
                                    .color = MenuStyle::kInk});
    Button& ok = MenuStyle::AddButton(ui, mc,
                                      {.name = "HideMessage",
                                       .anchor = Anchor::Bottom,
                                       .offset = {0, 30},
                                       .size = {220, 64},
                                       .label = "OK",
                                       .fontSize = 30,
                                       .onClick = [m] { m->HideMessage(); }},
                                      ButtonLook::Primary);
    // The height goes from 64 to 80, so the button takes up 30 + 80 = 110, all of the room under
    // the text.
    MenuStyle::GrowsWithText(ok, {0, 0}, {0, 16});
    messageBox.panel.AddComponent<SelectOnEnable>().firstSelected = &ok;

    // ---- Rate prompt ----
    const MenuStyle::Modal messageRate = MenuStyle::AddModal(ui, root, "messageRate", {760, 440});
    // Grown, the card widens so the body keeps to three lines, and its buttons widen with it.
    MenuStyle::GrowsWithText(messageRate.card, {0, 0}, {480, 160});
    Transform& rc = messageRate.card.transform();
    // i - 2 centres the row of five: the offsets are -88, -44, 0, 44 and 88, with 14 between discs
    // 30 wide.
    for (int i = 0; i < 5; ++i)
        MenuStyle::AddDisc(ui, rc,
                           {.name = "RateStar",
                            .anchor = Anchor::Top,
                            .offset = {float(i - 2) * 44.0f, -30},
                            .size = {30, 30},
                            .color = Vec4(0.96f, 0.74f, 0.22f, 1.0f)});
    // Has no text of its own here; MainMenu gets it as txtRateTitle.
    Text& rateTitle = ui.AddText(rc, {.name = "txtRateTitle",
                                      .anchor = Anchor::StretchTop,
                                      .offset = {0, -70},
                                      .size = {-80, 64},
                                      .fontSize = 46,
                                      .color = MenuStyle::kTitle});
    MenuStyle::GrowsWithText(rateTitle, {0, 0}, {0, 32});
    Text& rateBody = ui.AddText(
        rc, {.name = "RateBody",
             .anchor = Anchor::StretchTop,
             .offset = {0, -140},
             .size = {-120, 96},
             .text = "Enjoying the trip? A quick rating helps us bring more of the universe to your viewer.",
             .fontSize = 28,
             .color = MenuStyle::kMutedInk});
    // The grown title ends at -70 - 96 = -166 and the body starts at -140 - 32 = -172, which keeps
    // the 6 units they have between them at normal size.
    MenuStyle::GrowsWithText(rateBody, {0, -32}, {0, 120});
    Button& yes = MenuStyle::AddButton(ui, rc,
                                       {.name = "RateMessageYes",
                                        .anchor = Anchor::Bottom,
                                        .offset = {0, 118},
                                        .size = {360, 72},
                                        .label = "RATE NOW",
                                        .fontSize = 32,
                                        .onClick = [m] { m->RateMessageYes(); }},
                                       ButtonLook::Gold);
    // This button and the next widen by 160 and move outward by half of that. Their centres go
    // from 260 to 420 apart and their widths from 240 to 400, so the gap stays 20.
    MenuStyle::GrowsWithText(MenuStyle::AddButton(ui, rc,
                                                  {.name = "RateMessageRemindMeLater",
                                                   .anchor = Anchor::Bottom,
                                                   .offset = {-130, 30},
                                                   .size = {240, 60},
                                                   .label = "LATER",
                                                   .fontSize = 28,
                                                   .onClick = [m] { m->RateMessageRemindMeLater(); }}),
                             {-80, 0}, {160, 12});
    MenuStyle::GrowsWithText(MenuStyle::AddButton(ui, rc,
                                                  {.name = "RateMessageNo",
                                                   .anchor = Anchor::Bottom,
                                                   .offset = {130, 30},
                                                   .size = {240, 60},
                                                   .label = "NO, THANKS",
                                                   .fontSize = 28,
                                                   .onClick = [m] { m->RateMessageNo(); }}),
                             {80, 0}, {160, 12});
    messageRate.panel.AddComponent<SelectOnEnable>().firstSelected = &yes;

    // The Modal and SettingRowRefs locals hold references, so these are addresses of objects in
    // the scene, not of the locals, and stay good when this function returns. The cards are not
    // handed over, since each is a child of its panel and goes with it.
    menu.messageBox = &messageBox.panel;
    menu.txtMessage = &message;
    // The scene object and not the Button component, so the label and the focus ring under it are
    // covered too.
    menu.btnRate = &rate.sceneObject();
    menu.pnlMenu = &pnlMenu;
    menu.pnlSettings = &settings;
    menu.pnlMoreSettings = &more;
    menu.txtVrModeState = &vrMode.value;
    menu.txtController = &controller.caption;
    menu.txtControllerState = &controller.value;
    menu.txtDifficultyState = &difficulty.value;
    menu.messageRate = &messageRate.panel;
    menu.txtRateTitle = &rateTitle;
}

}  // namespace sg
