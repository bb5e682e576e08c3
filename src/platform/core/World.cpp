#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace sg {

namespace {
World* gCurrent = nullptr;

// Physics may fall behind on a long frame; beyond this much game time per frame the backlog
// is dropped rather than run, so one slow frame cannot snowball.
constexpr double kMaxPhysicsTimePerFrame = 0.34;

void Stamp(long& frame, double& seconds) {
    if (!gCurrent) return;
    frame = gCurrent->clock().frameCount();
    seconds = gCurrent->clock().unscaledTime();
}
}  // namespace

World::World(double fixedStep)
    : clock_(fixedStep), survivors_(std::make_unique<Scene>(*this, "Survivors")), scenes_(*this) {
    previous_ = gCurrent;
    gCurrent = this;
    Time::Install(&clock_);
    Log::SetStamp(&Stamp);
}

World::~World() {
    Log::DeliverQueued();  // what other threads said since the last frame is not lost at the end
    sequences_.StopAll();
    while (!open_.empty()) {
        ReleaseScene(*open_.back());
        open_.pop_back();
    }
    ReleaseScene(*survivors_);
    survivors_.reset();
    gCurrent = previous_;
    Time::Install(previous_ ? &previous_->clock_ : nullptr);
}

World& World::Current() { return *gCurrent; }
bool World::HasCurrent() { return gCurrent != nullptr; }

// ---- Objects ------------------------------------------------------------------------------------

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    Scene* scene = parent ? &parent->sceneObject().scene() : activeScene();
    if (!scene) scene = &OpenScene("Untitled");
    return scene->CreateObject(std::move(name), parent);
}

SceneObject* World::Find(std::string_view name) const {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject& o) {
        if (!found && o.activeInHierarchy() && !o.isMarkedForDestroy() && o.name() == name) found = &o;
    });
    return found;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject& o) {
        if (!found && o.activeInHierarchy() && !o.isMarkedForDestroy() && o.CompareTag(tag)) found = &o;
    });
    return found;
}

void World::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    ForEachObject([&](SceneObject& o) {
        if (o.activeInHierarchy() && !o.isMarkedForDestroy() && o.CompareTag(tag)) out.push_back(&o);
    });
}

// ---- Lifecycle ----------------------------------------------------------------------------------

void World::Attached(Component& c) {
    // While a scene is being built, creation waits until every object of it exists, so a
    // component's OnCreate can rely on the references the builder set after adding it.
    if (building_) {
        pendingCreate_.push_back(&c);
    } else {
        Create(c);
    }
}

void World::EndBuild() {
    building_ = false;
    std::vector<Component*> created;
    created.swap(pendingCreate_);
    // Pools are built switched off and join the per-frame lists the first time they come into
    // play; room for all of them now keeps that first activation in play from allocating.
    lists_.ReserveFor(created);
    pendingStart_.reserve(pendingStart_.size() + created.size());
    for (Component* c : created) Create(*c);
}

void World::Create(Component& c) {
    c.created_ = true;
    c.OnCreate();
    RefreshLive(c);
}

void World::RefreshLive(Component& c) {
    bool want = c.created_ && !c.destroying_ && c.enabled_ && c.owner_->activeInHierarchy();
    if (want == c.live_) return;
    c.live_ = want;
    if (want) {
        c.OnEnable();
        if (!c.live_) return;  // OnEnable turned it off again
        if (c.started_) {
            lists_.Join(c);
        } else {
            pendingStart_.push_back(Ref<Component>(&c));
        }
    } else {
        lists_.Leave(c);
        c.OnDisable();
    }
}

void World::BeginFrame() { clock_.BeginFrame(); }
void World::BeginFrame(double delta) { clock_.BeginFrame(delta); }

void World::ApplyFinishedLoad() { scenes_.ApplyFinishedLoad(); }

void World::RunStarts() {
    // Components that become live during this pass start in the next frame's pass.
    const size_t count = pendingStart_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = pendingStart_[i].get();
        if (!c || !c->live_ || c->started_) continue;
        c->started_ = true;
        c->OnStart();
        if (c->live_) lists_.Join(*c);
    }
    pendingStart_.erase(pendingStart_.begin(), pendingStart_.begin() + long(count));
}

void World::RunPhysicsSteps(const std::function<void()>& stepCollisionWorld) {
    const double step = clock_.fixedDeltaTime();
    if (step <= 0.0) return;
    physicsAccumulator_ += clock_.deltaTime();
    double budget = kMaxPhysicsTimePerFrame;
    // The slack keeps n steps of dt == n * fixedDeltaTime from losing a step to rounding.
    while (physicsAccumulator_ + 1e-7 >= step) {
        if (budget < step) {
            physicsAccumulator_ = 0.0;
            break;
        }
        lists_.ForEach(HookList::PhysicsStep, [](Component& c) { c.OnPhysicsStep(); });
        if (stepCollisionWorld) stepCollisionWorld();
        physicsAccumulator_ -= step;
        budget -= step;
    }
}

void World::RunInput() {
    lists_.ForEach(HookList::Input, [](Component& c) { c.OnInput(); });
}

void World::RunFrame() {
    lists_.ForEach(HookList::Frame, [](Component& c) { c.OnFrame(); });
}

void World::RunSequences() { sequences_.ResumeReady(); }

void World::RunLateFrame() {
    lists_.ForEach(HookList::LateFrame, [](Component& c) { c.OnLateFrame(); });
}

