/*
 * Recomputes the body's position each frame from its starting offset and the accumulated orbit
 * angle, so it also follows a centre that moves. The spin instead builds up in the rotation
 * itself. Orbit drawing starts from the same orbit quaternion, so the drawn circle begins at the
 * body.
 */
#include "solar/SimpleSysObject.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/LineBatch.h"
#include "solar/SimpleViewer.h"

namespace sg {

void SimpleSysObject::OnCreate() {
    myTransform = &transform();
    initialVector = myTransform->position() - moveAround->position();
    moveAroundQuaternion = MathUtil::Euler(0.0f, 0.0f, 0.0f);
    orbitDegrees_ = 0.0;
    myTransform->SetRotation(myTransform->rotation() * MathUtil::Euler(0.0f, 0.0f, axialTilt));
    _deltaColor = Vec4(0.0f, 1.0f, 0.0f, 1.0f) * 0.5f / float(orbitSample);
}

void SimpleSysObject::OnFrame() {
    const float dt = Time::deltaTime();
    const float timeScale = SimpleViewer::timeScale;

    const float a = -(dt * timeScale) / period;
    orbitDegrees_ = std::fmod(orbitDegrees_ + double(a), 360.0);
    moveAroundQuaternion = MathUtil::Euler(0.0f, float(orbitDegrees_), 0.0f);
    myTransform->SetPosition(moveAroundQuaternion * initialVector + moveAround->position());

    const float b = -(dt * timeScale) / rotationPeriod;
    // Normalised each frame because repeated float products would drift off unit length.
    myTransform->SetRotation(glm::normalize(myTransform->rotation() * MathUtil::Euler(0.0f, b, 0.0f)));
}

void SimpleSysObject::OnAfterRender(Camera&) {
    if (!drawOrbit) return;
    LineBatch& lines = LineBatch::Current();
    // With a positive period the body turns by negative angles, so positive steps trace back along
    // the path it has just left.
    const Quat step = MathUtil::Euler(0.0f, 360.0f / float(orbitSample), 0.0f);
    const Vec3 centre = moveAround->position();
    Quat q = moveAroundQuaternion;
    Vec4 c(0.0f, 1.0f, 0.0f, 1.0f);

    lines.Begin();
    lines.Color(c);
    lines.Vertex(myTransform->position());
    q = q * step;
    c -= _deltaColor;
    lines.Color(c);
    lines.Vertex(q * initialVector + centre);
    for (int i = 1; i < orbitSample; ++i) {
        // Each segment repeats the previous end point in the same colour, which keeps the fade
        // continuous.
        lines.Vertex(q * initialVector + centre);
        q = q * step;
        c -= _deltaColor;
        lines.Color(c);
        lines.Vertex(q * initialVector + centre);
    }
    // After 100 steps of 3.6° q is back at the start, so this segment only closes the rounding
    // gap.
    lines.Vertex(q * initialVector + centre);
    c -= _deltaColor;
    lines.Color(c);
    lines.Vertex(myTransform->position());
    lines.End();
}

}  // namespace sg
