/*
 * Shows the combat's state over the view, and resets health and score in GameGlobal when it is
 * created. Calls from outside store a value or switch an element. The pain flash and the game-over
 * panel then run on in the physics step, driven by painColorAlpha and GameGlobal::gameState, while
 * the fade-in runs as a sequence of its own. Scene references are tested before use, so a missing
 * element is skipped. OnCreate has to come first, since it looks up the arrow's image and the
 * panel's transform that the later steps use.
 */
#include "combat/InGameHUD.h"

#include <cstdio>

#include "combat/GameOverResult.h"
#include "combat/GazeReticlePointer.h"
#include "game/GameGlobal.h"
#include "game/PlayerOptions.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sg {

namespace {

constexpr float kPainFadePerSecond = 50.0f;  // on the 0…255 scale
// Below this the flash is cut off instead of fading to nothing. From 255 it lasts (255 - 20) / 50,
// about 4.7 seconds.
constexpr float kPainCutOff = 20.0f;
constexpr float kFadeSeconds = 2.0f;
constexpr float kPanelFollowAngle = 45.0f;
constexpr float kPanelAhead = 1.3f;
constexpr float kPanelAbove = 0.4f;
constexpr float kArrowYaw = -135.0f;

// Accepts a null graphic and calls SetEnabled only on a change, as the physics step asks for the
// same state again and again during a flash.
void SetEnabledIf(Graphic* g, bool on) {
    if (g && g->enabled() != on) g->SetEnabled(on);
}

}  // namespace

void InGameHUD::OnCreate() {
    SingletonComponent<InGameHUD>::OnCreate();
    if (txtMessage) txtMessage->SetText("");
    GameGlobal::health = 100;
    GameGlobal::score = 0;
    // Kept equal to the last score written, so AddScore can tell whether the label needs new text.
    oldScore = 0;
    if (txtScore) WriteNumber(*txtScore, GameGlobal::score);
    if (txtHealth) WriteNumber(*txtHealth, GameGlobal::health);
    if (imgPain) {
        imgPain->SetColor(painColor);
        imgPain->SetEnabled(false);
    }
    painColorAlpha = 0.0f;
    if (damageArrowTransform) {
        imgDamageArrow = damageArrowTransform->sceneObject().GetComponent<Image>();
        uiDamageArrowRectTransform = damageArrowTransform->sceneObject().GetComponent<RectTransform>();
    }
    if (imgDamageArrow) {
        imgDamageArrow->SetColor(painColor);
        imgDamageArrow->SetEnabled(false);
    }
    if (imgDead) imgDead->SetEnabled(false);
    if (pnlGameOver) {
        pnlGameOverTransform = &pnlGameOver->transform();
        pnlGameOver->SetActive(false);
    }
}

void InGameHUD::OnStart() {
    if (GameGlobal::gameMode == Enums::GameMode::normal &&
        GameGlobal::gameController == Enums::GameController::manual) {
        // Phone in the hand: the numbers go up in the corner, clear of the thumbs.
        if (RectTransform* r = txtScoreTitle ? txtScoreTitle->rectTransform() : nullptr)
            r->SetAnchoredPosition(handheldScoreTitleAt);
        if (RectTransform* r = txtScore ? txtScore->rectTransform() : nullptr)
            r->SetAnchoredPosition(handheldScoreAt);
        if (RectTransform* r =
                imgHealthBackground ? imgHealthBackground->GetComponent<RectTransform>() : nullptr) {
            // Both anchors at the parent's top-left make the position below an offset from that
            // corner: by default 120 to the right and 120 down.
            r->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            r->SetPivot({0.5f, 0.5f});
            r->SetAnchoredPosition(handheldHealthAt);
        }
    }
    StartSequence(FadeIn());
}

// Takes the overlay's alpha from its start value to 0 and keeps its colour; after 1 second half
// the alpha is left. The last colour set may still be faintly opaque, so disabling the image is
// what ends the fade.
Sequence InGameHUD::FadeIn() {
    if (!imgFade) co_return;
    imgFade->SetEnabled(true);
    const Vec4 from = imgFade->color();
    const Vec4 to(from.r, from.g, from.b, 0.0f);
    float timer = 0.0f;
    while (timer <= kFadeSeconds) {
        imgFade->SetColor(glm::mix(from, to, timer / kFadeSeconds));
        timer += Time::deltaTime();
        co_await NextFrame();
    }
    imgFade->SetEnabled(false);
}

