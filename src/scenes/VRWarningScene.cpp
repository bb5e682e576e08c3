// "VRWarning", the mode chooser: in VR mode a notice with a phone sliding into a viewer, in
// normal mode two experience cards; both lead to the tour, the combat or back to the menu.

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

const Vec4 kViewerBody(0.84f, 0.86f, 0.9f, 1.0f);
const Vec4 kViewerShadow(0.62f, 0.65f, 0.72f, 1.0f);
const Vec4 kLens(0.07f, 0.09f, 0.14f, 1.0f);
const Vec4 kLensGlint(0.2f, 0.27f, 0.4f, 1.0f);
const Vec4 kStrap(0.25f, 0.27f, 0.33f, 1.0f);
const Vec4 kPhone(0.03f, 0.03f, 0.04f, 1.0f);
const Vec4 kPhoneScreen(0.05f, 0.1f, 0.24f, 1.0f);

// A pill: a rectangle with round ends.
void Pill(UiBuilder& ui, const char* name, Transform& parent, const UiRect& r, const Vec4& color) {
    RectTransform& holder = ui.MakeRect(name, parent, r);
    Transform& t = holder.transform();
    const float h = r.size.y;
    ui.MakeImage("Middle", t, {{0, 0}, {1, 1}, {0, 0}, {-h, 0}}, color).SetRaycastTarget(false);
    MenuStyle::MakeDisc(ui, "End", t, {{0, 0.5f}, {0, 0.5f}, {0, 0}, {h, h}, {0, 0.5f}}, color);
    MenuStyle::MakeDisc(ui, "End", t, {{1, 0.5f}, {1, 0.5f}, {0, 0}, {h, h}, {1, 0.5f}}, color);
}

// One eye's half of the phone's screen: the same little planet in each, as the game shows it.
void EyeHalf(UiBuilder& ui, Transform& phone, float anchorX) {
    RectTransform& half = ui.MakeRect("Eye", phone, {{anchorX, 0}, {anchorX + 0.5f, 1}, {0, 0}, {-18, -22}});
    ui.MakeImage("Screen", half.transform(), UiRect::Fill(), kPhoneScreen).SetRaycastTarget(false);
    MenuStyle::MakeDisc(ui, "Planet", half.transform(), UiRect::Centered({0, 0}, {56, 56}),
                        Vec4(0.3f, 0.55f, 0.95f, 1.0f));
}

// A phone viewer from the wearer's side, and the phone above it that slides down into its
// slot. The phone is drawn before the viewer, so it disappears behind it as it goes in.
RectTransform& ViewerPicture(UiBuilder& ui, Transform& parent) {
    RectTransform& pic =
        ui.MakeRect("ViewerPicture", parent, {{0, 0.5f}, {0, 0.5f}, {70, -20}, {440, 420}, {0, 0.5f}});
    Transform& t = pic.transform();
    RectTransform& phone =
        ui.MakeRect("imageMobile", t, {{0.5f, 0}, {0.5f, 0}, {0, 300}, {300, 150}, {0.5f, 0}});
    ui.MakeImage("PhoneBody", phone.transform(), UiRect::Fill(), kPhone).SetRaycastTarget(false);
    EyeHalf(ui, phone.transform(), 0.0f);
    EyeHalf(ui, phone.transform(), 0.5f);
    ui.MakeImage("Strap", t, {{0, 0}, {1, 0}, {0, 100}, {0, 30}, {0.5f, 0.5f}}, kStrap)
        .SetRaycastTarget(false);
    Pill(ui, "ViewerShadow", t, {{0.5f, 0}, {0.5f, 0}, {0, 4}, {380, 200}, {0.5f, 0}}, kViewerShadow);
    Pill(ui, "ViewerBody", t, {{0.5f, 0}, {0.5f, 0}, {0, 14}, {380, 196}, {0.5f, 0}}, kViewerBody);
    for (float x : {-88.0f, 88.0f}) {
        MenuStyle::MakeDisc(ui, "Lens", t, {{0.5f, 0}, {0.5f, 0}, {x, 48}, {124, 124}, {0.5f, 0}}, kLens);
        MenuStyle::MakeDisc(ui, "LensGlint", t, {{0.5f, 0}, {0.5f, 0}, {x - 18, 122}, {30, 30}, {0.5f, 0}},
                            kLensGlint);
    }
    MenuStyle::MakeDisc(ui, "NoseGap", t, {{0.5f, 0}, {0.5f, 0}, {0, -10}, {84, 84}, {0.5f, 0}},
                        Vec4(0.01f, 0.015f, 0.04f, 1.0f));
    return phone;
}

