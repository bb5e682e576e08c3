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

const Vec4 kViewerBody(0.2f, 0.22f, 0.27f, 1.0f);
const Vec4 kViewerFront(0.29f, 0.31f, 0.37f, 1.0f);
const Vec4 kPhone(0.05f, 0.05f, 0.06f, 1.0f);
const Vec4 kPhoneScreen(0.16f, 0.42f, 0.86f, 1.0f);

// A phone-viewer seen from the front, with a slot on top that the phone slides into. The
// phone is drawn between the viewer's back and its front lip, so it disappears into the slot.
RectTransform& ViewerPicture(UiBuilder& ui, Transform& parent) {
    RectTransform& pic = ui.MakeRect("ViewerPicture", parent, {{0, 0.5f}, {0, 0.5f}, {60, -30}, {420, 360}, {0, 0.5f}});
    Transform& t = pic.transform();
    ui.MakeImage("Strap", t, {{0.5f, 0}, {0.5f, 0}, {0, 80}, {500, 28}, {0.5f, 0}}, Vec4(0.12f, 0.13f, 0.16f, 1.0f));
    ui.MakeImage("ViewerBack", t, {{0.5f, 0}, {0.5f, 0}, {0, 40}, {400, 150}, {0.5f, 0}}, kViewerBody);
    RectTransform& phone = ui.MakeRect("imageMobile", t, {{0.5f, 0}, {0.5f, 0}, {0, 250}, {330, 170}, {0.5f, 0}});
    ui.MakeImage("PhoneBody", phone.transform(), UiRect::Fill(), kPhone);
    ui.MakeImage("PhoneScreenLeft", phone.transform(), {{0, 0}, {0.5f, 1}, {10, 0}, {-14, -20}, {0, 0.5f}}, kPhoneScreen);
    ui.MakeImage("PhoneScreenRight", phone.transform(), {{0.5f, 0}, {1, 1}, {-10, 0}, {-14, -20}, {1, 0.5f}}, kPhoneScreen);
    // The viewer's front hides the phone's lower part once it is in the slot.
    Image& front = ui.MakeImage("ViewerFront", t, {{0.5f, 0}, {0.5f, 0}, {0, 0}, {440, 190}, {0.5f, 0}}, kViewerFront);
    Transform& f = front.transform();
    ui.MakeImage("LensLeft", f, {{0.28f, 0.5f}, {0.28f, 0.5f}, {0, 6}, {96, 96}}, Vec4(0.08f, 0.09f, 0.12f, 1.0f));
    ui.MakeImage("LensRight", f, {{0.72f, 0.5f}, {0.72f, 0.5f}, {0, 6}, {96, 96}}, Vec4(0.08f, 0.09f, 0.12f, 1.0f));
    ui.MakeImage("NoseGap", f, {{0.5f, 0}, {0.5f, 0}, {0, 0}, {70, 44}, {0.5f, 0}}, Vec4(0.0f, 0.01f, 0.04f, 1.0f));
    return phone;
}

// The three ways out of the chooser, for either panel.
struct Choices {
    Button* first = nullptr;
};

Choices ChoiceButtons(UiBuilder& ui, Transform& parent, VRWarning* w, float top, float left, float width) {
    Choices c;
    c.first = &MenuStyle::MakeButton(ui, "PlaySolarSystem", parent, {{0, 1}, {0, 1}, {left, top}, {width, 84}, {0, 1}},
                                     "SOLAR SYSTEM", 36, [w] { w->PlaySolarSystem(); }, ButtonLook::Primary);
    MenuStyle::MakeButton(ui, "PlaySpaceCombat", parent, {{0, 1}, {0, 1}, {left, top - 104}, {width, 84}, {0, 1}},
                          "SPACE COMBAT", 36, [w] { w->PlaySpaceCombat(); }, ButtonLook::Primary);
    MenuStyle::MakeButton(ui, "MainMenu", parent, {{0, 1}, {0, 1}, {left, top - 212}, {width, 64}, {0, 1}}, "BACK", 28,
                          [w] { w->MainMenu(); });
    return c;
}

}  // namespace

