#pragma once
// The combat's heads-up display: score and health, the red pain flash with its damage arrow,
// the death image, the game-over panel that stays in front of the head, a message line and
// the fade-in from black when the scene starts. It decides nothing: the craft, the fighters
// and the director call it.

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