// A little picture before a card's title: a sun with a planet, or a gun sight.
void CardIcon(UiBuilder& ui, Transform& card, bool combat) {
    RectTransform& icon = ui.MakeRect("CardIcon", card, {{0, 1}, {0, 1}, {50, -40}, {60, 60}, {0.5f, 1}});
    Transform& t = icon.transform();
    if (!combat) {
        MenuStyle::MakeDisc(ui, "Sun", t, UiRect::Centered({-6, 0}, {44, 44}), Vec4(1.0f, 0.78f, 0.3f, 1.0f));
        MenuStyle::MakeDisc(ui, "Planet", t, UiRect::Centered({22, 18}, {16, 16}),
                            Vec4(0.35f, 0.6f, 1.0f, 1.0f));
        return;
    }
    const Vec4 red(1.0f, 0.36f, 0.3f, 1.0f);
    MenuStyle::MakeDisc(ui, "Sight", t, UiRect::Fill(), red);
    MenuStyle::MakeDisc(ui, "SightHole", t, UiRect::Fill(6.0f), Vec4(0.07f, 0.11f, 0.22f, 1.0f));
    ui.MakeImage("SightH", t, UiRect::Centered({0, 0}, {60, 4}), red).SetRaycastTarget(false);
    ui.MakeImage("SightV", t, UiRect::Centered({0, 0}, {4, 60}), red).SetRaycastTarget(false);
}

// The three ways out of the chooser, for either panel.
struct Choices {
    Button* first = nullptr;
};

Choices ChoiceButtons(UiBuilder& ui, Transform& parent, VRWarning* w, float top, float left, float width) {
    Choices c;
    c.first = &MenuStyle::MakeButton(
        ui, "PlaySolarSystem", parent, {{0, 1}, {0, 1}, {left, top}, {width, 84}, {0, 1}}, "SOLAR SYSTEM", 36,
        [w] { w->PlaySolarSystem(); }, ButtonLook::Primary);
    MenuStyle::MakeButton(
        ui, "PlaySpaceCombat", parent, {{0, 1}, {0, 1}, {left, top - 104}, {width, 84}, {0, 1}},
        "SPACE COMBAT", 36, [w] { w->PlaySpaceCombat(); }, ButtonLook::Primary);
    MenuStyle::MakeButton(ui, "MainMenu", parent, {{0, 1}, {0, 1}, {left, top - 212}, {width, 64}, {0, 1}},
                          "BACK", 28, [w] { w->MainMenu(); });
    return c;
}

}  // namespace

