/*
 * Steps a field of asteroids around the craft and checks where rocks are placed, when they are
 * wrapped back, how they move and how shots break them. Speeds, positions and the craft's walk are
 * set by hand where an exact distance counts. Start has to come first in a test, as it sets up the
 * harness and gives the rocks their first frame.
 */
#include "combat/CombatFixture.h"

using namespace sg;

namespace {

class Field : public ::testing::Test {
protected:
    void Start(int rocks) {
        test::ArenaDesc d;
        d.asteroids = rocks;
        d.enemies = 0;
        h.Start(d);
        h.Step();
    }
    float Distance(const Asteroid* a) const {
        return glm::distance(a->transform().position(), h.player->GetPosition());
    }
    test::CombatHarness h;
};

TEST_F(Field, RocksStartOnTheSpawnSphereAroundTheCraft) {
    Start(20);
    EXPECT_EQ(h.field->activeAsteroidCount, 20);
    for (Asteroid* a : h.asteroids) {
        // Around the origin (the craft had not run a frame yet), less one frame's drift.
        EXPECT_NEAR(glm::length(a->transform().position()), 950.0f, 0.05f);
        const float s = a->transform().localScale().x;
        EXPECT_GE(s, 0.1f);
        EXPECT_LE(s, 1.0f);
        EXPECT_TRUE(a->isActive);
        EXPECT_TRUE(a->GetComponent<Collider>()->enabled());
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(a->driftAxis[i], 0.0f);
            EXPECT_LE(a->rotationalAxis[i], 1.0f);
        }
    }
}

TEST_F(Field, ARockLeftBeyond1300IsWrappedBackAround) {
    Start(1);
    Asteroid& a = *h.asteroids[0];
    a.rotationSpeed = 0.0f;  // holds still
    // Zero spin also stops the drift, so with the craft's walk off too, the distance set is the
    // one seen in the frame and the limit itself can be tried exactly.
    h.player->SetIsAutoWalk(false);
    const Vec3 craft = h.player->GetPosition();
    a.transform().SetPosition(craft + Vec3(0.0f, 0.0f, 1300.0f));
    h.Step();
    EXPECT_EQ(a.transform().position(), craft + Vec3(0.0f, 0.0f, 1300.0f)) << "exactly 1300 stays";
    // Repeated, because the new distance may fall anywhere from 800 to 1000.
    for (int round = 0; round < 20; ++round) {
        a.transform().SetPosition(craft + Vec3(0.0f, 0.0f, 1300.5f));
        h.Step();
        EXPECT_GE(Distance(&a), 800.0f - 0.01f);
        EXPECT_LE(Distance(&a), 1000.0f + 0.01f);
    }
}

TEST_F(Field, SpinAndDriftOnlyWhenBothSpeedsArePositive) {
    Start(1);
    Asteroid& a = *h.asteroids[0];
    struct Case {
        float spin, drift;
        bool moves;
    };
    for (Case c : {Case{0.0f, 1.0f, false}, Case{1.0f, 0.0f, false}, Case{10.0f, 2.0f, true}}) {
        a.rotationSpeed = c.spin;
        a.driftSpeed = c.drift;
        // Along x alone, so one frame's shift is simply 2 * 0.02 = 0.04 units in the moving row.
        a.driftAxis = Vec3(1.0f, 0.0f, 0.0f);
        const Vec3 at = a.transform().position();
        const Quat facing = a.transform().rotation();
        h.Step();
        const bool moved = a.transform().position() != at || a.transform().rotation() != facing;
        EXPECT_EQ(moved, c.moves) << c.spin << " " << c.drift;
        if (c.moves) {
            EXPECT_NEAR(a.transform().position().x - at.x, 2.0f * 0.02f, 1e-4f);
        }
    }
    // During game over the field stands still.
    GameGlobal::gameState = Enums::GameState::gameOver;
    // Spin 10 and drift 2 are still set from the last row, so only the game state can hold the
    // rock.
    const Vec3 at = a.transform().position();
    h.Step(5);
    EXPECT_EQ(a.transform().position(), at);
}

TEST_F(Field, ShotsWearARockDownAndADestroyedOneBreaksAtTheNextHit) {
    Start(100);
    const int impacts = h.Heard(h.impact);
    int total = 0, most = 0;
    for (Asteroid* a : h.asteroids) {
        // A rock is re-placed only when it breaks.
        const Vec3 at = a->transform().position();
        // No frame runs in this loop, so drift can't move the rock and a changed position means it
        // broke. The breaking shot is counted, and 30 ends the loop should a rock not break. A
        // health of 100 lasts 5 shots at 20 each and 20 shots at 5 each.
        int shots = 0;
        while (a->transform().position() == at && shots < 30) a->Damage(), ++shots;
        EXPECT_GE(shots, 5);   // 20 health a shot at most
        EXPECT_LE(shots, 20);  // 5 at least
        most = std::max(most, shots);
        total += shots;
        EXPECT_GE(Distance(a), 800.0f - 0.01f);
    }
    EXPECT_EQ(most, 20) << "some rock drew 5 health a shot";
    EXPECT_EQ(h.Heard(h.impact), impacts + total) << "every hit is heard";
    EXPECT_TRUE(h.rockExplosion->isActive);

    Asteroid& a = *h.asteroids[0];
    const Vec3 at = a.transform().position();
    a.Damage();
    EXPECT_NE(a.transform().position(), at) << "its health is not restored: the next hit breaks it again";
}

}  // namespace
