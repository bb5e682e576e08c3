/*
 * Drives the in-game HUD on its own, without a craft or fighters, and reads the result from its
 * widgets. Load builds a small scene and refills the shared set of widget pointers, so the
 * pointers a test reads belong to the latest load. Score, health and mode live in GameGlobal
 * statics that are not part of the scene: a test sets its starting values before loading and its
 * in-game changes after. Time passes only when the test steps the harness, which makes fades and
 * the panel's movement exact to the step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/GameOverResult.h"
#include "combat/InGameHUD.h"
#include "frame/FrameTestSupport.h"
#include "platform/app/SettingsStore.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

using namespace sg;

namespace {

// The HUD with every widget it drives, in a scene of its own; the head starts looking along +z.
struct Hud {
    InGameHUD* hud = nullptr;
    Transform* head = nullptr;
    Text *title = nullptr, *score = nullptr, *health = nullptr, *message = nullptr;
    SceneObject* healthBox = nullptr;
    Image *pain = nullptr, *arrow = nullptr, *dead = nullptr, *fade = nullptr;
    SceneObject* panel = nullptr;
    // Labels of the game-over result; they are wired to the GameOverResult on the panel, not to
    // the HUD itself.
    Text *resultScore = nullptr, *best = nullptr, *newBest = nullptr;
};

class HudTest : public ::testing::Test {
protected:
    // May be called several times in one test: each call registers the scene again and rebuilds
    // it, so widget pointers copied out earlier must not be used afterwards.
    void Load() {
        h.world().scenes().Register("Hud", {nullptr, [this](Scene& s) { Build(s); }});
        h.world().scenes().LoadSceneNow("Hud");
    }
    void Build(Scene& s) {
        x.head = &s.CreateObject("Main Camera").transform();
        // Away from the origin and different on each axis, so a panel placed relative to the
        // world, or with two axes swapped, fails the position checks.
        x.head->SetPosition({3, 2, 1});
        UiBuilder ui(s);
        Transform& root = ui.MakeCanvas("Canvas").transform();
        // The placeholder "x" differs from what the tests expect, so an empty message or a "0" can
        // only be there because it was written.
        auto text = [&](const char* name) { return &ui.MakeText(name, root, UiRect::Fill(), "x", 20); };
        x.title = text("txtScoreTitle");
        x.score = text("txtScore");
        x.health = text("txtHealth");
        x.message = text("txtMessage");
        x.healthBox =
            &ui.MakeRect("imgHealthBackground", root, UiRect::Centered({0, 0}, {10, 10})).sceneObject();
        auto image = [&](const char* name) { return &ui.MakeImage(name, root, UiRect::Fill(), Vec4(1)); };
        x.pain = image("imgPain");
        x.arrow = image("DamageArrow");
        x.dead = image("imgDead");
        x.fade = &ui.MakeImage("imgFade", root, UiRect::Fill(), Vec4(0, 0, 0, 1));
        // A bare object without a canvas, since the tests read only its active flag, position and
        // rotation.
        x.panel = &s.CreateObject("pnlGameOver");
        GameOverResult& result = x.panel->AddComponent<GameOverResult>();
        // The result labels hang on the main canvas and not under the panel, so hiding the panel
        // does not hide them.
        result.txtResultScore = x.resultScore = text("txtResultScore");
        result.txtBest = x.best = text("txtBest");
        result.txtNewBest = x.newBest = text("txtNewBest");
        // Created last, when the widgets it is given already exist.
        InGameHUD& hud = s.CreateObject("InGameHUD").AddComponent<InGameHUD>();
        hud.vrCamera = x.head;
        hud.txtScoreTitle = x.title;
        hud.txtScore = x.score;
        hud.txtHealth = x.health;
        hud.txtMessage = x.message;
        hud.imgHealthBackground = x.healthBox;
        hud.imgPain = x.pain;
        hud.damageArrowTransform = &x.arrow->transform();
        hud.imgDead = x.dead;
        hud.imgFade = x.fade;
        hud.pnlGameOver = x.panel;
        x.hud = &hud;
    }

    test::GameHarness h;
    Hud x;
};

TEST_F(HudTest, StartsFromAFreshGameWhateverTheLastOneLeft) {
    // Leftovers of a lost game, set before the load so that starting the HUD has to overwrite
    // them: 370 must become 0, and health 0 must become 100.
    GameGlobal::score = 370;
    GameGlobal::health = 0;
    Load();
    EXPECT_EQ(x.score->text(), "0");
    EXPECT_EQ(x.health->text(), "100");
    EXPECT_EQ(x.message->text(), "");
    EXPECT_EQ(GameGlobal::score, 0);
    EXPECT_EQ(GameGlobal::health, 100);
    EXPECT_FALSE(x.pain->enabled());
    EXPECT_FALSE(x.arrow->enabled());
    EXPECT_FALSE(x.dead->enabled());
    EXPECT_FALSE(x.panel->activeSelf());
}

TEST_F(HudTest, ScoreIsRewrittenOnlyWhenItChanges) {
    Load();
    x.hud->AddScore(10);
    EXPECT_EQ(x.score->text(), "10");
    // Overwrites the label behind the HUD's back: any rewrite would replace "mark", even one with
    // the same number.
    x.score->SetText("mark");
    x.hud->AddScore(0);  // same score: the label is left alone
    EXPECT_EQ(x.score->text(), "mark");
    x.hud->AddScore(10);
    EXPECT_EQ(x.score->text(), "20");
    EXPECT_EQ(GameGlobal::score, 20);
}

TEST_F(HudTest, NegativeHealthIsStoredAndShownAsZero) {
    Load();
    // Written straight to the static, past any limit the HUD applies, so ShowHealth itself has to
    // raise −25 to 0 in both the store and the label.
    GameGlobal::health = -25;
    x.hud->ShowHealth();
    EXPECT_EQ(GameGlobal::health, 0);
    EXPECT_EQ(x.health->text(), "0");
}

TEST_F(HudTest, ShowUIHidesTheScoreAndTheHealthBoxButNotTheHealthLabel) {
    Load();
    x.hud->ShowUI(false);
    EXPECT_FALSE(x.title->enabled());
    EXPECT_FALSE(x.score->enabled());
    EXPECT_FALSE(x.healthBox->activeSelf());
    // The label's own flag is untouched: the box is switched off as an object, and the label is
    // not one of its children here.
    EXPECT_TRUE(x.health->enabled());
    x.hud->ShowUI(true);
    EXPECT_TRUE(x.title->enabled() && x.score->enabled() && x.healthBox->activeSelf());
}

TEST_F(HudTest, PainFlashFadesAtFiftyPerSecondAndEndsBelowTwenty) {
    Load();  // steps of 0.02 s: one unit of strength per physics step
    x.hud->SetPainColorAlpha(255);
    h.Step();
    EXPECT_TRUE(x.pain->enabled());
    EXPECT_TRUE(x.arrow->enabled());
    EXPECT_NEAR(x.hud->painAlpha(), 254.0f, 1e-3f);
    // Strength runs from 0 to 255 while the colour's alpha runs from 0 to 1, so 254 becomes about
    // 0.996.
    EXPECT_NEAR(x.pain->color().a, 254.0f / 255.0f, 1e-4f);
    EXPECT_NEAR(x.pain->color().r, 0.8f, 1e-6f);
    EXPECT_NEAR(x.arrow->transform().eulerAngles().y, 225.0f, 1e-3f);  // world yaw −135

    // A new hit during the flash restarts it at full strength.
    h.Step(100);
    // The strength has fallen to 154 by now (254 − 100); setting it again must count from 255, not
    // add to the remainder.
    x.hud->SetPainColorAlpha(255);
    h.Step(235);  // 255 − 235 = 20: not yet below 20
    EXPECT_TRUE(x.pain->enabled());
    // Nominally 20; the looser bound leaves room for rounding over the 235 steps.
    EXPECT_GT(x.hud->painAlpha(), 19.0f);
    // One more step would give 19, which is below the limit, so the strength drops straight to 0
    // and both images switch off.
    h.Step();
    EXPECT_EQ(x.hud->painAlpha(), 0.0f);
    EXPECT_FALSE(x.pain->enabled());
    EXPECT_FALSE(x.arrow->enabled());
}

TEST_F(HudTest, FadeOverlayClearsOverTwoSecondsThenSwitchesOff) {
    Load();
    h.Step();
    EXPECT_TRUE(x.fade->enabled());
    h.StepSeconds(1.0);
    // Half of the two seconds gives half the opacity. The tolerance covers the step already taken,
    // which at 0.02 s is worth 0.01.
    EXPECT_NEAR(x.fade->color().a, 0.5f, 0.03f);
    EXPECT_EQ(x.fade->color().r, 0.0f);
    // About 2.12 s in total, just past the end of the fade.
    h.StepSeconds(1.1);
    EXPECT_FALSE(x.fade->enabled());
}

TEST_F(HudTest, LabelsMoveToTheCornerOnlyForTheHandHeldPhone) {
    struct Case {
        Enums::GameMode mode;
        Enums::GameController controller;
        bool moved;
    };
    const Case cases[] = {
        {Enums::GameMode::normal, Enums::GameController::manual, true},
        {Enums::GameMode::normal, Enums::GameController::automatic, false},
        {Enums::GameMode::vr, Enums::GameController::manual, false},
    };
    for (const Case& c : cases) {
        // Mode and controller are set before the load, so the HUD starts with them already in
        // place.
        GameGlobal::gameMode = c.mode;
        GameGlobal::gameController = c.controller;
        Load();
        h.Step();
        RectTransform* box = x.healthBox->GetComponent<RectTransform>();
        // Packs both enum values into one number, the mode in the tens and the controller in the
        // units, to show which case failed.
        SCOPED_TRACE(int(c.mode) * 10 + int(c.controller));
        // Comparing with the flag checks both directions: the moved case must be at this position
        // and the other two must not be.
        EXPECT_EQ(x.score->rectTransform()->anchoredPosition() == Vec2(220, -50), c.moved);
        EXPECT_EQ(x.title->rectTransform()->anchoredPosition() == Vec2(100, -50), c.moved);
        EXPECT_EQ(box->anchoredPosition() == Vec2(120, -120), c.moved);
        EXPECT_EQ(box->anchorMin() == Vec2(0, 1) && box->anchorMax() == Vec2(0, 1), c.moved);
    }
}

TEST_F(HudTest, GameOverPanelStandsAheadOfTheHeadAndFollowsOnlyPastFortyFiveDegrees) {
    Load();
    h.Step();
    // Pitched up 30 degrees, the forward vector has a horizontal length of cos 30 = 0.866. The
    // panel is thus 1.3 × 0.866 = 1.126 away on the ground plane, at about x = 4.13 and z = 1.
    x.head->SetRotation(MathUtil::Euler({-30, 90, 0}));  // looking up and to the right (+x)
    x.hud->ShowDead();
    // Set by hand, as this scene has no craft or director to end the game.
    GameGlobal::gameState = Enums::GameState::gameOver;
    EXPECT_TRUE(x.panel->activeSelf());
    EXPECT_TRUE(x.dead->enabled());
    EXPECT_FALSE(x.message->enabled());
    const Vec3 f = x.head->forward();
    Vec3 p = x.panel->transform().position();
    EXPECT_NEAR(p.x, 3 + 1.3f * f.x, 1e-4f);
    EXPECT_NEAR(p.y, 2.4f, 1e-4f);  // 0.4 above the head, whatever the pitch
    EXPECT_NEAR(p.z, 1 + 1.3f * f.z, 1e-4f);
    // Upright, its forward pointing away from the head.
    const Vec3 e = x.panel->transform().eulerAngles();
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    EXPECT_NEAR(e.y, 90.0f, 1e-2f);

    // The panel faces yaw 90, so 134 is a turn of 44 degrees.
    x.head->SetRotation(MathUtil::Euler({-30, 134, 0}));  // within 45 degrees: stays
    h.Step();
    EXPECT_NEAR(glm::length(x.panel->transform().position() - p), 0.0f, 1e-5f);
    // 46 degrees from the panel's yaw, though just 2 from the last head yaw: the angle is measured
    // from where the panel stands, so slow turning adds up until it moves.
    x.head->SetRotation(MathUtil::Euler({-30, 136, 0}));  // past 45: comes in front again
    h.Step();
    p = x.panel->transform().position();
    EXPECT_NEAR(p.x, 3 + 1.3f * x.head->forward().x, 1e-4f);
    EXPECT_NEAR(x.panel->transform().eulerAngles().y, 136.0f, 1e-2f);
}

}  // namespace

// Each row gives the best stored beforehand, the score reached, the text shown, the value stored
// afterwards and whether the new-best mark appears.
TEST_F(HudTest, GameOverShowsTheScoreAndTheBestAndMarksANewBestOnce) {
    const struct {
        int storedBest, score;
        const char *best, *kept;
        bool mark;
    } cases[] = {
        {30, 20, "BEST 30", "30", false},
        {30, 30, "BEST 30", "30", false},  // equalling the best is not beating it
        {30, 50, "BEST 50", "50", true},
        {0, 0, "BEST 0", "0", false},
    };
    // Selects the record the test reads and writes, "BestScoreMedium"; another difficulty would
    // not match that key.
    GameGlobal::gameDifficulty = Enums::GameDifficulty::medium;
    Load();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        SettingsStore::Get().SetInt("BestScoreMedium", c.storedBest);
        // Starting the HUD sets the score back to 0, so the points added next are exactly the
        // row's score and nothing carries over from the row before.
        h.world().scenes().LoadSceneNow("Hud");  // a new game
        x.hud->AddScore(c.score);
        x.hud->ShowDead();
        // In the row 30 → 50 the first call has already stored 50. Comparing afresh would find 50
        // no better than 50 and drop the mark, so the result of the first call must stand.
        x.hud->ShowDead();  // a further contact repeats the game over: the result stays the same
        EXPECT_EQ(x.resultScore->text(), "SCORE " + std::to_string(c.score));
        EXPECT_EQ(x.best->text(), c.best);
        EXPECT_EQ(x.newBest->enabled(), c.mark);
        EXPECT_EQ(std::to_string(SettingsStore::Get().GetInt("BestScoreMedium")), c.kept);
    }
}