void BuildVRWarningScene(Scene& scene) {
    MenuStyle::Backdrop(scene, BackdropPlanet{{100.0f, 16.0f, 140.0f}, 56.0f, PlanetLook::GasGiant, true});
    VRWarning& warning = scene.CreateObject("VRWarning").AddComponent<VRWarning>();
    VRWarning* w = &warning;

    UiBuilder ui(scene);
    Canvas& canvas = ui.MakeCanvas("Canvas");
    Transform& root = canvas.transform();
    ui.MakeImage("Shade", root, UiRect::Fill(), Vec4(0.0f, 0.01f, 0.04f, 0.45f)).SetRaycastTarget(false);

    // ---- VR mode: the viewer notice ----
    SceneObject& vr = ui.MakePanel("pnlVrMode", root, UiRect::Fill(), Vec4(0.0f));
    Transform& vt = vr.transform();
    RectTransform& phone = ViewerPicture(ui, vt);
    // Everything starts below the top 100 units, where the ad banner sits.
    SceneObject& vrText =
        ui.MakeRect("VrText", vt, {{0.5f, 1}, {0.5f, 1}, {-40, -120}, {560, 480}, {0, 1}}).sceneObject();
    Transform& tt = vrText.transform();
    ui.MakeText("VrTitle", tt, {{0, 1}, {1, 1}, {0, 0}, {0, 56}, {0.5f, 1}}, "<b>PUT ON YOUR VIEWER</b>", 46,
                MenuStyle::kTitle, TextAnchor::MiddleLeft);
    ui.MakeText("VrNotice", tt, {{0, 1}, {1, 1}, {0, -72}, {0, 110}, {0.5f, 1}},
                "Slide your phone into the viewer, screen towards the lenses. Turn your head to look around "
                "and rest your gaze on a target to act.",
                28, MenuStyle::kMutedInk, TextAnchor::UpperLeft);
    Choices vrChoices = ChoiceButtons(ui, tt, w, -200, 0, 520);
    vr.AddComponent<SelectOnEnable>().firstSelected = vrChoices.first;

    // ---- Normal mode: a plain chooser ----
    SceneObject& normal = ui.MakePanel("pnlNormalMode", root, UiRect::Fill(), Vec4(0.0f));
    Transform& nt = normal.transform();
    ui.MakeText("NormalTitle", nt, {{0.5f, 1}, {0.5f, 1}, {0, -110}, {1100, 60}, {0.5f, 1}},
                "<b>CHOOSE YOUR JOURNEY</b>", 50, MenuStyle::kTitle, TextAnchor::MiddleCenter);
    ui.MakeText("NormalNotice", nt, {{0.5f, 1}, {0.5f, 1}, {0, -178}, {1100, 40}, {0.5f, 1}},
                "Drag on the right half of the screen to look around, steer with the stick on the left.", 26,
                MenuStyle::kMutedInk, TextAnchor::MiddleCenter);
    SceneObject& cards = ui.MakeRect("Cards", nt, UiRect::Centered({0, -40}, {1000, 260})).sceneObject();
    struct Card {
        const char* name;
        const char* title;
        const char* text;
        float x;
        bool combat;
        void (VRWarning::*op)();
    };
    const Card list[] = {
        {"PlaySolarSystem", "SOLAR SYSTEM", "Tour the Sun and its planets and hear their stories.", -255,
         false, &VRWarning::PlaySolarSystem},
        {"PlaySpaceCombat", "SPACE COMBAT", "Fly through the asteroid field and take on enemy fighters.", 255,
         true, &VRWarning::PlaySpaceCombat},
    };
    Button* firstCard = nullptr;
    for (const Card& c : list) {
        auto op = c.op;
        Button& b =
            MenuStyle::MakeButton(ui, c.name, cards.transform(), UiRect::Centered({c.x, 0}, {470, 260}), "",
                                  0, [w, op] { (w->*op)(); });
        Transform& bt = b.transform();
        ui.MakeImage("CardBar", bt, {{0, 1}, {1, 1}, {0, 0}, {0, 6}, {0.5f, 1}}, MenuStyle::kAccent)
            .SetRaycastTarget(false);
        CardIcon(ui, bt, c.combat);
        ui.MakeText(std::string(c.name) + "Title", bt, {{0, 1}, {1, 1}, {44, -40}, {-128, 60}, {0.5f, 1}},
                    std::string("<b>") + c.title + "</b>", 38, MenuStyle::kTitle, TextAnchor::MiddleLeft);
        ui.MakeText(std::string(c.name) + "Text", bt, {{0, 0}, {1, 1}, {0, -50}, {-70, -130}}, c.text, 28,
                    MenuStyle::kMutedInk, TextAnchor::MiddleLeft);
        if (!firstCard) firstCard = &b;
    }
    MenuStyle::MakeButton(ui, "MainMenu", nt, {{0.5f, 0}, {0.5f, 0}, {0, 40}, {280, 64}, {0.5f, 0}}, "BACK",
                          28, [w] { w->MainMenu(); });
    normal.AddComponent<SelectOnEnable>().firstSelected = firstCard;

    warning.pnlVrMode = &vr;
    warning.pnlNormalMode = &normal;
    warning.imageMobile = &phone;
    // Down into the slot and back up every two and a half seconds.
    warning.lenght = 150.0f;
    warning.speed = 120.0f;
}

}  // namespace sg
