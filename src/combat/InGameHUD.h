#pragma once
// The combat's heads-up display: score and health, the red pain flash with its damage arrow,
// the death image, the game-over panel that stays in front of the head, a message line and
// the fade-in from black when the scene starts. It decides nothing: the craft, the fighters
// and the director call it.

#include <vector>

#include "game/SingletonComponent.h"
#include "platform/core/MathUtil.h"

namespace sg {

class GazeReticlePointer;
class Image;
class RectTransform;
class SceneObject;
class Text;
class Transform;

class InGameHUD : public SingletonComponent<InGameHUD> {
public:
    // ---- Scene data ----------------------------------------------------------------------------
    Transform* vrCamera = nullptr;  // the head the game-over panel is placed in front of
    GazeReticlePointer* gazeReticlePointer = nullptr;
    Text* txtScoreTitle = nullptr;
    Text* txtScore = nullptr;
    Text* txtHealth = nullptr;
    SceneObject* imgHealthBackground = nullptr;  // shown and hidden as a whole
    Image* imgPain = nullptr;                    // full-view overlay
    Transform* damageArrowTransform = nullptr;
    Image* imgDead = nullptr;
    SceneObject* pnlGameOver = nullptr;  // may be missing
    Text* txtMessage = nullptr;
    Image* imgFade = nullptr;  // full-view overlay, in its start colour
    // What the game-over card, grown with a larger text, reaches over: hidden while it shows.
    std::vector<SceneObject*> underGameOverCard;
    // Where the phone in the hand puts the score's caption and value and the health box in the
    // top-left corner (anchored positions); the layout grows them with the player's text size.
    Vec2 handheldScoreTitleAt{100.0f, -50.0f}, handheldScoreAt{220.0f, -50.0f},
        handheldHealthAt{120.0f, -120.0f};

    // ---- Operations ----------------------------------------------------------------------------
    void ShowUI(bool active);  // score caption, score and the health box; txtHealth stays as it is
    void AddScore(int value);
    void ShowScore(const char* value);
    void HideMessage();
    void ShowHealth();  // a negative health is stored as 0
    void ShowDead();
    void SetPainColorAlpha(float value);  // 0…255; the next physics step shows it

    float painAlpha() const { return painColorAlpha; }
    const Quat& gameOverPanelRotation() const { return gameOverRotation; }

    // ---- Hooks ---------------------------------------------------------------------------------
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    void SetGameOverPosition();
    Sequence FadeIn();
    void WriteNumber(Text& label, int value);

    Image* imgDamageArrow = nullptr;
    RectTransform* uiDamageArrowRectTransform = nullptr;
    Vec4 painColor{0.8f, 0.0f, 0.0f, 0.0f};
    Transform* pnlGameOverTransform = nullptr;
    Quat gameOverRotation{1, 0, 0, 0};
    float painColorAlpha = 0.0f;
    int oldScore = 0;
};

}  // namespace sg