void InGameHUD::OnPhysicsStep() {
    if (painColorAlpha > 0.0f) {
        SetEnabledIf(imgPain, true);
        SetEnabledIf(imgDamageArrow, true);
        painColorAlpha -= kPainFadePerSecond * Time::fixedDeltaTime();
        const Vec4 tint(painColor.r, painColor.g, painColor.b, painColorAlpha / 255.0f);
        if (imgPain) imgPain->SetColor(tint);
        if (imgDamageArrow) imgDamageArrow->SetColor(tint);
        if (uiDamageArrowRectTransform) {
            Transform& arrow = uiDamageArrowRectTransform->transform();
            const Vec3 e = arrow.eulerAngles();
            arrow.SetEulerAngles({e.x, kArrowYaw, e.z});
        }
        // Zero also keeps the next step out of this block, until SetPainColorAlpha starts another
        // flash.
        if (painColorAlpha < kPainCutOff) {
            painColorAlpha = 0.0f;
            SetEnabledIf(imgPain, false);
            SetEnabledIf(imgDamageArrow, false);
        }
    }
    const Enums::GameState state = GameGlobal::gameState;
    // The panel stays put until the head has turned more than 45 degrees from its rotation at the
    // last placement, then jumps back in front. If it followed every turn, the gaze could not move
    // across it.
    if ((state == Enums::GameState::gameOver || state == Enums::GameState::missionCompleted) && vrCamera &&
        MathUtil::Angle(vrCamera->rotation(), gameOverRotation) > kPanelFollowAngle)
        SetGameOverPosition();
}

void InGameHUD::ShowUI(bool active) {
    if (txtScoreTitle) txtScoreTitle->SetEnabled(active);
    if (txtScore) txtScore->SetEnabled(active);
    if (imgHealthBackground) imgHealthBackground->SetActive(active);
}

// Compares with the last written score, not with the value added, so a change made directly to
// GameGlobal::score is picked up by the next call, even AddScore(0).
void InGameHUD::AddScore(int value) {
    GameGlobal::score += value;
    if (GameGlobal::score != oldScore) {
        if (txtScore) WriteNumber(*txtScore, GameGlobal::score);
        oldScore = GameGlobal::score;
    }
}

// Replaces the text only. The score and oldScore stay as they are, so AddScore writes over this
// text only once the score differs.
void InGameHUD::ShowScore(const char* value) {
    if (txtScore) txtScore->SetText(value);
}

void InGameHUD::HideMessage() {
    if (txtMessage) txtMessage->SetText("");
}

// Clamps the shared value, not just the text: 10 less a hit of 25 is stored as 0.
void InGameHUD::ShowHealth() {
    if (GameGlobal::health < 0) GameGlobal::health = 0;
    if (txtHealth) WriteNumber(*txtHealth, GameGlobal::health);
}

void InGameHUD::ShowDead() {
    // The game-over buttons take the player's own dwell, as everything else gazed at does.
    if (gazeReticlePointer) gazeReticlePointer->gazeWaitTime = PlayerOptions::DwellSeconds();
    if (txtMessage) txtMessage->SetEnabled(false);
    SetEnabledIf(imgPain, false);
    SetEnabledIf(imgDamageArrow, false);
    if (imgDead) imgDead->SetEnabled(true);
    // Placed before it is activated, so the panel first appears in front of the head.
    SetGameOverPosition();
    for (SceneObject* o : underGameOverCard)
        if (o) o->SetActive(false);
    if (pnlGameOver) {
        // The panel shows the game's result, if it has room for one.
        if (auto* result = pnlGameOver->GetComponent<GameOverResult>()) result->Show(GameGlobal::score);
        pnlGameOver->SetActive(true);
    }
}

void InGameHUD::SetPainColorAlpha(float value) { painColorAlpha = value; }

// Takes the direction from the gaze but the height from the head: a camera at (0, 1.6, 0) looking
// level along +z puts the panel at (0, 2.0, 1.3). Looking up or down brings it closer horizontally
// and leaves its height alone.
void InGameHUD::SetGameOverPosition() {
    if (!vrCamera || !pnlGameOverTransform) return;
    const Vec3 p = vrCamera->position();
    const Vec3 q = p + kPanelAhead * vrCamera->forward();
    const Vec3 at(q.x, p.y + kPanelAbove, q.z);
    pnlGameOverTransform->SetPosition(at);
    // Upright, facing the head: only the yaw of "look at the camera" is kept. Looking straight
    // up or down leaves no yaw to take, so the panel keeps the one it had.
    const Vec3 toCamera = p - at;
    if (toCamera.x * toCamera.x + toCamera.z * toCamera.z > 1e-12f) {
        const float yaw = MathUtil::EulerAngles(MathUtil::LookRotation(toCamera)).y;
        // The half turn points the panel's +z away from the head. In the example above toCamera is
        // (0, -0.4, -1.3), a yaw of 180, so the panel ends at 360, the viewer's own heading.
        pnlGameOverTransform->SetRotation(MathUtil::Euler({0.0f, yaw + 180.0f, 0.0f}));
    }
    gameOverRotation = vrCamera->rotation();
}

void InGameHUD::WriteNumber(Text& label, int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    label.SetText(buf);
}

}  // namespace sg
