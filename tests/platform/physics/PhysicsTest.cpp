#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace sg {
namespace {

// Records the trigger contacts its object receives.
class ContactLog : public Component {
public:
    void OnTriggerContact(Collider& other) override { hits.push_back(other.sceneObject().name()); }
    std::vector<std::string> hits;
};

// Flies straight at a fixed speed in OnFrame, as the bolts do.
class Flyer : public Component {
public:
    explicit Flyer(Vec3 v) : velocity(v) {}
    void OnFrame() override {
        transform().SetPosition(transform().position() + velocity * Time::deltaTime());
    }
    Vec3 velocity;
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { Physics::Install(&physics); }
    ~PhysicsTest() override { Physics::Install(nullptr); }

    struct Steps : FrameSteps {
        Physics* physics = nullptr;
        void StepCollisionWorld() override { physics->Step(); }
    };
    void Frame(double dt = 0.02) {
        steps.physics = &physics;
        world.StepFrame(steps, dt);
    }
    SceneObject& Make(const char* name, Vec3 position) {
        SceneObject& o = world.CreateObject(name);
        o.transform().SetPosition(position);
        return o;
    }
    // The craft: a controller of radius 1, height 4 at the origin, logging its contacts.
    CharacterController& Craft(Vec3 at = Vec3(0.0f)) {
        SceneObject& o = Make("Craft", at);
        o.SetTag("Player");
        auto& cc = o.AddComponent<CharacterController>(1.0f, 4.0f);
        craftLog = &o.AddComponent<ContactLog>();
        return cc;
    }

    Physics physics;  // before the world: the world's colliders leave it first
    World world{0.02};
    Steps steps;
    ContactLog* craftLog = nullptr;
};

TEST_F(PhysicsTest, RaycastFindsTheNearestShapeOnTheRay) {
    Make("Sphere", {0, 0, 10}).AddComponent<SphereCollider>(1.0f);
    SceneObject& box = Make("Box", {0, 0, 20});
    box.transform().SetEulerAngles({0, 45, 0});
    box.AddComponent<BoxCollider>(Vec3(2.0f));
    Make("Capsule", {5, 0, 0}).AddComponent<CapsuleCollider>(0.5f, 4.0f, 1);  // along y
    Make("Trigger", {0, 5, 0}).AddComponent<SphereCollider>(1.0f, true);
    SceneObject& scaled = Make("Scaled", {0, -10, 0});
    scaled.transform().SetLocalScale({1, 3, 1});
    scaled.AddComponent<SphereCollider>(1.0f);  // radius 3 by the largest axis
    SceneObject& layered = Make("Layer5", {-10, 0, 0});
    layered.SetLayer(5);
    layered.AddComponent<SphereCollider>(1.0f);
    SceneObject& inactive = Make("Inactive", {0, 0, 5});
    inactive.AddComponent<SphereCollider>(1.0f);
    inactive.SetActive(false);
    SceneObject& disabled = Make("Disabled", {0, 0, 6});
    disabled.AddComponent<SphereCollider>(1.0f).SetEnabled(false);
    Frame();

    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vec3 origin, direction;
        float maxDistance;
        uint32_t mask;
        const char* hit;  // null: nothing
        float distance;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}, inf, kAllLayers, "Sphere", 9.0f},  // disabled and inactive ones skipped
        {{0, 0, 0}, {0, 0, 7}, inf, kAllLayers, "Sphere", 9.0f},  // direction need not be unit
        {{0, 0, 0}, {0, 0, 1}, 8.9f, kAllLayers, nullptr, 0},
        {{0, 0, 15}, {0, 0, 1}, inf, kAllLayers, "Box", 5.0f - std::sqrt(2.0f)},  // turned 45°: corner first
        {{0, 0, 10}, {0, 0, 1}, inf, kAllLayers, "Box", 10.0f - std::sqrt(2.0f)},  // from inside the sphere
        {{0, 1.4f, 0}, {1, 0, 0}, inf, kAllLayers, "Capsule", 4.5f},
        {{0, 1.9f, 0}, {1, 0, 0}, inf, kAllLayers, "Capsule", 4.7f},  // 0.4 up the cap
        {{5, 10, 0}, {0, -1, 0}, inf, kAllLayers, "Capsule", 8.0f},   // onto the cap
        {{0, 0, 0}, {0, 1, 0}, inf, kAllLayers, "Trigger", 4.0f},
        {{0, 0, 0}, {0, -1, 0}, inf, kAllLayers, "Scaled", 7.0f},
        {{0, 0, 0}, {-1, 0, 0}, inf, kAllLayers, "Layer5", 9.0f},
        {{0, 0, 0}, {-1, 0, 0}, inf, ~(1u << 5), nullptr, 0},
        {{0, 0, 0}, {-1, 0, 0}, inf, 1u << 5, "Layer5", 9.0f},
        {{0, 0, 0}, {0, 0, 0}, inf, kAllLayers, nullptr, 0},
        {{0, 0, 0}, {nan, 0, 1}, inf, kAllLayers, nullptr, 0},
        {{0, 0, nan}, {0, 0, 1}, inf, kAllLayers, nullptr, 0},
        {{0, 0, 0}, {0, 0, 1}, nan, kAllLayers, nullptr, 0},
        {{0, 0, 0}, {0, 0, 1}, -1.0f, kAllLayers, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "from " << c.origin.x << "," << c.origin.y << "," << c.origin.z << " along "
                     << c.direction.x << "," << c.direction.y << "," << c.direction.z);
        auto hit = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->transform->sceneObject().name(), c.hit);
        EXPECT_EQ(hit->collider->transform().sceneObject().name(), c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        Vec3 expected = c.origin + glm::normalize(c.direction) * c.distance;
        EXPECT_NEAR(glm::length(hit->point - expected), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::length(hit->normal), 1.0f, 1e-3f);
        EXPECT_LT(glm::dot(hit->normal, c.direction), 0.0f);
    }
}

