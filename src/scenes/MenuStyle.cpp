/*
 * Gives the menus a common look by wrapping UiBuilder's plain images and buttons, and makes the
 * planet behind them. AddCard and AddButton draw their frames with AddOutline, AddModal puts a
 * card on a shade that covers its parent, and MakeButton is AddButton with the rectangle set
 * afterwards. Backdrop adds the scene's camera and a planet whose texture is computed pixel by
 * pixel from layered noise. The helpers keep no state between calls; callers get references to
 * what was added to the scene.
 */
#include "scenes/MenuStyle.h"

#include <cmath>

#include "menus/BackdropSpin.h"
#include "menus/ButtonFocusFrame.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "scenes/MainCamera.h"

namespace sg {

const Vec4 MenuStyle::kInk(0.93f, 0.95f, 1.0f, 1.0f);
const Vec4 MenuStyle::kMutedInk(0.66f, 0.74f, 0.9f, 1.0f);
const Vec4 MenuStyle::kAccent(0.38f, 0.72f, 1.0f, 1.0f);
const Vec4 MenuStyle::kTitle(0.95f, 0.97f, 1.0f, 1.0f);

namespace {

const Vec4 kPrimary(0.14f, 0.42f, 0.86f, 1.0f);
const Vec4 kSecondary(0.07f, 0.11f, 0.22f, 0.86f);
const Vec4 kGold(0.96f, 0.74f, 0.22f, 1.0f);
const Vec4 kCard(0.035f, 0.055f, 0.12f, 0.9f);
const Vec4 kCardEdge(0.3f, 0.45f, 0.8f, 0.55f);
const Vec4 kFocus(0.55f, 0.88f, 1.0f, 1.0f);

// Smooth value noise on a lattice that wraps every `period` cells along x, so the texture
// meets itself where the sphere's seam is.
float Hash(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps, so large products and negative cells are well defined, and the
    // same cell and seed give the same value each time. The low 16 bits over 65535 give 0 to 1,
    // both ends included.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Blends the values at the four corners of the cell around the point. The weights sx and sy have
// zero slope at 0 and 1, so no crease shows where cells meet.
float Noise(float x, float y, int period, uint32_t seed) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    // The second % brings negative columns into range: with period 8, -1 becomes 7, while 8
    // becomes 0, so the last cell meets the first. Rows are not wrapped.
    auto at = [&](int i, int j) { return Hash(((i % period) + period) % period, j, seed); };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Adds five layers, each twice as fine and half as strong, from 8 to 128 cells. The weights add up
// to 0.96875, the upper limit of the result. Scaling u by the period itself makes u = 0 and u = 1
// meet.
float Fbm(float u, float v, uint32_t seed) {
    float sum = 0.0f, amplitude = 0.5f;
    int period = 8;
    for (int octave = 0; octave < 5; ++octave, period *= 2, amplitude *= 0.5f)
        sum += amplitude * Noise(u * float(period), v * float(period), period, seed + uint32_t(octave));
    return sum;
}

// The clamp lets callers pass an open ramp: a negative t gives a, a t above 1 gives b.
Vec3 Mix(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * MathUtil::Clamp01(t); }

// An equirectangular map: u along the equator, v from pole to pole.
std::shared_ptr<Texture> PlanetTexture(PlanetLook look) {
    constexpr int kW = 256, kH = 128;
    auto tex = std::make_shared<Texture>(kW, kH);
    for (int y = 0; y < kH; ++y) {
        const float v = (float(y) + 0.5f) / float(kH);
        const float latitude = std::fabs(v - 0.5f) * 2.0f;  // 0 equator, 1 pole
        for (int x = 0; x < kW; ++x) {
            const float u = (float(x) + 0.5f) / float(kW);
            Vec3 c;
            if (look == PlanetLook::OceanWorld) {
                // The map covers twice the angle in u that it does in v, so halving v keeps the
                // shapes from being squashed. Land begins above 0.53 and fades from green to tan:
                // 0.63 gives 0.1 * 5 = 0.5, halfway.
                const float land = Fbm(u, v * 0.5f, 11u);
                c = land > 0.53f
                        ? Mix(Vec3(0.22f, 0.42f, 0.18f), Vec3(0.55f, 0.47f, 0.3f), (land - 0.53f) * 5.0f)
                        : Mix(Vec3(0.05f, 0.16f, 0.45f), Vec3(0.12f, 0.34f, 0.7f), land * 1.6f);
                // Doubling u runs through the wrapping pattern twice around the planet, which
                // still closes at the seam.
                const float cloud = Fbm(u * 2.0f, v, 37u);
                c = Mix(c, Vec3(0.95f), (cloud - 0.55f) * 3.0f);
                c = Mix(c, Vec3(0.93f, 0.95f, 1.0f), (latitude - 0.82f) * 8.0f);  // ice caps
            } else {
                // 38 radians make about six bands from pole to pole. The noise shifts their phase
                // by up to 2.9 radians, so the edges waver, and the rest maps the sine to 0..1.
                const float band = std::sin(v * 38.0f + 3.0f * Fbm(u, v, 5u)) * 0.5f + 0.5f;
                c = Mix(Vec3(0.74f, 0.6f, 0.4f), Vec3(0.93f, 0.84f, 0.64f), band);
                c = Mix(c, Vec3(0.6f, 0.47f, 0.32f), (latitude - 0.7f) * 2.5f);
            }
            tex->SetPixel(x, y, uint8_t(c.r * 255.0f), uint8_t(c.g * 255.0f), uint8_t(c.b * 255.0f), 255);
        }
    }
    return tex;
}

}  // namespace

// Makes the main camera as well as the planet, so call it once per scene and in place of
// AddMainCamera. The planet's offset counts from the camera, not from the origin.
void MenuStyle::Backdrop(Scene& scene, const BackdropPlanet& planet) {
    // Off to the side of the Sun (the origin), so the planet shows a day and a night side.
    const Vec3 eye(220.0f, 0.0f, 0.0f);
    AddMainCamera(scene, {.position = eye, .clear = CameraClear::Skybox, .farClipPlane = 2000.0f});

    SceneObject& body = scene.CreateObject("BackdropPlanet");
    body.transform().SetPosition(eye + planet.offset);
    body.transform().SetLocalScale(Vec3(planet.diameter));
    body.transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 18.0f));
    auto material = std::make_shared<Material>(ShaderKind::Lit);
    material->SetColor(Vec4(1.0f));
    material->SetMainTexture(PlanetTexture(planet.look));
    material->SetColor("_Ambient", Vec4(0.035f, 0.04f, 0.06f, 1.0f));
    // The mesh has radius 0.5 and so diameter 1, which makes the local scale above the planet's
    // diameter.
    body.AddComponent<MeshRenderer>(MeshFactory::UvSphere(0.5f, 64, 32), material);
    body.AddComponent<BackdropSpin>().degreesPerSecond = 3.0f;

