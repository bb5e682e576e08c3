/*
 * Steps a headless engine for simulated seconds and compares where bodies end up with angles
 * worked out in closed form. Tests build a scene through the fixture, choose a time scale where
 * they need one, step, and then read the transforms. The time scale and the orbit switch are
 * statics shared by all bodies, so the fixture resets them around each test. The ring tests hand
 * the line batch a vector and call OnAfterRender themselves, so the vertices can be checked
 * without a display.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/LineBatch.h"
#include "platform/render/Renderer.h"
#include "solar/SimpleSysObject.h"
#include "solar/SimpleViewer.h"
#include "solar/SolarFixture.h"

namespace sg::test {
namespace {

class SimpleSysObjectTest : public SolarTest {
protected:
    // The body keeps the centre's address, so the centre has to be created first in the same
    // scene. `position` is in world space; the orbit offset is its difference from the centre.
    SimpleSysObject& AddBody(Scene& scene, const char* name, const Vec3& position, Transform& centre,
                             float period, float rotationPeriod, float tilt = 0.0f) {
        SceneObject& o = scene.CreateObject(name);
        o.transform().SetPosition(position);
        SimpleSysObject& s = o.AddComponent<SimpleSysObject>();
        s.moveAround = &centre;
        s.period = period;
        s.rotationPeriod = rotationPeriod;
        s.axialTilt = tilt;
        return s;
    }
};

// Where a body should be after `seconds` with the orbit angle −timeScale × t ÷ period.
Vec3 OrbitPoint(const Vec3& offset, float timeScale, float seconds, float period) {
    // `period` acts as seconds per degree at scale 1, not per turn: scale 1000 for 1 s with period
    // 36 gives 1000 / 36 = 27.8°, negated.
    return MathUtil::Euler(0.0f, -timeScale * seconds / period, 0.0f) * offset;
}

TEST_F(SimpleSysObjectTest, OrbitAndSpinFollowTheTimeScale) {
    struct Case {
        float timeScale;
    };
    for (const Case c : {Case{1.0f}, Case{10.0f}, Case{0.0f}, Case{1000.0f}}) {
        SCOPED_TRACE(c.timeScale);
        SimpleSysObject* body = nullptr;
        Build([&](Scene& scene) {
            SceneObject& sun = scene.CreateObject("Centre");
            body = &AddBody(scene, "Body", Vec3(10, 0, 0), sun.transform(), 36.0f, 18.0f, 20.0f);
        });
        // Set anew after each build, because the fixture resets the statics once per test and not
        // once per case.
        SimpleViewer::timeScale = c.timeScale;
        h.StepSeconds(1.0);  // 50 frames of 0.02 s

        ExpectNear(body->transform().position(), OrbitPoint(Vec3(10, 0, 0), c.timeScale, 1.0f, 36.0f), 1e-3f);
        // Tilted about its own z, then spun about its own (tilted) y, against the positive sense.
        const Quat expected = MathUtil::Euler(0, 0, 20.0f) * MathUtil::Euler(0, -c.timeScale / 18.0f, 0);
        EXPECT_LT(MathUtil::Angle(body->transform().rotation(), expected), 0.01f);
    }
}

TEST_F(SimpleSysObjectTest, OrbitKeepsItsHeightAndMoonsFollowTheirPlanetNotItsSpin) {
    SimpleSysObject *planet = nullptr, *moon = nullptr;
    Build([&](Scene& scene) {
        SceneObject& sun = scene.CreateObject("Sun");
        // In 2 s the planet spins 2 / 0.5 = 4° while the moon orbits 2 / 5 = 0.4°. A moon that
        // inherited the spin would be off by about 0.28 units, far beyond the tolerance.
        planet = &AddBody(scene, "Planet", Vec3(0, 2, 50), sun.transform(), 20.0f, 0.5f, 30.0f);
        moon = &AddBody(scene, "Moon", Vec3(0, 3, 54), planet->transform(), 5.0f, 5.0f);
    });
    h.StepSeconds(2.0);

    const Vec3 p = planet->transform().position();
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    EXPECT_NEAR(std::hypot(p.x, p.z), 50.0f, 1e-3f);
    // The moon's offset turns only by its own orbit angle, whatever the planet's spin did.
    ExpectNear(moon->transform().position() - p, OrbitPoint(Vec3(0, 1, 4), 1.0f, 2.0f, 5.0f), 1e-3f);
}

TEST_F(SimpleSysObjectTest, NegativeRotationPeriodSpinsTheOtherWay) {
    SimpleSysObject *prograde = nullptr, *retrograde = nullptr;
    Build([&](Scene& scene) {
        SceneObject& sun = scene.CreateObject("Sun");
        prograde = &AddBody(scene, "A", Vec3(10, 0, 0), sun.transform(), 100.0f, 243.0f);
        retrograde = &AddBody(scene, "B", Vec3(-10, 0, 0), sun.transform(), 100.0f, -243.0f);
    });
    SimpleViewer::timeScale = 243.0f * 30.0f;  // 30° per second
    h.StepSeconds(1.0);
    // Euler angles come back here in the range 0 to 360, so a turn of −30° reads as 330. The
    // orbits move 72.9° in the same second, which must leave the rotation alone.
    const float a = MathUtil::EulerAngles(prograde->transform().rotation()).y;
    const float b = MathUtil::EulerAngles(retrograde->transform().rotation()).y;
    EXPECT_NEAR(a, 330.0f, 0.05f);
    EXPECT_NEAR(b, 30.0f, 0.05f);
}

TEST_F(SimpleSysObjectTest, OrbitRadiusHoldsOverAnHourAtAMillionTimes) {
    SimpleSysObject* body = nullptr;
    Build([&](Scene& scene) {
        SceneObject& sun = scene.CreateObject("Sun");
        body = &AddBody(scene, "Mercury", Vec3(0, 1, 90), sun.transform(), 87.97f, 58.646f);
    });
    // Each 0.02 s frame now turns the orbit by about 227°, and the hour takes 180,000 frames.
    // Error that built up from frame to frame would show as a drifting radius or height, or as a
    // quaternion no longer of unit length.
    SimpleViewer::timeScale = 1e6f;
    float worst = 0.0f;
    for (int minute = 0; minute < 60; ++minute) {
        h.StepSeconds(60.0);
        const Vec3 p = body->transform().position();
        worst = std::max(worst, std::fabs(std::hypot(p.x, p.z) - 90.0f));
        EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    }
    EXPECT_LT(worst, 1e-3f);
    EXPECT_NEAR(glm::length(body->transform().rotation()), 1.0f, 1e-5f);
}

TEST_F(SimpleSysObjectTest, OrbitRingFadesFromTheBodyRoundTheCircle) {
    SimpleSysObject* body = nullptr;
    Camera* camera = nullptr;
    Build([&](Scene& scene) {
        SceneObject& sun = scene.CreateObject("Sun");
        body = &AddBody(scene, "Body", Vec3(0, 0, 20), sun.transform(), 10.0f, 1.0f);
        camera = &MakeCamera(scene, Vec3(0, 50, 0), Vec3(0));
    });
    // Moves the body 0.1° first, about 0.035 units, so a ring begun at its starting position would
    // fail the checks below.
    h.StepSeconds(1.0);
    std::vector<ColorVertex> drawn;
    LineBatch& lines = Renderer::Get().lines();
    lines.Attach(&drawn);
    body->OnAfterRender(*camera);
    EXPECT_TRUE(drawn.empty()) << "nothing is drawn while drawOrbit is off";

    SimpleSysObject::drawOrbit = true;
    body->OnAfterRender(*camera);
    // Detached while `drawn` is still alive, since the batch writes through the pointer it was
    // given.
    lines.Attach(nullptr);

    // Segment k owns vertices 2k and 2k + 1, so vertex 200 opens the last segment at 1 − 100 ×
    // 0.005 = 0.5.
    ASSERT_EQ(drawn.size(), 202u);  // 101 segments
    const Vec3 at = body->transform().position();
    ExpectNear(drawn.front().position, at, 1e-4f);
    ExpectNear(drawn.back().position, at, 1e-4f);
    EXPECT_EQ(drawn.front().color, Vec4(0, 1, 0, 1));
    // Green and alpha fall by 0.005 a point: 0.5 at the 100th point, 0.495 at the closing vertex.
    EXPECT_NEAR(drawn[200].color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(drawn[201].color.g, 0.495f, 1e-4f);
    EXPECT_NEAR(drawn[201].color.a, 0.495f, 1e-4f);
    for (size_t i = 1; i < drawn.size(); ++i) {
        // Neighbouring segments share a point and so a colour, hence "not greater" with a little
        // slack instead of strictly less.
        EXPECT_LE(drawn[i].color.g, drawn[i - 1].color.g + 1e-6f);
        EXPECT_NEAR(glm::length(drawn[i].position), 20.0f, 1e-3f);
        EXPECT_EQ(drawn[i].color.r, 0.0f);
    }
    // The first segment runs 3.6° ahead of the body in the positive sense (+z toward +x).
    const Vec3 ahead = MathUtil::Euler(0, 3.6f, 0) * at;
    ExpectNear(drawn[1].position, ahead, 1e-3f);
}

TEST_F(SimpleSysObjectTest, TimeScaleZeroFreezesButOrbitsStillDraw) {
    SimpleSysObject* body = nullptr;
    Camera* camera = nullptr;
    Build([&](Scene& scene) {
        SceneObject& sun = scene.CreateObject("Sun");
        body = &AddBody(scene, "Body", Vec3(5, 0, 0), sun.transform(), 1.0f, 1.0f);
        camera = &MakeCamera(scene, Vec3(0, 50, 0), Vec3(0));
    });
    SimpleViewer::timeScale = 0.0f;
    SimpleSysObject::drawOrbit = true;
    h.StepSeconds(1.0);
    // At scale 1 this body would have turned 1° and moved about 0.087 units.
    ExpectNear(body->transform().position(), Vec3(5, 0, 0), 1e-6f);
    std::vector<ColorVertex> drawn;
    Renderer::Get().lines().Attach(&drawn);
    body->OnAfterRender(*camera);
    Renderer::Get().lines().Attach(nullptr);
    EXPECT_EQ(drawn.size(), 202u);
}

}  // namespace
}  // namespace sg::test