TEST_F(PhysicsTest, SphereCastTouchesWhatTheRayPassesBy) {
    Make("Sphere", {0, 0, 10}).AddComponent<SphereCollider>(1.0f);
    Make("Box", {0, 3, 10}).AddComponent<BoxCollider>(Vec3(2.0f));
    Frame();
    // The ray passes 1.3 from the sphere's centre: a sphere of 0.5 touches it.
    auto hit = Physics::SphereCast({1.3f, 0, 0}, 0.5f, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->transform->sceneObject().name(), "Sphere");
    EXPECT_NEAR(hit->distance, 10.0f - std::sqrt(1.5f * 1.5f - 1.3f * 1.3f), 1e-3f);
    EXPECT_NEAR(glm::length(hit->point - Vec3(0, 0, 10)), 1.0f, 1e-3f);  // on the sphere's surface
    EXPECT_FALSE(Physics::SphereCast({1.6f, 0, 0}, 0.5f, {0, 0, 1}));
    hit = Physics::SphereCast({0, 4.4f, 0}, 0.5f, {0, 0, 1});  // the box's top face is at y = 4
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->transform->sceneObject().name(), "Box");
    EXPECT_NEAR(hit->distance, 8.5f, 1e-3f);
    // Starting within reach of a collider skips it; a bad radius casts nothing.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 8.7f}, 0.5f, {0, 0, 1}, 1.0f));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, -1.0f, {0, 0, 1}));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, std::numeric_limits<float>::quiet_NaN(), {0, 0, 1}));
}

