/*
 * Checks how one enemy fighter moves, shoots and dies, by putting it at a chosen offset from a
 * halted craft, stepping the harness and reading back positions, sounds and the global score. The
 * fixture brings the arena to the point where fighters fly, and notes the craft's place as the
 * centre for the distances. The tests then reactivate the same fighter as often as they need, even
 * after it was destroyed.
 */
#include "combat/CombatFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"

using namespace sg;

namespace {

// One fighter with the craft holding still at the origin, the director's start delay passed.
class OneFighter : public ::testing::Test {
protected:
    void SetUp() override {
        test::ArenaDesc d;
        d.enemies = 1;
        h.Start(d);
        h.Step();
        h.player->SetIsAutoWalk(false);
        ASSERT_TRUE(h.StepUntilFightersFly());
        // Taken last, after the craft was halted and the wait is over, so that offsets and
        // distances refer to its resting place.
        craft = h.player->GetPosition();
    }
    Enemy& e() { return *h.enemies[0]; }
    void PlaceAt(const Vec3& offset, float speed) {
        e().Activate(craft + offset, speed);
        // Set after activation, so a test starts from a known heading, +z, whatever the fighter
        // had before.
        e().transform().SetRotation(MathUtil::Identity());
    }
    float Distance() const { return glm::distance(h.enemies[0]->transform().position(), craft); }

    test::CombatHarness h;
    Vec3 craft{0.0f};
};

TEST_F(OneFighter, HoldsAt400AndClosesInFromFarther) {
    PlaceAt(Vec3(400.0f, 0.0f, 0.0f), 10.0f);
    h.Step();
    EXPECT_EQ(Distance(), 400.0f);
    PlaceAt(Vec3(400.5f, 0.0f, 0.0f), 10.0f);
    h.Step();
    // Asks just for movement, not for a shorter distance: the fighter starts with the craft off to
    // its side and may have to turn first.
    EXPECT_NE(e().transform().position(), craft + Vec3(400.5f, 0.0f, 0.0f));
}

TEST_F(OneFighter, StraysBeyond1400AreMovedBackKeepingTheirSpeed) {
    PlaceAt(Vec3(0.0f, 1400.0f, 0.0f), 10.0f);
    h.Step();
    // The fighter may fly on during the step, hence one unit of slack; a stray would end up at
    // 1100 or nearer.
    EXPECT_GT(Distance(), 1399.0f) << "exactly 1400 is not a stray";
    PlaceAt(Vec3(0.0f, 1400.5f, 0.0f), 12.0f);
    h.Step();
    EXPECT_GE(Distance(), 700.0f - 0.01f);
    EXPECT_LE(Distance(), 1100.0f + 0.01f);
    EXPECT_EQ(e().speed, 12.0f);
    EXPECT_TRUE(e().GetIsActive());
}

TEST_F(OneFighter, ShotsToDestroyFollowTheDifficulty) {
    struct Case {
        Enums::GameDifficulty difficulty;
        int mostShots;  // a draw of 35, 24 or 19 health per shot
    };
    // The counts fit 100 health: 35 a shot needs three (105), 24 needs five (four give 96) and 19
    // needs six (five give 95).
    for (Case c : {Case{Enums::GameDifficulty::easy, 3}, Case{Enums::GameDifficulty::medium, 5},
                   Case{Enums::GameDifficulty::hard, 6}}) {
        GameGlobal::gameDifficulty = c.difficulty;
        int fewest = 100, most = 0;
        // The damage varies by draw, so many rounds are needed for both the luckiest and the
        // unluckiest run to turn up.
        for (int round = 0; round < 400; ++round) {
            PlaceAt(Vec3(600.0f, 0.0f, 0.0f), 0.0f);
            // The cap of 10 is above the largest expected count, so a fighter that never dies
            // fails the check instead of hanging the loop.
            int shots = 0;
            while (e().GetIsActive() && shots < 10) e().Damage(), ++shots;
            fewest = std::min(fewest, shots);
            most = std::max(most, shots);
        }
        EXPECT_EQ(fewest, 1) << Enums::Name(c.difficulty) << ": a draw of 100 kills at once";
        EXPECT_EQ(most, c.mostShots) << Enums::Name(c.difficulty);
    }
}

TEST_F(OneFighter, ADestroyedFighterScoresOnceExplodesAndIsParked) {
    PlaceAt(Vec3(600.0f, 0.0f, 0.0f), 0.0f);
    // Read before the kill, because destruction moves the fighter to its parking place far down
    // the z axis.
    const Vec3 at = e().transform().position();
    while (e().GetIsActive()) e().Damage();
    EXPECT_EQ(GameGlobal::score, 10);
    EXPECT_EQ(h.hud->txtScore->text(), "10");
    EXPECT_TRUE(h.enemyExplosion->isActive);
    EXPECT_EQ(h.enemyExplosion->transform().position(), at);
    EXPECT_EQ(h.Heard(h.boom), 1);
    EXPECT_EQ(e().transform().position(), Vec3(0.0f, 0.0f, -9999.0f));
    EXPECT_TRUE(e().sceneObject().activeSelf());
    EXPECT_FALSE(e().GetComponent<Collider>()->enabled());
}

TEST_F(OneFighter, StopsWhereItIsWhenPlayEnds) {
    PlaceAt(Vec3(900.0f, 0.0f, 0.0f), 20.0f);
    h.Step();
    GameGlobal::gameState = Enums::GameState::gameOver;
    const Vec3 at = e().transform().position();
    const Quat facing = e().transform().rotation();
    h.Step(10);
    EXPECT_EQ(e().transform().position(), at);
    EXPECT_EQ(e().transform().rotation(), facing);
}

TEST_F(OneFighter, FiresEveryHalfSecondOnlyWithTheCraftAheadAndInSight) {
    struct Case {
        float yaw;  // of the fighter at 300 units along +x from the craft; −90 faces the craft
        bool wall;  // a solid box between them
        bool fires;
    };
    const Case cases[] = {
        {-90.0f, false, true},
        {0.0f, false, false},  // the craft exactly 90 degrees off the nose
        {-1.0f, false, true},  // just inside
        {-90.0f, true, false},
    };
    for (const Case& c : cases) {
        GameGlobal::health = 100;  // the bolts that hit must not end the game
        SceneObject& wall = h.world().CreateObject("Wall");
        wall.AddComponent<BoxCollider>(Vec3(1.0f, 50.0f, 50.0f));
        // The wall exists in each case; without need of it, it stands behind the craft, off the
        // line of fire.
        wall.transform().SetPosition(craft + Vec3(c.wall ? 150.0f : -500.0f, 0.0f, 0.0f));
        e().rotationalDamp = 0.0f;  // holds its heading
        PlaceAt(Vec3(300.0f, 0.0f, 0.0f), 0.0f);
        e().transform().SetRotation(MathUtil::Euler(0.0f, c.yaw, 0.0f));
        const int before = h.Heard(h.zap);
        h.Step(50);  // 1 s
        const int shots = h.Heard(h.zap) - before;
        if (c.fires) {
            // With half a second between shots, one second holds one or two, depending on where
            // the timer stood at the start.
            EXPECT_GE(shots, 1) << c.yaw;
            EXPECT_LE(shots, 2) << c.yaw;
        } else {
            EXPECT_EQ(shots, 0) << c.yaw << " wall " << c.wall;
        }
        SceneObject::Destroy(wall);
        h.Step();
    }
}

}  // namespace