    if (planet.ring) {
        // As a child the ring takes on the planet's scale and tilt. Radii of 0.7 and 1.25 against
        // the sphere's 0.5 put it between 1.4 and 2.5 planet radii out.
        SceneObject& ring = scene.CreateObject("BackdropRing", &body.transform());
        auto ringMaterial = std::make_shared<Material>(ShaderKind::Ring);
        ringMaterial->SetColor(Vec4(0.86f, 0.76f, 0.58f, 0.9f));
        // +x is the direction from the Sun at the origin to the eye, so it has to change if the
        // eye leaves that axis.
        ringMaterial->SetVector("_Light", Vec4(1.0f, 0.0f, 0.0f, 0.0f));
        ring.AddComponent<MeshRenderer>(MeshFactory::Ring(0.7f, 1.25f), ringMaterial);
    }
}

SceneObject& MenuStyle::AddOutline(UiBuilder& ui, Transform& parent, std::string name, float thickness,
                                   float outset, const Vec4& color) {
    // A negative inset makes the rectangle larger than its parent. The focus ring, with outset 7
    // and thickness 4, leaves 3 units clear around the button.
    Transform& t =
        ui.AddRect(parent, {.name = std::move(name), .anchor = Anchor::Fill, .inset = -outset}).transform();
    const float k = thickness;
    const auto edge = [&](Anchor side, Vec2 size) {
        ui.AddImage(t,
                    {.name = "Edge", .anchor = side, .size = size, .color = color, .raycastTarget = false});
    };
    edge(Anchor::StretchTop, {0, k});
    edge(Anchor::StretchBottom, {0, k});
    // The sides stop short of the top and bottom edges, so the corners are not drawn twice.
    edge(Anchor::StretchLeft, {k, -2 * k});
    edge(Anchor::StretchRight, {k, -2 * k});
    return t.sceneObject();
}

