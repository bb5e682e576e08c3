/*
 * Keeps a registry of scenes by name and loads them at once, at a deferred point, or with the
 * prepare step on a worker thread. Each load prepares the assets, opens the scene, hands it the
 * assets and builds it between BeginBuild and EndBuild. LoadScene and LoadSceneAsync only record
 * or start a request; PerformPendingLoad and ApplyFinishedLoad carry it through. async_ holds the
 * single background load in flight.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace sg {

// A std::thread destroyed while joinable ends the process, and the worker still writes into the
// load it was given.
SceneManager::~SceneManager() { CancelAsync(); }

SceneManager& SceneManager::Get() { return World::Current().scenes(); }

void SceneManager::Register(std::string name, SceneDesc desc) {
    registry_[std::move(name)] = std::move(desc);
}

bool SceneManager::IsRegistered(std::string_view name) const { return Find(name) != nullptr; }

std::vector<std::string> SceneManager::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, desc] : registry_) names.push_back(name);
    return names;
}

const SceneDesc* SceneManager::Find(std::string_view name) const {
    auto it = registry_.find(name);
    return it == registry_.end() ? nullptr : &it->second;
}

void SceneManager::FailUnknown(std::string_view name) {
    Log::Error("cannot load scene \"%.*s\": no scene of that name", int(name.size()), name.data());
}

const Scene* SceneManager::activeScene() const { return world_->activeScene(); }

std::string SceneManager::activeSceneName() const {
    const Scene* s = world_->activeScene();
    return s ? s->name() : std::string();
}

void SceneManager::LoadScene(std::string_view name) {
    if (!Find(name)) {
        FailUnknown(name);
        return;
    }
    // A second request before PerformPendingLoad replaces the first.
    pendingLoad_ = std::string(name);
}

void SceneManager::LoadSceneNow(std::string_view name) {
    const SceneDesc* desc = Find(name);
    if (!desc) {
        FailUnknown(name);
        return;
    }
    // Otherwise the background load would finish later and replace the scene opened here.
    CancelAsync();
    PrepareProgress none(nullptr);
    std::shared_ptr<void> assets = desc->prepare ? desc->prepare(none) : nullptr;
    std::string sceneName(name);  // the view may point into a scene about to be released
    Scene& scene = world_->OpenScene(sceneName);
    scene.SetAssets(std::move(assets));
    // Logged before the build, so what the new scene's objects do at creation reads after it.
    Log::Info("scene: %s", sceneName.c_str());
    world_->BeginBuild();
    if (desc->build) desc->build(scene);
    world_->EndBuild();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    const SceneDesc* desc = Find(name);
    if (!desc) {
        FailUnknown(name);
        return op;  // never completes: the caller keeps waiting, as with a load that cannot finish
    }
    CancelAsync();
    async_ = std::make_unique<AsyncLoad>();
    async_->name = std::string(name);
    async_->op = op;
    if (!desc->prepare) {
        // Nothing to prepare, but the scene still opens in ApplyFinishedLoad, not here.
        op->workerDone.store(true);
        return op;
    }
    AsyncLoad* load = async_.get();
    // The worker runs its own copy, so registering the name again does not touch it.
    auto prepare = desc->prepare;
#ifdef SG_NO_THREADS
    PrepareProgress progress(op.get());
    load->assets = prepare(progress);
    op->workerDone.store(true);
#else
    load->worker = std::thread([load, prepare, raw = op.get()] {
        Log::HoldOnThisThread(&load->lines);
        PrepareProgress progress(raw);
        load->assets = prepare(progress);
        Log::HoldOnThisThread(nullptr);
        // Set last, so whoever sees it true finds the assets and lines complete.
        raw->workerDone.store(true);
    });
#endif
    return op;
}

void SceneManager::ApplyFinishedLoad() {
    if (!async_) return;
    AsyncLoad& load = *async_;
    ++load.framesWaited;
    // The last tenth of the bar is the build on the main thread.
    bool ready;
    // In a fixed-step run the frame count alone decides when the scene opens, not the worker's
    // speed, so runs repeat. Halfway through the wait the bar shows 0.45.
    if (world_->clock().isFixedStep()) {
        ready = load.framesWaited >= kFixedStepLoadFrames;
        load.op->SetProgress(0.9f * std::min(1.0f, float(load.framesWaited) / float(kFixedStepLoadFrames)));
    } else {
        ready = load.op->workerDone.load();
        load.op->SetProgress(0.9f * std::clamp(load.op->workerProgress.load(), 0.0f, 1.0f));
    }
    if (!ready) return;
    if (load.worker.joinable()) load.worker.join();  // in a fixed-step run this may wait for the worker
    // Must follow the join, as the worker may add lines until it ends.
    Log::Deliver(load.lines);

    // Emptying async_ before the build lets the build start another background load without
    // disturbing this one.
    std::unique_ptr<AsyncLoad> done = std::move(async_);
    // Looked up afresh, since the registry may have changed while the worker ran.
    const SceneDesc* desc = Find(done->name);
    Scene& scene = world_->OpenScene(done->name);
    scene.SetAssets(std::move(done->assets));
    Log::Info("scene: %s", done->name.c_str());
    world_->BeginBuild();
    if (desc && desc->build) desc->build(scene);
    world_->EndBuild();
    // Finished only after the build, so a waiting caller finds the scene in place.
    done->op->Finish();
}

void SceneManager::PerformPendingLoad() {
    if (pendingLoad_.empty()) return;
    std::string name = std::move(pendingLoad_);
    // Cleared before loading, so a LoadScene made during the build is kept for the next call.
    pendingLoad_.clear();
    LoadSceneNow(name);
}

void SceneManager::CancelAsync() {
    if (!async_) return;
    // Cancelling does not interrupt prepare: this blocks until it returns, then drops its assets
    // but still delivers its log lines.
    if (async_->worker.joinable()) async_->worker.join();
    Log::Deliver(async_->lines);
    async_.reset();
}

}  // namespace sg
