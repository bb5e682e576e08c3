/*
 * Builds the complete tour scene without a display and checks its structure: names, tags, parents,
 * colliders and spacing. The refs returned by the builder are compared with what the world finds
 * by name, so both views of the scene have to agree. Sizes are derived from each body's own radius
 * and the shared scale factor, not from fixed numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/GameGlobal.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/SolarSystemBuilder.h"
#include "solar/Planet.h"
#include "solar/RingManager.h"
#include "solar/SimpleSysObject.h"
#include "solar/SolarFixture.h"

namespace sg::test {
namespace {

class SolarSystemBuilderTest : public SolarTest {
protected:
    // The scene type is a global that the base fixture leaves alone. Restoring it here also covers
    // a test that stops early on a failed assertion.
    void TearDown() override { GameGlobal::sceneType = Enums::SceneType::solarSysytem; }

    SolarSystemRefs BuildTour() {
        SolarSystemRefs refs;
        // The builder runs while Build loads the scene, so `refs` is filled by the time it
        // returns.
        Build([&](Scene& scene) {
            refs = BuildSolarSystem(scene, MakeCamera(scene, Vec3(0.0f), Vec3(0, 0, 1)));
        });
        return refs;
    }
    // Radius in scene units. The object must carry a SimpleSysObject, centres included, as the
    // pointer is used unchecked.
    static float Radius(const SceneObject& o) {
        return o.GetComponent<SimpleSysObject>()->equatorialRadius * SimpleSysObject::scaleFactor;
    }
};

TEST_F(SolarSystemBuilderTest, TheSunAndNineBodiesAreTaggedRootsThatShowTheirBodyAsAChild) {
    const SolarSystemRefs refs = BuildTour();
    ASSERT_NE(refs.sun, nullptr);
    EXPECT_EQ(refs.sun->name(), "Sun");
    for (int i = 0; i < 10; ++i) {
        const auto type = Enums::Planet(i);
        std::string name = Enums::Name(type);
        // Object names start with a capital, so "mars" has to become "Mars" for Find to match.
        name[0] = char(std::toupper(name[0]));
        SCOPED_TRACE(name);
        SceneObject* root = h.world().Find(name);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->transform().parent(), nullptr);
        EXPECT_EQ(root->tag(), "Planet");
        const Planet* planet = root->GetComponent<Planet>();
        ASSERT_NE(planet, nullptr);
        EXPECT_EQ(planet->planetType, type);
        ASSERT_NE(planet->planet, nullptr);
        EXPECT_EQ(planet->planet->transform().parent(), &root->transform());
        EXPECT_NE(planet->planet->GetComponent<MeshRenderer>(), nullptr);
        // The solid collider is the shown body's size, so the gaze and a click hit what is seen.
        const SphereCollider* collider = root->GetComponent<SphereCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->isTrigger());
        EXPECT_NEAR(collider->radius(), Radius(*root), 1e-4f);
        // The scale is a diameter, which fits a mesh of radius 0.5 at scale 1.
        EXPECT_NEAR(planet->planet->transform().localScale().x, 2.0f * Radius(*root), 1e-4f);
    }
    EXPECT_EQ(refs.planets.size(), 9u + 9u);  // the planets, then the moons
    EXPECT_NE(h.world().Find("Saturn")->GetComponent<RingManager>(), nullptr);
    EXPECT_NE(h.world().Find("Saturn")->transform().Find("Ring"), nullptr);
    EXPECT_NE(h.world().Find("BtnLText"), nullptr);
}

TEST_F(SolarSystemBuilderTest, EveryBodyClearsWhatItOrbitsAndTheTourStartsWithinReach) {
    const SolarSystemRefs refs = BuildTour();
    for (Transform* t : refs.planets) {
        const SceneObject& body = t->sceneObject();
        SCOPED_TRACE(body.name());
        const SimpleSysObject* orbit = body.GetComponent<SimpleSysObject>();
        ASSERT_NE(orbit, nullptr);
        const SceneObject& centre = orbit->moveAround->sceneObject();
        // Free space between surfaces, not centres. At distance 10 with radii 2 and 3 the gap is
        // 5; round Saturn the 3 grows to 6.81 and leaves 1.19.
        const float gap =
            glm::length(t->position() - orbit->moveAround->position()) - Radius(body) -
            Radius(centre) * (centre.name() == "Saturn" ? 2.27f : 1.0f);  // its rings' outer edge
        EXPECT_GT(gap, 1.0f);
    }
    EXPECT_LT(glm::length(refs.viewStart - refs.viewTarget), 250.0f) << "the tour starts within reach";
}

TEST_F(SolarSystemBuilderTest, InTheCombatTheTourHudIsHidden) {
    // Set before the build, so it is in force while the scene is being made.
    GameGlobal::sceneType = Enums::SceneType::spaceCombat;
    BuildTour();
    EXPECT_EQ(h.world().Find("BtnLText"), nullptr);
}

}  // namespace
}  // namespace sg::test
