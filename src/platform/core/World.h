#pragma once
// The running game world: the clock, the open scenes, the component lifecycle, the per-frame
// lists and the sequences. StepFrame is the order of a frame, written once: the engine runs it
// with its services' steps, a world alone with none.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/FrameSteps.h"
#include "platform/core/HookLists.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SequenceScheduler.h"

namespace sg {

class World {
public:
    explicit World(double fixedStep = 0.0);  // see Clock; becomes the current world
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    Clock& clock() { return clock_; }
    SceneManager& scenes() { return scenes_; }
    SequenceScheduler& sequences() { return sequences_; }
    HookLists& hookLists() { return lists_; }

    // ---- Objects -------------------------------------------------------------------------------
    // A new object in the active scene (or in its parent's scene).
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    SceneObject* Find(std::string_view name) const;  // an active object by name
    SceneObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out) const;
    // Every object of the open scenes, then the surviving ones, in creation order.
    template <class Fn>
    void ForEachObject(Fn&& fn) const;

    // ---- One frame ------------------------------------------------------------------------------
    // Advances the clock (by `delta`, else by the clock's own step) and runs one frame in
    // order, the services' steps in their places.
    void StepFrame(FrameSteps& steps, std::optional<double> delta = std::nullopt);
    void Step(double delta = 0.0);  // the world alone (no input, collision world or renderer); 0: own step
    void RunAppQuit();

    // ---- The steps StepFrame runs, in its order (tests that need a part of a frame) ---------
    void BeginFrame();              // advance the clock
    void BeginFrame(double delta);  // with a chosen step (tests)
    void ApplyFinishedLoad();       // 2. an asynchronous load that finished
    void RunStarts();               // 3. OnStart for components not yet started
    void RunInput();                // 3. OnInput: raw input into the game's own
    void RunPhysicsSteps(const std::function<void()>& stepCollisionWorld);  // 4.
    void RunFrame();                                                        // 5.
    void RunSequences();                                                    // 6.
    void RunLateFrame();                                                    // 7.
    void EndFrame();  // 9. destroy what was marked, pending scene load

    // ---- For the scene manager and objects -----------------------------------------------------
    Scene& OpenScene(std::string name);  // replaces every open scene
    void BeginBuild() { building_ = true; }
    void EndBuild();  // OnCreate and OnEnable of what the build added
    Scene* activeScene() const { return open_.empty() ? nullptr : open_.back().get(); }
    Scene& survivors() { return *survivors_; }

    void Attached(Component& c);     // a component was added to an object
    void RefreshLive(Component& c);  // enabled/active changed
    void MarkDestroy(SceneObject& o);
    void MarkDestroy(Component& c);
    void MoveToSurvivors(SceneObject& root);

private:
    void Create(Component& c);
    void DestroyNow(SceneObject& root);
    void DestroyComponentNow(Component& c);
    void TearDown(SceneObject& o);
    void ReleaseScene(Scene& scene);

    Clock clock_;
    SequenceScheduler sequences_;
    HookLists lists_;
    std::vector<std::unique_ptr<Scene>> open_;
    std::unique_ptr<Scene> survivors_;
    SceneManager scenes_;
    std::vector<Component*> pendingCreate_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    double physicsAccumulator_ = 0.0;
    bool building_ = false;
    World* previous_ = nullptr;
};

template <class Fn>
void World::ForEachObject(Fn&& fn) const {
    for (const auto& scene : open_)
        for (const auto& o : scene->objects()) fn(*o);
    for (const auto& o : survivors_->objects()) fn(*o);
}

template <class T>
T* World::FindObjectOfType() const {
    T* found = nullptr;
    ForEachObject([&](SceneObject& o) {
        if (!found && o.activeInHierarchy() && !o.isMarkedForDestroy()) found = o.GetComponent<T>();
    });
    return found;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out) const {
    ForEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    });
}

}  // namespace sg
