#pragma once
// Scenes by name. A scene is registered with a builder (objects, made on the main thread) and
// optionally a preparation step (assets, made on a worker thread during an asynchronous load).
// A load replaces every open scene; objects marked to survive stay.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Log.h"

namespace sg {

class Scene;
class World;

// Reports the progress of a preparation, 0…1, from the worker thread.
class PrepareProgress {
public:
    explicit PrepareProgress(AsyncOperation* op) : op_(op) {}
    void Set(float fraction) {
        if (op_) op_->workerProgress.store(fraction);
    }

private:
    AsyncOperation* op_;
};

struct SceneDesc {
    // Off the main thread: make what the scene needs and return it (may be empty).
    std::function<std::shared_ptr<void>(PrepareProgress&)> prepare;
    // On the main thread: make the scene's objects.
    std::function<void(Scene&)> build;
};

class SceneManager {
public:
    // In a fixed-step run an asynchronous load is taken this many frames after it was asked
    // for, whatever the worker's pace, so the run log never shows timing noise.
    static constexpr int kFixedStepLoadFrames = 5;

    explicit SceneManager(World& world) : world_(&world) {}
    ~SceneManager();

    static SceneManager& Get();  // of the current world

    void Register(std::string name, SceneDesc desc);
    bool IsRegistered(std::string_view name) const;
    std::vector<std::string> Names() const;

    void LoadScene(std::string_view name);  // at the end of this frame; unknown names fail, logged
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    void LoadSceneNow(std::string_view name);  // immediately, outside the frame (start-up, tests)

    const Scene* activeScene() const;
    std::string activeSceneName() const;

    // Frame steps, called by the world.
    void ApplyFinishedLoad();
    void PerformPendingLoad();

private:
    struct AsyncLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        std::shared_ptr<void> assets;
        std::thread worker;
        std::vector<Log::HeldLine> lines;  // the worker's log, written when the load is taken
        long framesWaited = 0;
    };
    const SceneDesc* Find(std::string_view name) const;
    void FailUnknown(std::string_view name);
    void CancelAsync();

    World* world_;
    std::map<std::string, SceneDesc, std::less<>> registry_;
    std::string pendingLoad_;
    std::unique_ptr<AsyncLoad> async_;
};

}  // namespace sg
