#pragma once
// The director of the play scene "Playgame". It dresses the scene for the experience that
// GameGlobal::sceneType names (the solar tour or the space combat), puts the game into play,
// and in the combat brings every fighter that is out of play back around the craft every
// 0.5 s, sounding the alarm while one is near. It hands out the fighters' bolts from its pool,
// and restarts the scene or leaves it for the mode chooser.

#include <cstdint>
#include <vector>

#include "game/SingletonComponent.h"
#include "platform/core/MathUtil.h"

namespace sg {

class Enemy;
class EnemyLaser;
class Player;
class SceneObject;
class Transform;

class VRManager : public SingletonComponent<VRManager> {
public:
    // ---- Scene data ----------------------------------------------------------------------------
    Player* player = nullptr;
    std::vector<SceneObject*> spaceScene;  // the backdrops; exactly one is shown (at least one)
    std::vector<Transform*> planet;        // the tour's bodies; hidden in the combat
    std::vector<SceneObject*> enemies;     // each carries an Enemy
    std::vector<EnemyLaser*> enemyLaser;   // the fighters' bolt pool (at least one)
    SceneObject* sun = nullptr;

    static constexpr float enemyDetectDistance = 500.0f;
    static constexpr float enemyDetectDistanceSquared = 250000.0f;
    static constexpr float enemiesInterval = 0.5f;

    // ---- Operations ----------------------------------------------------------------------------
    void EnemyLaserActivate(const Vec3& position, const Quat& rotation);  // the next bolt, in turn
    void DisableAllEnemy();
    void RestartGame();  // "Playgame" again, through the loading screen of the display mode
    void MainMenu();     // the mode chooser, through "LoadingScene"

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    Sequence StartGame();
    Sequence BannerHideLater();

    bool gameHasStarted = false;
    bool enemyDetected = false;
    float nextTime = 0.0f;
    std::vector<Enemy*> enemyScript;
    int32_t enemyLaserCounter = 0;
};

}  // namespace sg
