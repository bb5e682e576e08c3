/*
 * Checks the per-frame behaviours that dress the solar system: hiding bodies out of view, spin and
 * orbit, labels, ring light, the sun flare and timed removal. Each test builds a scene holding
 * just the objects it needs, advances it with Frame or StepSeconds, and compares transforms,
 * switches and material values with figures worked out beforehand. The Sun has no object here: the
 * expected directions and distances take it to be at the world origin. Tests with a case table
 * build a new scene for each case and fetch their pointers again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "solar/LensFlareManager.h"
#include "solar/Moon.h"
#include "solar/Planet.h"
#include "solar/PlanetText.h"
#include "solar/RingManager.h"
#include "solar/SU_Explosion.h"
#include "solar/SU_Planet.h"
#include "solar/SolarFixture.h"

namespace sg::test {
namespace {

using DressingTest = SolarTest;

// Plain pointers into the scene that MakePlanet filled; they own nothing and belong to that one
// scene.
struct PlanetRig {
    Camera* camera = nullptr;
    Planet* planet = nullptr;
    SceneObject* body = nullptr;
    SceneObject* label = nullptr;
};

// A camera at the origin looking along +z and a planet `degreesOff` away from that direction.
PlanetRig MakePlanet(Scene& scene, float degreesOff, const Vec3& spin = Vec3(0.0f), float tilt = 0.0f) {
    PlanetRig r;
    r.camera = &MakeCamera(scene, Vec3(0.0f), Vec3(0, 0, 1));
    SceneObject& root = scene.CreateObject("Mars");
    root.SetTag("Planet");
    // Turned about the vertical axis at a distance of 100: 30 degrees off gives (50, 0, 86.6).
    root.transform().SetPosition(MathUtil::Euler(0.0f, degreesOff, 0.0f) * Vec3(0, 0, 100));
    // Surface and label are children, so they can be switched off while the root, which carries
    // the Planet component, stays active.
    r.body = &scene.CreateObject("MarsSurface", &root.transform());
    r.label = &scene.CreateObject("MarsLabel", &root.transform());
    r.planet = &root.AddComponent<Planet>();
    r.planet->planetType = Enums::Planet::mars;
    r.planet->planet = r.body;
    r.planet->text = r.label;
    r.planet->mainCamera = r.camera;
    r.planet->rotation = spin;
    r.planet->axialTilt = tilt;
    return r;
}

TEST_F(DressingTest, PlanetAndLabelShowOnlyWithin70DegreesOfTheView) {
    struct Case {
        float degreesOff;
        bool shown;
    };
    // 69.5 and 70.5 close in on the limit from both sides; 180 puts the planet straight behind the
    // camera.
    for (const Case c :
         {Case{0.0f, true}, Case{69.5f, true}, Case{70.5f, false}, Case{80.0f, false}, Case{180.0f, false}}) {
        SCOPED_TRACE(c.degreesOff);
        PlanetRig r;
        Build([&](Scene& scene) { r = MakePlanet(scene, c.degreesOff); });
        Frame();
        EXPECT_EQ(r.body->activeSelf(), c.shown);
        EXPECT_EQ(r.label->activeSelf(), c.shown);
        // A root that switched itself off would stop its own Planet component, and nothing would
        // bring the planet back into view.
        EXPECT_TRUE(r.planet->sceneObject().activeSelf()) << "the test itself keeps running";
    }
}

TEST_F(DressingTest, PlanetSpinsAboutItsTiltedAxisAndNotWhileHidden) {
    PlanetRig r;
    Build([&](Scene& scene) { r = MakePlanet(scene, 0.0f, Vec3(0, 10, 0), 25.0f); });
    h.StepSeconds(1.0);
    const Quat tilt = MathUtil::Euler(0, 0, 25.0f);
    const Quat afterOne = r.body->transform().rotation();
    // Ten degrees a second for one second. The spin stands to the right of the tilt, so it turns
    // about the body's own leaning axis; the other order would swing the axis around the vertical.
    // The tolerance of 0.3 degrees equals 0.03 s of spin.
    EXPECT_LT(MathUtil::Angle(afterOne, tilt * MathUtil::Euler(0, 10.0f, 0)), 0.3f);

    // Turn away: hidden, and the spin waits.
    r.camera->transform().SetRotation(MathUtil::Euler(0, 180.0f, 0));
    h.StepSeconds(2.0);
    EXPECT_FALSE(r.body->activeSelf());
    EXPECT_LT(MathUtil::Angle(r.body->transform().rotation(), afterOne), 0.3f);

    r.camera->transform().SetRotation(MathUtil::Identity());
    h.StepSeconds(1.0);
    EXPECT_TRUE(r.body->activeSelf());
    // Only visible time counts: 1 s before and 1 s after make 20 degrees. With the 2 s hidden it
    // would be 40.
    EXPECT_LT(MathUtil::Angle(r.body->transform().rotation(), tilt * MathUtil::Euler(0, 20.0f, 0)), 0.5f);
}

TEST_F(DressingTest, MoonOrbitsItsPivotAndSpinsInFrameTime) {
    Moon *spinOnly = nullptr, *still = nullptr, *orbiting = nullptr;
    Transform *spinBody = nullptr, *orbitBody = nullptr, *orbitPivot = nullptr;
    Build([&](Scene& scene) {
        // Puts the Moon component on a pivot and the visible body 10 units out on a child, so
        // turning the pivot carries the body round. `body` is handed back through the reference.
        auto make = [&](const char* name, float orbit, float spin, Transform*& body) -> Moon& {
            SceneObject& pivot = scene.CreateObject(name);
            SceneObject& moon = scene.CreateObject(std::string(name) + "Body", &pivot.transform());
            moon.transform().SetLocalPosition(Vec3(0, 0, 10));
            body = &moon.transform();
            Moon& m = pivot.AddComponent<Moon>();
            m.moonTransform = body;
            m.orbitSpeed = orbit;
            m.rotationSpeed = spin;
            return m;
        };
        Transform* unused = nullptr;
        spinOnly = &make("SpinOnly", 0.0f, 5.0f, spinBody);
        still = &make("Still", 0.0f, 0.0f, unused);
        orbiting = &make("Orbiting", 30.0f, 0.0f, orbitBody);
        orbitPivot = &orbiting->transform();
    });
    SimpleViewer::timeScale = 100.0f;  // the moon's speeds do not follow it
    h.StepSeconds(2.0);
    EXPECT_TRUE(spinOnly->enabled());
    // With both speeds at zero there is nothing to do, and the component switches itself off.
    EXPECT_FALSE(still->enabled());
    // 5 degrees a second for 2 s, in place: the position checked next has not moved.
    EXPECT_NEAR(MathUtil::EulerAngles(spinBody->localRotation()).y, 10.0f, 0.05f);
    ExpectNear(spinBody->position(), Vec3(0, 0, 10), 1e-4f);
    // 30 degrees a second for 2 s is 60 degrees, which takes the body from (0, 0, 10) to about
    // (8.66, 0, 5).
    ExpectNear(orbitBody->position(), MathUtil::Euler(0, 60.0f, 0) * Vec3(0, 0, 10), 1e-3f);
    EXPECT_NEAR(MathUtil::EulerAngles(orbitPivot->rotation()).y, 60.0f, 0.05f);
}

TEST_F(DressingTest, LabelLooksAwayFromTheCameraAndStaysUprightInItsView) {
    struct Case {
        Vec3 cameraAt;
        float roll;
    };
    for (const Case c :
         {Case{Vec3(0, 0, -20), 0.0f}, Case{Vec3(15, 8, 3), 0.0f}, Case{Vec3(-5, 2, -9), 35.0f}}) {
        Camera* camera = nullptr;
        Transform* label = nullptr;
        Build([&](Scene& scene) {
            camera = &MakeCamera(scene, c.cameraAt, Vec3(0, 0, 0));
            // Multiplied on the right, the roll turns the camera about its own line of sight, so
            // it still looks at the origin.
            camera->transform().SetRotation(camera->transform().rotation() * MathUtil::Euler(0, 0, c.roll));
            SceneObject& o = scene.CreateObject("EarthLabel");
            o.transform().SetPosition(Vec3(1, 1, 0));
            o.AddComponent<PlanetText>().mainCamera = camera;
            label = &o.transform();
        });
        Frame();
        // From the camera to the label: the label's forward must point away from the viewer.
        const Vec3 d = glm::normalize(label->position() - camera->transform().position());
        ExpectNear(label->forward(), d, 1e-4f);
        // Its right runs along the camera's right, so the text reads left to right, upright.
        EXPECT_GT(glm::dot(label->right(), camera->transform().right()), 0.95f);
        // 0.95 allows about 18 degrees, since the label is not on the camera's axis. A label kept
        // upright to the world instead would reach only about cos 35 = 0.82 in the rolled case and
        // fail.
        EXPECT_GT(glm::dot(label->up(), camera->transform().up()), 0.95f);
    }
}

TEST_F(DressingTest, RingTurnsAwayFromTheSunAndIsLitByHowEdgeOnItFalls) {
    struct Case {
        Vec3 planetAt;
        float tilt;
        float light;
    };
    // The expected light is 1.5 / (e + 0.5) - 1, where e is the size of the cosine between the
    // Sun's direction and the ring's axis. Overhead e is 1 and the light 0; edge-on e is 0 and the
    // light 2. In the last case the 30 degree tilt gives e = 0.5 * sqrt(0.5) = 0.354, so the light
    // is about 0.757.
    for (const Case c : {Case{Vec3(0, -100, 0), 0.0f, 0.0f},  // the Sun straight above
                         Case{Vec3(100, 0, 0), 0.0f, 2.0f},   // in the ring plane
                         Case{Vec3(0, 0, -100), 0.0f, 2.0f},
                         Case{Vec3(70, 0, 70), 30.0f, 1.5f / (0.5f * std::sqrt(0.5f) + 0.5f) - 1.0f}}) {
        SceneObject* saturn = nullptr;
        Transform* ring = nullptr;
        Build([&](Scene& scene) {
            saturn = &scene.CreateObject("Saturn");
            saturn->transform().SetPosition(c.planetAt);
            saturn->transform().SetRotation(MathUtil::Euler(0, 0, c.tilt));
            SceneObject& r = scene.CreateObject("Ring", &saturn->transform());
            r.AddComponent<MeshRenderer>(MeshFactory::Ring(1.2f, 2.3f),
                                         std::make_shared<Material>(ShaderKind::Ring));
            saturn->AddComponent<RingManager>();
            ring = &r.transform();
        });
        Frame();
        const Vec4 light = ring->sceneObject().GetComponent<MeshRenderer>()->material().GetVector("_Light");
        EXPECT_NEAR(light.x, c.light, 1e-3f);
        EXPECT_EQ(Vec3(light.y, light.z, light.w), Vec3(0.0f));
        // The ring's forward points away from the Sun within the planet's equatorial plane.
        const Vec3 away = glm::normalize(c.planetAt);
        const Vec3 up = saturn->transform().up();
        const Vec3 inPlane = away - up * glm::dot(away, up);
        // With the Sun straight above, nothing is left in the plane and there is no direction to
        // compare; normalizing would divide by zero. That case checks the light alone.
        if (glm::length(inPlane) > 1e-3f) ExpectNear(ring->forward(), glm::normalize(inPlane), 1e-3f);
    }
}

TEST_F(DressingTest, FlareSitsOneUnitTowardTheSunSizedAndTintedByDistance) {
    struct Case {
        float distance;
        float tint;
    };
    // The tints fit (distance - 300) / 1000 held between 0 and 0.5: 500 gives 0.2 and 550 gives
    // 0.25, while 1000 would give 0.7 and is capped, and 200 would be negative and becomes 0.
    for (const Case c : {Case{1000.0f, 0.5f}, Case{200.0f, 0.0f}, Case{550.0f, 0.25f}, Case{500.0f, 0.2f}}) {
        Camera* camera = nullptr;
        SceneObject* flare = nullptr;
        Build([&](Scene& scene) {
            const Vec3 at = glm::normalize(Vec3(1, 0.5f, -2)) * c.distance;
            camera = &MakeCamera(scene, at, Vec3(0));
            flare = &scene.CreateObject("SunFlare");
            flare->AddComponent<MeshRenderer>(MeshFactory::Quad(),
                                              std::make_shared<Material>(ShaderKind::Additive));
            flare->AddComponent<LensFlareManager>();
        });
        Frame();
        const Vec3 cam = camera->transform().position();
        // One unit from the camera along the line to the origin.
        ExpectNear(flare->transform().position(), cam - glm::normalize(cam), 1e-3f);
        ExpectNear(flare->transform().forward(), glm::normalize(cam - flare->transform().position()), 1e-3f);
        // The scale is 1 at a distance of 500, about 0.62 at 1000 and about 1.9 at 200, so the
        // flare shrinks more slowly than the distance grows.
        const float s = std::pow(500.0f / c.distance, 0.7f);
        ExpectNear(flare->transform().localScale(), Vec3(s, s, 1.0f), 1e-4f);
        const Vec4 tint = flare->GetComponent<MeshRenderer>()->material().GetColor("_TintColor");
        EXPECT_NEAR(tint.r, c.tint, 1e-4f);
        EXPECT_EQ(tint.r, tint.g);
        EXPECT_EQ(tint.a, 1.0f);
        EXPECT_EQ(flare->GetComponent<MeshRenderer>()->enabled(), c.tint > 0.0f)
            << "a black flare is not drawn";
    }
}

TEST_F(DressingTest, SpinnerWithNoSpinSwitchesOffAndExplosionGoesAfterEightSeconds) {
    SU_Planet *idle = nullptr, *spinning = nullptr;
    Build([&](Scene& scene) {
        idle = &scene.CreateObject("Idle").AddComponent<SU_Planet>();
        SceneObject& s = scene.CreateObject("Spinning");
        spinning = &s.AddComponent<SU_Planet>();
        spinning->planetRotation = Vec3(0, 45, 0);
        scene.CreateObject("Explosion").AddComponent<SU_Explosion>();
    });
    // Checked before the test steps time: a spinner left with its default rotation is already off.
    EXPECT_FALSE(idle->enabled());
    // 7.9 s and then 8.1 s in all lie on either side of the eight-second life.
    h.StepSeconds(7.9);
    EXPECT_NE(h.world().Find("Explosion"), nullptr);
    h.StepSeconds(0.2);
    EXPECT_EQ(h.world().Find("Explosion"), nullptr);
    // 45 * 8.1 = 364.5 degrees, more than a full turn, so fmod brings the expected angle to 4.5.
    EXPECT_NEAR(MathUtil::EulerAngles(spinning->transform().rotation()).y, std::fmod(45.0f * 8.1f, 360.0f),
                0.5f);
}

}  // namespace
}  // namespace sg::test