TEST_F(PhysicsTest, CollidersFollowTheirTransformsAndFlags) {
    SceneObject& rock = Make("Rock", {0, 0, 0});
    auto& sphere = rock.AddComponent<SphereCollider>(1.0f, true);
    rock.transform().SetPosition({0, 0, 10});  // placed after it was enabled: found there at once
    auto first = Physics::Raycast({0, 0, -5}, {0, 0, 1});
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->distance, 14.0f, 1e-3f);
    Frame();
    rock.transform().SetPosition({0, 0, 30});
    rock.transform().SetLocalScale(Vec3(2.0f));
    Frame();
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 28.0f, 1e-3f);

    sphere.SetRadius(3.0f);  // seen at once, not only after the next step
    hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 24.0f, 1e-3f);

    sphere.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_EQ(physics.enabledCount(), 0u);
    rock.transform().SetPosition({0, 0, -30});  // moved while off: back on, it is where it went
    sphere.SetEnabled(true);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
    rock.transform().SetPosition({0, 0, 30});
    Frame();
    rock.SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    rock.SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));

    // A pose that is not finite never reaches the collision world: the last good one stays.
    rock.transform().SetPosition({0, 0, std::numeric_limits<float>::quiet_NaN()});
    Frame();
    hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 24.0f, 1e-3f);

    SceneObject::Destroy(rock);
    Frame();
    EXPECT_EQ(physics.colliderCount(), 0u);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(PhysicsTest, RaysHitTheControllerButNotFromInside) {
    Craft({0, 0, 0});
    Make("Enemy", {0, 0, 100}).AddComponent<SphereCollider>(2.0f, true);
    Frame();
    // A fighter's line of sight leaves its own collider and finds the craft.
    auto hit = Physics::Raycast({0, 0, 100}, {0, 0, -1}, 500.0f);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->transform->sceneObject().CompareTag("Player"));
    EXPECT_NEAR(hit->distance, 99.0f, 1e-3f);
    // The gaze, from inside the craft, passes it.
    hit = Physics::Raycast({0, 0.5f, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->transform->sceneObject().name(), "Enemy");
}

TEST_F(PhysicsTest, ControllerTouchingATriggerIsOneContactForBothSides) {
    auto& craft = Craft();
    SceneObject& mine = Make("Mine", {0, 0, 5});
    mine.AddComponent<SphereCollider>(1.0f, true);
    auto& mineLog = mine.AddComponent<ContactLog>();
    Make("Wall", {0, 0, -20}).AddComponent<BoxCollider>(Vec3(10.0f));  // solid: never a contact
    Frame();
    EXPECT_TRUE(craftLog->hits.empty());

    craft.Move({0, 0, 3.5f});  // overlapping it now
    Frame();
    EXPECT_EQ(craftLog->hits, std::vector<std::string>{"Mine"});
    EXPECT_EQ(mineLog.hits, std::vector<std::string>{"Craft"});
    for (int i = 0; i < 5; ++i) Frame();  // staying is not a new contact
    EXPECT_EQ(craftLog->hits.size(), 1u);

    craft.Move({0, 0, -5});
    Frame();
    craft.Move({0, 0, 5});
    Frame();
    EXPECT_EQ(craftLog->hits.size(), 2u);  // left and came back

    // Switched off and on while touching: a new contact.
    mine.SetActive(false);
    mine.SetActive(true);
    Frame();
    EXPECT_EQ(craftLog->hits.size(), 3u);
    // A disabled one is no contact at all.
    craft.Move({0, 0, -5});
    Frame();
    mine.GetComponent<SphereCollider>()->SetEnabled(false);
    craft.Move({0, 0, 5});
    Frame();
    EXPECT_EQ(craftLog->hits.size(), 3u);
}

// A bolt at 3000 units/s covers 60 units a step; it must still meet a capsule of radius 1.
TEST_F(PhysicsTest, FastTriggersAreSweptBetweenSteps) {
    struct Case {
        double frameDt;
        Vec3 from, velocity;
        int frames;
    } cases[] = {
        {0.02, {0, 0, -1000}, {0, 0, 3000}, 40},
        {1.0 / 60.0, {0.3f, 1.5f, 1000}, {0, 0, -3000}, 60},  // frames and steps out of phase; near the cap
        {1.0 / 144.0, {-1000, 0, 0}, {3000, 0, 0}, 150},
        {0.3, {0, 0, -2000}, {0, 0, 3000}, 6},  // stalled frames: 900 units between steps
        {1.5, {0, 0, -2000}, {0, 0, 3000}, 3},  // beyond the steps' cap per frame: 4500 units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameDt);
        Craft();
        SceneObject& bolt = Make("Bolt", c.from);
        bolt.AddComponent<SphereCollider>(0.1f, true);
        bolt.AddComponent<Flyer>(c.velocity);
        for (int i = 0; i < c.frames; ++i) Frame(c.frameDt);
        EXPECT_GT(glm::dot(bolt.transform().position(), c.velocity), 0.0f) << "the bolt flew past";
        EXPECT_EQ(craftLog->hits, std::vector<std::string>{"Bolt"});
        SceneObject::Destroy(bolt);
        SceneObject::Destroy(craftLog->sceneObject());
        Frame();
    }
}