void BuildVRWarningScene(Scene& scene) {
    MenuStyle::Backdrop(scene, BackdropPlanet{{46.0f, 22.0f, 120.0f}, 40.0f, {0.86f, 0.72f, 0.48f, 1.0f}, true});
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
    SceneObject& vrText = ui.MakeRect("VrText", vt, {{0.5f, 0.5f}, {0.5f, 0.5f}, {-40, 0}, {560, 640}, {0, 0.5f}})
                              .sceneObject();
    Transform& tt = vrText.transform();
    ui.MakeText("VrTitle", tt, {{0, 1}, {1, 1}, {0, -10}, {0, 64}, {0.5f, 1}}, "<b>PUT ON YOUR VIEWER</b>", 48,
                MenuStyle::kTitle, TextAnchor::MiddleLeft);
    ui.MakeText("VrNotice", tt, {{0, 1}, {1, 1}, {0, -84}, {0, 150}, {0.5f, 1}},
                "Slide your phone into the viewer, screen towards the lenses. Turn your head to look around "
                "and rest your gaze on a target to act.",
                28, MenuStyle::kMutedInk, TextAnchor::UpperLeft);
    Choices vrChoices = ChoiceButtons(ui, tt, w, -260, 0, 520);
    vr.AddComponent<SelectOnEnable>().firstSelected = vrChoices.first;

    // ---- Normal mode: a plain chooser ----
    SceneObject& normal = ui.MakePanel("pnlNormalMode", root, UiRect::Fill(), Vec4(0.0f));
    Transform& nt = normal.transform();
    ui.MakeText("NormalTitle", nt, {{0.5f, 1}, {0.5f, 1}, {0, -70}, {1100, 70}, {0.5f, 1}}, "<b>CHOOSE YOUR JOURNEY</b>",
                52, MenuStyle::kTitle, TextAnchor::MiddleCenter);
    ui.MakeText("NormalNotice", nt, {{0.5f, 1}, {0.5f, 1}, {0, -146}, {1100, 44}, {0.5f, 1}},
                "Drag on the right half of the screen to look around, steer with the stick on the left.", 26,
                MenuStyle::kMutedInk, TextAnchor::MiddleCenter);
    SceneObject& cards = ui.MakeRect("Cards", nt, UiRect::Centered({0, -30}, {1000, 300})).sceneObject();
    struct Card {
        const char* name;
        const char* title;
        const char* text;
        float x;
        void (VRWarning::*op)();
    };
    const Card list[] = {
        {"PlaySolarSystem", "SOLAR SYSTEM", "Tour the Sun and its planets and hear their stories.", -255,
         &VRWarning::PlaySolarSystem},
        {"PlaySpaceCombat", "SPACE COMBAT", "Fly through the asteroid field and take on enemy fighters.", 255,
         &VRWarning::PlaySpaceCombat},
    };
    Button* firstCard = nullptr;
    for (const Card& c : list) {
        auto op = c.op;
        Button& b = MenuStyle::MakeButton(ui, c.name, cards.transform(), UiRect::Centered({c.x, 0}, {470, 280}), "", 0,
                                          [w, op] { (w->*op)(); });
        ui.MakeImage("CardBar", b.transform(), {{0, 1}, {1, 1}, {0, 0}, {0, 6}, {0.5f, 1}}, MenuStyle::kAccent)
            .SetRaycastTarget(false);
        ui.MakeText("CardTitle", b.transform(), {{0, 1}, {1, 1}, {0, -40}, {-60, 60}, {0.5f, 1}},
                    std::string("<b>") + c.title + "</b>", 40, MenuStyle::kTitle, TextAnchor::MiddleCenter);
        ui.MakeText("CardText", b.transform(), {{0, 0}, {1, 1}, {0, -30}, {-70, -150}}, c.text, 28, MenuStyle::kMutedInk,
                    TextAnchor::MiddleCenter);
        if (!firstCard) firstCard = &b;
    }
    MenuStyle::MakeButton(ui, "MainMenu", nt, {{0.5f, 0}, {0.5f, 0}, {0, 60}, {280, 64}, {0.5f, 0}}, "BACK", 28,
                          [w] { w->MainMenu(); });
    normal.AddComponent<SelectOnEnable>().firstSelected = firstCard;

    warning.pnlVrMode = &vr;
    warning.pnlNormalMode = &normal;
    warning.imageMobile = &phone;
    // One slide down into the slot and back up every two seconds.
    warning.lenght = 110.0f;
    warning.speed = 110.0f;
}

}  // namespace sg
