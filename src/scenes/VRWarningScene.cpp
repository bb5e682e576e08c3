// "VRWarning", the mode chooser: in VR mode a notice with a phone sliding into a viewer, in
// normal mode two experience cards; both lead to the tour, the combat or back to the menu.

#include "game/CanvasTextSize.h"
#include "game/PlayerOptions.h"
#include "menus/SelectOnEnable.h"
#include "menus/VRWarning.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/MenuStyle.h"
#include "scenes/SceneBuilders.h"

namespace sg {

namespace {

// These colours are opaque on purpose: the viewer is built from overlapping shapes, and with an
// alpha below 1 each overlap would show as a darker or lighter patch.
const Vec4 kViewerBody(0.84f, 0.86f, 0.9f, 1.0f);
const Vec4 kViewerShadow(0.62f, 0.65f, 0.72f, 1.0f);
const Vec4 kLens(0.07f, 0.09f, 0.14f, 1.0f);
const Vec4 kLensGlint(0.2f, 0.27f, 0.4f, 1.0f);
const Vec4 kStrap(0.25f, 0.27f, 0.33f, 1.0f);
const Vec4 kPhone(0.03f, 0.03f, 0.04f, 1.0f);
const Vec4 kPhoneScreen(0.05f, 0.1f, 0.24f, 1.0f);

// A pill: a rectangle with round ends, its height the ends' diameter.
void AddPill(UiBuilder& ui, Transform& parent, const UiImageDesc& d) {
    // The parent rectangle draws nothing itself. It takes the place and size from `d`, and the
    // three parts inside it take the colour; other fields of `d`, such as a sprite, have no effect
    // here.
    Transform& t =
        ui.AddRect(parent,
                   {.name = d.name, .anchor = d.anchor, .offset = d.offset, .size = d.size, .pivot = d.pivot})
            .transform();
    // On a filling rectangle the size is added to the parent's, so -h takes half a height off each
    // side. A 380 by 200 pill gets a middle 180 wide, from 100 to 280, ending at the centres of
    // the end discs. A pill must therefore be at least as wide as it is high.
    const float h = d.size.y;
    ui.AddImage(t, {.name = "Middle",
                    .anchor = Anchor::Fill,
                    .size = {-h, 0},
                    .color = d.color,
                    .raycastTarget = false});
    MenuStyle::AddDisc(ui, t, {.name = "End", .anchor = Anchor::Left, .size = {h, h}, .color = d.color});
    MenuStyle::AddDisc(ui, t, {.name = "End", .anchor = Anchor::Right, .size = {h, h}, .color = d.color});
}

// One eye's half of the phone's screen: the same little planet in each, as the game shows it.
void AddEyeHalf(UiBuilder& ui, Transform& phone, Anchor side) {
    // The negative size is a margin within the half. On the 300 by 150 phone each half is 150 by
    // 150, which leaves a screen of 132 by 128 and a dark strip of the phone's body between the
    // two eyes.
    Transform& half = ui.AddRect(phone, {.name = "Eye", .anchor = side, .size = {-18, -22}}).transform();
    ui.AddImage(half,
                {.name = "Screen", .anchor = Anchor::Fill, .color = kPhoneScreen, .raycastTarget = false});
    MenuStyle::AddDisc(ui, half,
                       {.name = "Planet", .size = {56, 56}, .color = Vec4(0.3f, 0.55f, 0.95f, 1.0f)});
}

// A phone viewer from the wearer's side, and the phone above it that slides down into its
// slot. The phone is drawn before the viewer, so it disappears behind it as it goes in.
RectTransform& AddViewerPicture(UiBuilder& ui, Transform& parent) {
    // Children are drawn in the order they are added, so the order of the calls below is the
    // stacking: phone, strap, shadow, body, lenses, glints, nose gap. Moving the phone later would
    // make it slide in front of the viewer.
    Transform& t =
        ui.AddRect(parent,
                   {.name = "ViewerPicture", .anchor = Anchor::Left, .offset = {70, -20}, .size = {440, 420}})
            .transform();
    // The phone rests with its lower edge at 300, while the top of the viewer's body is at 14 +
    // 196 = 210, so it starts 90 units clear of the slot.
    RectTransform& phone = ui.AddRect(
        t, {.name = "imageMobile", .anchor = Anchor::Bottom, .offset = {0, 300}, .size = {300, 150}});
    ui.AddImage(phone.transform(),
                {.name = "PhoneBody", .anchor = Anchor::Fill, .color = kPhone, .raycastTarget = false});
    AddEyeHalf(ui, phone.transform(), Anchor::LeftHalf);
    AddEyeHalf(ui, phone.transform(), Anchor::RightHalf);
    // The centre pivot makes the offset measure to the strap's middle line. It spans the full 440
    // units, and the 380 wide body added later covers the rest, so about 30 units show at each
    // side.
    ui.AddImage(t, {.name = "Strap",
                    .anchor = Anchor::StretchBottom,
                    .offset = {0, 100},
                    .size = {0, 30},
                    .pivot = Pivot::Center,
                    .color = kStrap,
                    .raycastTarget = false});
    // The shadow reaches down to 4 and the body to 14, so once the body is drawn over it a lip of
    // about 10 units stays visible below.
    AddPill(ui, t,
            {.name = "ViewerShadow",
             .anchor = Anchor::Bottom,
             .offset = {0, 4},
             .size = {380, 200},
             .color = kViewerShadow});
    AddPill(ui, t,
            {.name = "ViewerBody",
             .anchor = Anchor::Bottom,
             .offset = {0, 14},
             .size = {380, 196},
             .color = kViewerBody});
    // Centres at 88 either side and a diameter of 124 leave 52 units between the lenses. The glint
    // is shifted left by 18 in both rather than mirrored, as if one light fell on them.
    for (float x : {-88.0f, 88.0f}) {
        MenuStyle::AddDisc(ui, t,
                           {.name = "Lens",
                            .anchor = Anchor::Bottom,
                            .offset = {x, 48},
                            .size = {124, 124},
                            .color = kLens});
        MenuStyle::AddDisc(ui, t,
                           {.name = "LensGlint",
                            .anchor = Anchor::Bottom,
                            .offset = {x - 18, 122},
                            .size = {30, 30},
                            .color = kLensGlint});
    }
    // The notch for the nose is not cut out: it is a disc in a colour close to the dark backdrop,
    // painted over the lower edge of body and shadow. It has to come after both, and its colour
    // should follow the backdrop's if that changes.
    MenuStyle::AddDisc(ui, t,
                       {.name = "NoseGap",
                        .anchor = Anchor::Bottom,
                        .offset = {0, -10},
                        .size = {84, 84},
                        .color = Vec4(0.01f, 0.015f, 0.04f, 1.0f)});
    // The caller uses this in two ways: it is the part that moves, and its parent is the whole
    // picture, which the caller hides through it. Keep the phone a direct child of the picture.
    return phone;
}

// A little picture before a card's title: a sun with a planet, or a gun sight.
void AddCardIcon(UiBuilder& ui, Transform& card, bool combat) {
    // With the top pivot on a top-left anchor, x = 50 is the icon's centre, so it covers 20 to 80
    // from the card's left edge, and the title has to start to the right of that.
    Transform& t = ui.AddRect(card, {.name = "CardIcon",
                                     .anchor = Anchor::TopLeft,
                                     .offset = {50, -40},
                                     .size = {60, 60},
                                     .pivot = Pivot::Top})
                       .transform();
    if (!combat) {
        MenuStyle::AddDisc(
            ui, t,
            {.name = "Sun", .offset = {-6, 0}, .size = {44, 44}, .color = Vec4(1.0f, 0.78f, 0.3f, 1.0f)});
        MenuStyle::AddDisc(
            ui, t,
            {.name = "Planet", .offset = {22, 18}, .size = {16, 16}, .color = Vec4(0.35f, 0.6f, 1.0f, 1.0f)});
        return;
    }
    const Vec4 red(1.0f, 0.36f, 0.3f, 1.0f);
    MenuStyle::AddDisc(ui, t, {.name = "Sight", .anchor = Anchor::Fill, .color = red});
    // The ring is a red disc with a smaller one painted over it in a dark blue meant to pass for
    // the card, so a change of the card's colour needs one here too.
    MenuStyle::AddDisc(
        ui, t,
        {.name = "SightHole", .anchor = Anchor::Fill, .inset = 6, .color = Vec4(0.07f, 0.11f, 0.22f, 1.0f)});
    // The cross hairs come after the inner disc, which would otherwise cover them.
    ui.AddImage(t, {.name = "SightH", .size = {60, 4}, .color = red, .raycastTarget = false});
    ui.AddImage(t, {.name = "SightV", .size = {4, 60}, .color = red, .raycastTarget = false});
}

// The three ways out of the chooser, stacked from `top` down (lower by `down125` and `down150`
// at a larger text size); returns the first.
Button& AddChoiceButtons(UiBuilder& ui, Transform& parent, VRWarning* w, float top, float width,
                         float down125, float down150) {
    // From `top` the rows start at 0, -104 and -212. With top = -200 the last one ends at -476,
    // just inside the 480 high text block. The handlers copy the pointer `w`, as they run long
    // after this function has returned, so the VRWarning must live as long as the buttons.
    Button& first = MenuStyle::AddButton(ui, parent,
                                         {.name = "PlaySolarSystem",
                                          .anchor = Anchor::TopLeft,
                                          .offset = {0, top},
                                          .size = {width, 84},
                                          .label = "SOLAR SYSTEM",
                                          .fontSize = 36,
                                          .onClick = [w] { w->PlaySolarSystem(); }},
                                         ButtonLook::Primary);
    // A change is an offset and then a size to add. y points up, so moving down is negative: with
    // 24 and 64 the first button goes from -200 to -224 and -264.
    const GrowWithText::Change lower125{{0, -down125}, {0, 0}}, lower150{{0, -down150}, {0, 0}};
    MenuStyle::GrowsWithTextBySize(first, lower125, lower150);
    Button& combat = MenuStyle::AddButton(ui, parent,
                                          {.name = "PlaySpaceCombat",
                                           .anchor = Anchor::TopLeft,
                                           .offset = {0, top - 104},
                                           .size = {width, 84},
                                           .label = "SPACE COMBAT",
                                           .fontSize = 36,
                                           .onClick = [w] { w->PlaySpaceCombat(); }},
                                          ButtonLook::Primary);
    MenuStyle::GrowsWithTextBySize(combat, lower125, lower150);
    Button& back = MenuStyle::AddButton(ui, parent,
                                        {.name = "MainMenu",
                                         .anchor = Anchor::TopLeft,
                                         .offset = {0, top - 212},
                                         .size = {width, 64},
                                         .label = "BACK",
                                         .fontSize = 28,
                                         .onClick = [w] { w->MainMenu(); }});
    // The larger step also makes this lower button 4 units taller, 68 instead of 64.
    MenuStyle::GrowsWithTextBySize(back, lower125, {{0, -down150}, {0, 4}});
    return first;
}

}  // namespace

// Both panels are built whatever the mode; nothing here chooses between them. They are handed to
// VRWarning at the end, together with the phone.
void BuildVRWarningScene(Scene& scene) {
    MenuStyle::Backdrop(scene, BackdropPlanet{{100.0f, 16.0f, 140.0f}, 56.0f, PlanetLook::GasGiant, true});
    // Made before the user interface because the button handlers below capture it; its own
    // references are filled in last, once the panels exist.
    VRWarning& warning = scene.CreateObject("VRWarning").AddComponent<VRWarning>();
    VRWarning* w = &warning;

    UiBuilder ui(scene);
    Canvas& canvas = ui.MakeCanvas("Canvas");
    canvas.sceneObject().AddComponent<CanvasTextSize>();
    Transform& root = canvas.transform();
    // Added first, so it dims the backdrop but lies beneath both panels.
    ui.AddImage(root, {.name = "Shade",
                       .anchor = Anchor::Fill,
                       .color = Vec4(0.0f, 0.01f, 0.04f, 0.45f),
                       .raycastTarget = false});

    // ---- VR mode: the viewer notice ----
    SceneObject& vr = ui.AddPanel(root, {.name = "pnlVrMode", .anchor = Anchor::Fill, .color = Vec4(0.0f)});
    Transform& vt = vr.transform();
    RectTransform& phone = AddViewerPicture(ui, vt);
    // Larger text takes the picture's side of the screen too: the words say what it shows. The
    // size is chosen in the main menu, so it holds while the chooser is up.
    const bool grown = PlayerOptions::Get(PlayerOptions::Option::textSize) > 100;
    // Hidden, not left out, so `phone` stays a valid object to hand to VRWarning below.
    if (grown) phone.transform().parent()->sceneObject().SetActive(false);
    // Everything starts below the top 100 units, where the ad banner sits.
    Transform& tt = ui.AddRect(vt, {.name = "VrText",
                                    .anchor = Anchor::Top,
                                    .offset = {-40, -120},
                                    .size = {560, 480},
                                    .pivot = Pivot::TopLeft})
                        .transform();
    // The block's left edge is 40 left of the screen's centre. Grown, it moves to 560 left of it
    // and doubles to 1120 wide, which centres it over the space the picture gave up.
    MenuStyle::GrowsWithTextBySize(tt.sceneObject(), {{-520, 0}, {560, 0}}, {{-520, 0}, {560, 0}});
    Text& vrTitle = ui.AddText(tt, {.name = "VrTitle",
                                    .anchor = Anchor::StretchTop,
                                    .size = {0, 56},
                                    .text = "<b>PUT ON YOUR VIEWER</b>",
                                    .fontSize = 46,
                                    .color = MenuStyle::kTitle,
                                    .align = TextAnchor::MiddleLeft});
    MenuStyle::GrowsWithText(vrTitle, {0, 0}, {0, 48});
    Text& vrNotice = ui.AddText(
        tt, {.name = "VrNotice",
             .anchor = Anchor::StretchTop,
             .offset = {0, -72},
             .size = {0, 110},
             .text = "Slide your phone into the viewer, screen towards the lenses. Turn your head to look "
                     "around and rest your gaze on a target to act.",
             .fontSize = 28,
             .color = MenuStyle::kMutedInk,
             .align = TextAnchor::UpperLeft});
    // These steps go with the 24 and 64 given to the buttons below. The notice ends at -182, -206
    // or -246 and the first button starts at -200, -224 or -264, a gap of 18 each time, so change
    // them together.
    MenuStyle::GrowsWithTextBySize(vrNotice, {{0, -12}, {0, 12}}, {{0, -24}, {0, 40}});
    vr.AddComponent<SelectOnEnable>().firstSelected = &AddChoiceButtons(ui, tt, w, -200, 520, 24, 64);

    // ---- Normal mode: a plain chooser ----
    SceneObject& normal =
        ui.AddPanel(root, {.name = "pnlNormalMode", .anchor = Anchor::Fill, .color = Vec4(0.0f)});
    Transform& nt = normal.transform();
    // Grown, the title and the notice take more room, the cards widen and go lower.
    Text& normalTitle = ui.AddText(nt, {.name = "NormalTitle",
                                        .anchor = Anchor::Top,
                                        .offset = {0, -110},
                                        .size = {1100, 60},
                                        .text = "<b>CHOOSE YOUR JOURNEY</b>",
                                        .fontSize = 50,
                                        .color = MenuStyle::kTitle});
    MenuStyle::GrowsWithText(normalTitle, {0, 12}, {0, 60});
    Text& normalNotice = ui.AddText(
        nt, {.name = "NormalNotice",
             .anchor = Anchor::Top,
             .offset = {0, -178},
             .size = {1100, 40},
             .text = "Drag on the right half of the screen to look around, steer with the stick on the left.",
             .fontSize = 26,
             .color = MenuStyle::kMutedInk});
    MenuStyle::GrowsWithTextBySize(normalNotice, {{0, -12}, {100, 36}}, {{0, -24}, {100, 52}});
    RectTransform& cardsRect = ui.AddRect(nt, {.name = "Cards", .offset = {0, -40}, .size = {1000, 260}});
    MenuStyle::GrowsWithTextBySize(cardsRect.sceneObject(), {{0, -14}, {0, 0}}, {{0, -49}, {0, 0}});
    Transform& cards = cardsRect.transform();
    // What differs between the two cards: `x` is the centre's offset from the middle, `combat`
    // picks the icon, and `op` is the method called on the VRWarning.
    struct Card {
        const char* name;
        const char* title;
        const char* text;
        float x;
        bool combat;
        void (VRWarning::*op)();
    };
    // The order matters, as the first entry becomes the selected card. At 470 wide and 255 off the
    // middle, the cards lie 40 apart and fit the 1000 wide row.
    const Card list[] = {
        {"PlaySolarSystem", "SOLAR SYSTEM", "Tour the Sun and its planets and hear their stories.", -255,
         false, &VRWarning::PlaySolarSystem},
        {"PlaySpaceCombat", "SPACE COMBAT", "Fly through the asteroid field and take on enemy fighters.", 255,
         true, &VRWarning::PlaySpaceCombat},
    };
    Button* firstCard = nullptr;
    for (const Card& c : list) {
        // Copied so that the handler holds its own value: `list` and `c` are gone by the time a
        // card is clicked.
        auto op = c.op;
        Button& b = MenuStyle::AddButton(
            ui, cards,
            {.name = c.name, .offset = {c.x, 0}, .size = {470, 260}, .onClick = [w, op] { (w->*op)(); }});
        // The sign that points away from the middle, so one pair of steps serves both cards. At
        // the larger step a card is 600 wide at 310, its inner edge 10 from the middle; without
        // the shift the two would overlap.
        const float out = c.x < 0.0f ? -1.0f : 1.0f;
        MenuStyle::GrowsWithTextBySize(b, {{35 * out, 0}, {90, 15}}, {{55 * out, 0}, {130, 30}});
        Transform& bt = b.transform();
        ui.AddImage(bt, {.name = "CardBar",
                         .anchor = Anchor::StretchTop,
                         .size = {0, 6},
                         .color = MenuStyle::kAccent,
                         .raycastTarget = false});
        AddCardIcon(ui, bt, c.combat);
        // On a 470 wide card this spans 108 to 450 from the left, which clears the icon and leaves
        // 20 at the right.
        Text& title = ui.AddText(bt, {.name = std::string(c.name) + "Title",
                                      .anchor = Anchor::StretchTop,
                                      .offset = {44, -40},
                                      .size = {-128, 60},
                                      .text = std::string("<b>") + c.title + "</b>",
                                      .fontSize = 38,
                                      .color = MenuStyle::kTitle,
                                      .align = TextAnchor::MiddleLeft});
        MenuStyle::GrowsWithTextBySize(title, {{0, 0}, {14, 0}}, {{0, 0}, {28, 8}});
        // It fills the card less a margin, so it widens with the card and needs no steps of its
        // own: 400 by 130 at first, 530 by 160 on the largest card. The downward offset keeps it
        // below the title.
        ui.AddText(bt, {.name = std::string(c.name) + "Text",
                        .anchor = Anchor::Fill,
                        .offset = {0, -50},
                        .size = {-70, -130},
                        .text = c.text,
                        .fontSize = 28,
                        .color = MenuStyle::kMutedInk,
                        .align = TextAnchor::MiddleLeft});
        if (!firstCard) firstCard = &b;
    }
    Button& back = MenuStyle::AddButton(ui, nt,
                                        {.name = "MainMenu",
                                         .anchor = Anchor::Bottom,
                                         .offset = {0, 40},
                                         .size = {280, 64},
                                         .label = "BACK",
                                         .fontSize = 28,
                                         .onClick = [w] { w->MainMenu(); }});
    MenuStyle::GrowsWithText(back, {0, 0}, {0, 8});
    // Each panel names its own first button, since the two are switched on separately. `firstCard`
    // is never null here, because the list has entries.
    normal.AddComponent<SelectOnEnable>().firstSelected = firstCard;

    warning.pnlVrMode = &vr;
    warning.pnlNormalMode = &normal;
    warning.imageMobile = &phone;
    // Down into the slot and back up every two and a half seconds.
    warning.lenght = 150.0f;
    // 150 units down and 150 back at 120 units a second is 300 / 120 = 2.5 seconds; changing
    // either number alone changes that time.
    warning.speed = 120.0f;
}

}  // namespace sg
