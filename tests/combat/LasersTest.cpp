/*
 * Checks when pooled bolts and the craft's explosion switch on and off. The fixture starts the
 * arena and runs one frame, so each test begins in play. Tests then call Activate, step whole
 * frames and read isActive, the position, the collider and the sounds heard.
 */
#include "combat/CombatFixture.h"

using namespace sg;

namespace {

class Lasers : public ::testing::Test {
protected:
    void SetUp() override {
        h.Start();
        h.Step();  // the director puts the game into play
    }
    test::CombatHarness h;
};

TEST_F(Lasers, PooledObjectsSwitchThemselvesOffAtCreation) {
    for (PlayerLaser* b : h.bolts) EXPECT_FALSE(b->sceneObject().activeSelf());
    for (EnemyLaser* b : h.enemyBolts) {
        EXPECT_FALSE(b->sceneObject().activeSelf());
        EXPECT_FALSE(b->GetComponent<Collider>()->enabled());
    }
    EXPECT_FALSE(h.craftExplosion->sceneObject().activeSelf());
    EXPECT_FALSE(h.enemies[0]->sceneObject().activeSelf());
}

TEST_F(Lasers, BoltLivesWhileItsAgeIsAtMostItsLife) {
    PlayerLaser& b = *h.bolts[0];
    b.Activate(Vec3(0.0f), MathUtil::Identity());
    h.Step(50);  // age exactly 1 s (50 frames of 0.02 s)
    EXPECT_TRUE(b.isActive);
    EXPECT_NEAR(b.transform().position().z, 3000.0f, 0.5f);
    // This frame takes the age to 1.02 s, past the 1 s life; an age equal to the life still counts
    // as alive.
    h.Step();
    EXPECT_FALSE(b.isActive);
    EXPECT_FALSE(b.sceneObject().activeSelf());
}

// A second Activate moves and turns the bolt but leaves its age running: 30 frames before it and
// 20 after make 1 s, so the next frame ends the flight.
TEST_F(Lasers, ReactivatedBoltEndsAtItsFirstActivationsAgeLimit) {
    PlayerLaser& b = *h.bolts[0];
    b.Activate(Vec3(0.0f), MathUtil::Identity());
    h.Step(30);
    b.Activate(Vec3(100.0f, 0.0f, 0.0f), MathUtil::Euler(0.0f, 90.0f, 0.0f));  // along +x now
    h.Step(20);
    ASSERT_TRUE(b.isActive);
    EXPECT_NEAR(b.transform().position().x, 100.0f + 20 * 0.02f * 3000.0f, 1.0f);
    h.Step();
    EXPECT_FALSE(b.isActive);
}

TEST_F(Lasers, EnemyBoltColliderIsOnOnlyInFlightAndItsShotIsHeard) {
    EnemyLaser& b = *h.enemyBolts[0];
    Collider& c = *b.GetComponent<Collider>();
    b.Activate(Vec3(0.0f), MathUtil::Identity());
    EXPECT_TRUE(c.enabled());
    EXPECT_EQ(h.Heard(h.zap), 1);
    // 51 frames are 1.02 s, one frame past the bolt's life.
    h.Step(51);
    EXPECT_FALSE(b.isActive);
    EXPECT_FALSE(c.enabled());
}

TEST_F(Lasers, BoltsVanishWhenPlayEndsButTheExplosionPlaysOut) {
    h.bolts[0]->Activate(Vec3(0.0f), MathUtil::Identity());
    h.enemyBolts[0]->Activate(Vec3(0.0f), MathUtil::Identity());
    h.craftExplosion->Activate(Vec3(1.0f), MathUtil::Identity());
    EXPECT_EQ(h.Heard(h.boom), 1);
    EXPECT_TRUE(h.craftExplosion->GetComponent<ParticleBurst>()->isPlaying());
    GameGlobal::gameState = Enums::GameState::gameOver;
    // The bolts go on the first frame after play ends, long before their age would end them.
    h.Step();
    EXPECT_FALSE(h.bolts[0]->isActive);
    EXPECT_FALSE(h.enemyBolts[0]->isActive);
    h.Step(74);  // 1.5 s of age in all
    EXPECT_TRUE(h.craftExplosion->isActive);
    h.Step();
    EXPECT_FALSE(h.craftExplosion->sceneObject().activeSelf());
}

}  // namespace