// The look decides the face colour, so a d.color set by the caller is overwritten.
Button& MenuStyle::AddButton(UiBuilder& ui, Transform& parent, UiButtonDesc d, ButtonLook look) {
    Vec4 ink = kInk;
    switch (look) {
        case ButtonLook::Primary:
            d.color = kPrimary;
            break;
        case ButtonLook::Secondary:
            d.color = kSecondary;
            break;
        case ButtonLook::Gold:
            d.color = kGold, ink = Vec4(0.12f, 0.09f, 0.02f, 1.0f);
            break;
        case ButtonLook::Plain:
            d.color = Vec4(0.0f);
            break;
    }
    // Taken before d is moved from, after which d.name can't be relied on.
    const std::string labelName = d.name + "Label";
    Button& button = ui.AddButton(parent, std::move(d));
    // Pressed darkens; hover and selection show as the ring instead of a faint tint.
    Button::Colors colors;
    colors.highlighted = colors.selected = Vec4(1.0f);
    colors.pressed = Vec4(0.75f, 0.75f, 0.8f, 1.0f);
    button.SetColors(colors);
    Transform& t = button.transform();
    // Skipped if there is no child of that name. The bold tags are added here, so callers pass
    // plain text.
    if (Transform* text = t.Find(labelName)) {
        Text* labelText = text->sceneObject().GetComponent<Text>();
        labelText->SetColor(ink);
        labelText->SetText("<b>" + labelText->text() + "</b>");
    }
    if (look == ButtonLook::Secondary) AddOutline(ui, t, "Outline", 2.0f, 0.0f, kCardEdge);
    SceneObject& ring = AddOutline(ui, t, "Focus", 4.0f, 7.0f, kFocus);
    ButtonFocusFrame& focus = t.sceneObject().AddComponent<ButtonFocusFrame>();
    focus.button = &button;
    focus.frame = &ring;
    return button;
}

Button& MenuStyle::MakeButton(UiBuilder& ui, std::string name, Transform& parent, const UiRect& r,
                              std::string_view label, int fontSize, std::function<void()> onClick,
                              ButtonLook look) {
    Button& b = AddButton(
        ui, parent,
        {.name = std::move(name), .label = label, .fontSize = fontSize, .onClick = std::move(onClick)}, look);
    // The outline and the focus ring fill the button, so they follow the new rectangle.
    RectTransform& rt = *b.sceneObject().GetComponent<RectTransform>();
    rt.SetAnchors(r.anchorMin, r.anchorMax);
    rt.SetPivot(r.pivot);
    rt.SetAnchoredPosition(r.position);
    rt.SetSizeDelta(r.size);
    return b;
}

// Sets the sprite and the raycast flag whatever d says.
SceneObject& MenuStyle::AddDisc(UiBuilder& ui, Transform& parent, UiImageDesc d) {
    d.sprite = "circle";
    d.raycastTarget = false;
    return ui.AddImage(parent, d).sceneObject();
}

SceneObject& MenuStyle::AddCard(UiBuilder& ui, Transform& parent, const UiRectDesc& d) {
    SceneObject& card = ui.AddImage(parent, {.name = d.name,
                                             .anchor = d.anchor,
                                             .offset = d.offset,
                                             .size = d.size,
                                             .inset = d.inset,
                                             .pivot = d.pivot,
                                             .color = kCard})
                            .sceneObject();
    AddOutline(ui, card.transform(), "Outline", 2.0f, 0.0f, kCardEdge);
    // Made after the outline, so its 5 units cover the 2-unit top edge.
    ui.AddImage(card.transform(), {.name = "AccentBar",
                                   .anchor = Anchor::StretchTop,
                                   .size = {0, 5},
                                   .color = kAccent,
                                   .raycastTarget = false});
    return card;
}

// The card is a child of the shade, so hiding the panel hides both. The shade fills just its
// parent: pass the canvas root to cover the screen.
MenuStyle::Modal MenuStyle::AddModal(UiBuilder& ui, Transform& parent, std::string name, Vec2 cardSize) {
    SceneObject& panel = ui.AddPanel(
        parent, {.name = std::move(name), .anchor = Anchor::Fill, .color = Vec4(0.0f, 0.0f, 0.02f, 0.72f)});
    SceneObject& card = AddCard(ui, panel.transform(), {.name = "Card", .size = cardSize});
    return {panel, card};
}

void MenuStyle::GrowsWithTextBySize(SceneObject& widget, const GrowWithText::Change& at125,
                                    const GrowWithText::Change& at150) {
    // Each call adds another component, so give a widget one call. Both changes count from the
    // widget's normal layout, not from each other.
    GrowWithText& g = widget.AddComponent<GrowWithText>();
    g.at125 = at125;
    g.at150 = at150;
}

}  // namespace sg