TEST_F(PhysicsTest, TeleportsAreNotSwept) {
    Craft();
    // An asteroid re-placed from one side of the craft to the other drifts, then jumps.
    SceneObject& rock = Make("Asteroid", {0, 0, -500});
    rock.AddComponent<SphereCollider>(5.0f, true);
    auto& drift = rock.AddComponent<Flyer>(Vec3(0, 0, 1));
    for (int i = 0; i < 5; ++i) Frame();
    rock.transform().SetPosition({0, 0, 500});
    for (int i = 0; i < 5; ++i) Frame();
    // A pooled bolt reused mid-flight jumps back to its muzzle across the craft.
    SceneObject& bolt = Make("Bolt", {0, 0, 1000});
    bolt.AddComponent<SphereCollider>(0.1f, true);
    bolt.AddComponent<Flyer>(Vec3(0, 0, 3000));
    for (int i = 0; i < 3; ++i) Frame();
    bolt.transform().SetPosition({0, 0, -1000});
    Frame();
    EXPECT_TRUE(craftLog->hits.empty());
    // And the reused bolt's own flight is swept again from there.
    bolt.transform().SetPosition({0, 0, -100});
    Frame();
    for (int i = 0; i < 5; ++i) Frame();
    drift.velocity = Vec3(0.0f);
    EXPECT_EQ(craftLog->hits, std::vector<std::string>{"Bolt"});
}

TEST_F(PhysicsTest, MoveSlidesAlongSolidsAndReportsTriggersPassed) {
    auto& craft = Craft();
    Make("Wall", {0, 0, 10}).AddComponent<BoxCollider>(Vec3(100, 100, 1));  // face at z = 9.5
    Make("Gate", {0, 0, 5}).AddComponent<SphereCollider>(0.5f, true);
    Make("Beyond", {0, 0, 20}).AddComponent<SphereCollider>(0.5f, true);
    Frame();

    // One long move: through the gate, stopped by the wall, not through it.
    uint32_t flags = craft.Move({0, 0, 50});
    EXPECT_TRUE(flags & kCollidedSides);
    Vec3 p = craft.transform().position();
    EXPECT_NEAR(p.z, 8.5f, 0.05f);
    EXPECT_LE(p.z, 8.5f);
    Frame();
    EXPECT_EQ(craftLog->hits, std::vector<std::string>{"Gate"});

    // Diagonal into the wall: the sideways part survives.
    flags = craft.Move({3, 0, 3});
    p = craft.transform().position();
    EXPECT_TRUE(flags & kCollidedSides);
    EXPECT_NEAR(p.x, 3.0f, 0.05f);
    EXPECT_LE(p.z, 8.5f);
    EXPECT_GT(craft.velocity().x, 0.0f);

    // Moving away from the wall is free.
    EXPECT_EQ(craft.Move({0, 0, -2}), uint32_t(kCollidedNone));
    EXPECT_NEAR(craft.transform().position().z, p.z - 2.0f, 1e-3f);

    // Nothing to do: no move, no NaN.
    const Vec3 before = craft.transform().position();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (Vec3 m : {Vec3(0.0f), Vec3(nan, 0, 0), Vec3(0, std::numeric_limits<float>::infinity(), 0)}) {
        EXPECT_EQ(craft.Move(m), uint32_t(kCollidedNone));
        EXPECT_EQ(craft.transform().position(), before);
        EXPECT_EQ(craft.velocity(), Vec3(0.0f));
    }
}

TEST_F(PhysicsTest, ControllerStartingInsideASolidIsPushedOut) {
    Make("Planet", {0, 0, 0}).AddComponent<SphereCollider>(10.0f);
    auto& craft = Craft({0, 0, -10.5f});  // its capsule reaches 9.5 units from the centre
    Frame();
    craft.Move({0.1f, 0, 0});
    const Vec3 p = craft.transform().position();
    EXPECT_GE(glm::length(p), 10.99f - 1e-2f);
    EXPECT_LT(glm::length(p), 11.2f);
}

}  // namespace
}  // namespace sg