void World::EndFrame() {
    // Destroys run after every hook of the frame, since a hook may still hold the object.
    for (auto& ref : destroyComponents_)
        if (Component* c = ref.get()) DestroyComponentNow(*c);
    destroyComponents_.clear();
    for (auto& ref : destroyObjects_)
        if (SceneObject* o = ref.get()) DestroyNow(*o);
    destroyObjects_.clear();
    scenes_.PerformPendingLoad();
    lists_.Compact();
}

void World::StepFrame(FrameSteps& steps, std::optional<double> delta) {
    if (delta) {
        BeginFrame(*delta);
    } else {
        BeginFrame();
    }
    // Lines other threads logged since the last frame are written, stamped with this one.
    Log::DeliverQueued();
    // 1. Input first, so every step of the frame sees the same state.
    steps.PollInput();
    // 2. A finished asynchronous load replaces the scenes before anyone starts or runs.
    ApplyFinishedLoad();
    // 3. Components enabled since the last frame start before their first step.
    RunStarts();
    // The devices become the game's own input (each trigger edge once) before anything acts
    // on them: the pointer and the craft below see the same edges in the frame they happened.
    RunInput();
    // 4. Fixed steps catch physics up with game time; the collision world moves with each, so
    // trigger contacts are reported in the step that made them.
    RunPhysicsSteps([&steps] { steps.StepCollisionWorld(); });
    // The pointer casts into the collision world as the fixed steps left it, and its hooks
    // run before any OnFrame reads what it aims at.
    steps.CastPointers();
    // 5–7. The frame proper: per-frame hooks, then sequences, then late hooks that follow
    // whatever moved (cameras, labels).
    RunFrame();
    RunSequences();
    RunLateFrame();
    // 8. Drawn and heard as the late hooks left the world.
    steps.Render();
    // 9. Structural changes last, since a hook of this frame may still hold the object.
    EndFrame();
}

void World::Step(double delta) {
    FrameSteps none;
    StepFrame(none, delta > 0.0 ? std::optional<double>(delta) : std::nullopt);
}

void World::RunAppQuit() {
    ForEachObject([](SceneObject& o) {
        for (size_t i = 0; i < o.components().size(); ++i)
            if (o.components()[i]->created_) o.components()[i]->OnAppQuit();
    });
}

// ---- Structure ----------------------------------------------------------------------------------

Scene& World::OpenScene(std::string name) {
    while (!open_.empty()) {
        ReleaseScene(*open_.back());
        open_.pop_back();
    }
    lists_.Compact();
    open_.push_back(std::make_unique<Scene>(*this, std::move(name)));
    return *open_.back();
}

void World::MarkDestroy(SceneObject& o) {
    if (o.destroyMarked_) return;
    o.destroyMarked_ = true;
    destroyObjects_.push_back(Ref<SceneObject>(&o));
}

void World::MarkDestroy(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    destroyComponents_.push_back(Ref<Component>(&c));
}

void World::TearDown(SceneObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.live_) {
            c.live_ = false;
            lists_.Leave(c);
            c.OnDisable();
        }
        c.destroying_ = true;
    }
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        sequences_.StopOwnedBy(c.id());
        if (c.created_) c.OnDestroy();
    }
    for (size_t i = 0; i < o.transform_.children().size(); ++i)
        TearDown(o.transform_.children()[i]->sceneObject());
}

static void CollectSubtree(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (Transform* child : o.transform().children()) CollectSubtree(child->sceneObject(), out);
}

static void EraseFrom(std::vector<std::unique_ptr<SceneObject>>& objects,
                      const std::vector<SceneObject*>& dead) {
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [&](const std::unique_ptr<SceneObject>& p) {
                                     return std::find(dead.begin(), dead.end(), p.get()) != dead.end();
                                 }),
                  objects.end());
}

void World::DestroyNow(SceneObject& root) {
    TearDown(root);
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    if (Transform* parent = root.transform_.parent()) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &root.transform_), siblings.end());
        root.transform_.parent_ = nullptr;
    }
    EraseFrom(root.scene_->objects_, subtree);
}

void World::DestroyComponentNow(Component& c) {
    if (c.live_) {
        c.live_ = false;
        lists_.Leave(c);
        c.OnDisable();
    }
    sequences_.StopOwnedBy(c.id());
    if (c.created_) c.OnDestroy();
    auto& list = c.owner_->components_;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::unique_ptr<Component>& p) { return p.get() == &c; }),
               list.end());
}

void World::ReleaseScene(Scene& scene) {
    for (size_t i = 0; i < scene.objects_.size(); ++i) {
        SceneObject& o = *scene.objects_[i];
        if (!o.transform_.parent()) TearDown(o);
    }
    // Unlink first so no destructor reaches an object freed before it.
    for (auto& o : scene.objects_) {
        o->transform_.parent_ = nullptr;
        o->transform_.children_.clear();
    }
    scene.objects_.clear();
}

void World::MoveToSurvivors(SceneObject& root) {
    if (root.transform_.parent()) root.transform_.SetParent(nullptr, true);
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    for (SceneObject* o : subtree) {
        if (o->scene_ == survivors_.get()) continue;
        auto& from = o->scene_->objects_;
        auto it = std::find_if(from.begin(), from.end(),
                               [&](const std::unique_ptr<SceneObject>& p) { return p.get() == o; });
        if (it == from.end()) continue;
        survivors_->objects_.push_back(std::move(*it));
        from.erase(it);
        o->scene_ = survivors_.get();
        o->survives_ = true;
    }
}

}  // namespace sg
