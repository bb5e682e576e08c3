#include "solar/SimpleViewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/GameGlobal.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "solar/AddNeededInputAxis.h"
#include "solar/SimpleSysObject.h"

namespace sg {

namespace {

// The primary pointer: a touch on a touch screen, else the left mouse button.
struct Pointer {
    bool held = false;
    bool released = false;
    Vec2 position{0.0f};
};

Pointer ReadPointer(const Input& in) {
    Pointer p;
    for (int i = 0; i < in.touchCount(); ++i) {
        const Touch& t = in.GetTouch(i);
        if (t.fromMouse) continue;
        p.position = t.position;
        p.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        p.held = !p.released;
        return p;
    }
    p.held = in.GetMouseButton(0);
    p.released = in.GetMouseButtonUp(0);
    p.position = in.mousePosition();
    return p;
}

const char* NameOf(const SceneObject* o) { return o ? o->name().c_str() : ""; }

// Steps of ten land on the float nearest the power of ten, so the status reads x0.0001 and not
// the x9.999999E-05 that repeated float division leaves; and the bounds keep it finite and above 0.
float StepTimeScale(float scale, double factor) {
    double next = double(scale) * factor;
    if (next > 0.0) {
        const double e = std::round(std::log10(next));
        if (std::fabs(std::log10(next) - e) < 1e-5) next = std::pow(10.0, e);
    }
    return float(std::clamp(next, double(SimpleViewer::kMinTimeScale), double(SimpleViewer::kMaxTimeScale)));
}

// A bounded, finite turn for one frame's axis input.
float TurnDegrees(float degrees) {
    if (!std::isfinite(degrees)) return 0.0f;
    return std::clamp(degrees, -SimpleViewer::kMaxTurnDegrees, SimpleViewer::kMaxTurnDegrees);
}

}  // namespace

float SimpleViewer::StepMoveSpeed(float speed, float wheel) {
    // In float, as the speed always was: the status line shows it to 7 digits.
    const float next = speed * (1.0f + wheel);
    if (std::isnan(next)) return speed;
    return std::clamp(next, kMinMoveSpeed, kMaxMoveSpeed);
}

void SimpleViewer::ResetStatics() {
    timeScale = 1.0f;
    rotateSpeed = 4.0f;
    moveSpeed = 10.0f;
    me.Reset();
    selectedObject.Reset();
    followObject.Reset();
    sysObj.Reset();
    followVector = Vec3(0.0f);
    btnLText.Reset();
}

bool SimpleViewer::IsLive(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }

void SimpleViewer::OnCreate() {
    me = &sceneObject();
    SceneObject* label = World::Current().Find("BtnLText");
    btnLText = label ? label->GetComponent<Text>() : nullptr;
}

void SimpleViewer::OnLateFrame() {
    const Input& in = Input::Get();
    Transform& rig = transform();
    const Pointer pointer = ReadPointer(in);

    if (pointer.released && _mouseHeldTime < kClickTime) Select();

    if (pointer.held) {
        // In normal mode a drag is the touch look's (or the joystick's): turning here as well
        // would turn the view twice for one drag.
        if (GameGlobal::gameMode != Enums::GameMode::normal)
            rig.Rotate(Vec3(TurnDegrees(in.GetAxis("Mouse Y") * rotateSpeed),
                            TurnDegrees(-in.GetAxis("Mouse X") * rotateSpeed), 0.0f));
        _mouseHeldTime += Time::deltaTime();
    } else {
        _mouseHeldTime = 0.0f;
    }

    rig.Rotate(Vec3(0.0f, 0.0f, TurnDegrees(in.GetAxis(AddNeededInputAxis::CamRotateAxisName))));
    moveSpeed = StepMoveSpeed(moveSpeed, in.GetAxis("Mouse ScrollWheel"));
    Fly();
    if (in.GetKeyDown(Key::G)) Follow();
    if (in.GetKeyDown(Key::O)) SimpleSysObject::drawOrbit = !SimpleSysObject::drawOrbit;
    if (in.GetKeyDown(Key::Equals))
        timeScale = StepTimeScale(timeScale, 10.0);
    else if (in.GetKeyDown(Key::Minus))
        timeScale = StepTimeScale(timeScale, 0.1);
    WriteStatus();
}

void SimpleViewer::Select() {
    Camera* camera = Camera::main();
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(ReadPointer(Input::Get()).position);
    // Unlimited in length, against every collider that takes ray casts.
    const auto hit = Physics::Raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(),
                                      kDefaultRaycastLayers);
    selectedObject = hit && hit->transform ? &hit->transform->sceneObject() : nullptr;
}

void SimpleViewer::Fly() {
    const Input& in = Input::Get();
    Transform& rig = transform();
    Vec3 d = in.GetAxis("Horizontal") * rig.right() + in.GetAxis("Vertical") * rig.forward() +
             in.GetAxis(AddNeededInputAxis::CamUpDownAxisName) * rig.up();
    const float len = glm::length(d);
    d = len > 0.00001f ? d / len : Vec3(0.0f);
    const Vec3 step = d * moveSpeed * Time::deltaTime();

    // A body switched off (hidden with its scene part, or gone) is no longer followed.
    if (followObject && !IsLive(followObject)) {
        followObject.Reset();
        sysObj.Reset();
    }
    if (followObject) {
        followVector += step;
        rig.SetPosition(followObject->transform().position() + followVector);
    } else {
        rig.SetPosition(rig.position() + step);
    }
}

void SimpleViewer::Follow() {
    followObject = IsLive(selectedObject) ? selectedObject : Ref<SceneObject>();
    sysObj.Reset();
    if (!followObject) return;

    Transform& rig = transform();
    const Vec3 p = followObject->transform().position();
    sysObj = followObject->GetComponent<SimpleSysObject>();
    if (sysObj) {
        // On the line from the body toward the origin, where the Sun is. A body at the origin
        // (the Sun itself) has no such line: then the side the rig is on.
        Vec3 toward = -p;
        if (glm::length(toward) < 1e-6f) toward = rig.position() - p;
        if (glm::length(toward) < 1e-6f) toward = -rig.forward();
        followVector =
            glm::normalize(toward) * sysObj->equatorialRadius * SimpleSysObject::scaleFactor * kFollowRadii;
    } else {
        // Nothing tells how big it is: keep the distance the rig has now.
        followVector = rig.position() - p;
    }
    rig.SetPosition(p + followVector);
    rig.LookAt(p, Vec3(0.0f, 1.0f, 0.0f));
}

void SimpleViewer::WriteStatus() {
    if (!btnLText) return;
    if (selectedObject && !IsLive(selectedObject)) selectedObject.Reset();
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "Select : %s\nFollow : %s\nMove Speed : %.7G\nTime Scale : x%.7G",
                  NameOf(selectedObject.get()), NameOf(followObject.get()), double(moveSpeed),
                  double(timeScale));
    btnLText->SetText(buffer);
}

}  // namespace sg
