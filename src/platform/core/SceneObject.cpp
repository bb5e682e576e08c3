/*
 * Implements how an object becomes active or inactive, takes in components and asks for removal. A
 * change of its own flag or of its parent goes through OnHierarchyChanged, and RefreshActive then
 * carries the result down the children. Survival and destruction are handed to the world.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/World.h"

namespace sg {

SceneObject::SceneObject(World& world, Scene& scene, std::string name)
    : world_(&world), scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    OnHierarchyChanged(was);
}

void SceneObject::OnHierarchyChanged(bool wasActiveInHierarchy) {
    Transform* parent = transform_.parent();
    // Under an inactive parent, SetActive(true) gives false before and after, so nothing is
    // refreshed.
    bool now = activeSelf_ && (!parent || parent->sceneObject().activeInHierarchy_);
    if (now == wasActiveInHierarchy && now == activeInHierarchy_) return;
    RefreshActive();
}

void SceneObject::RefreshActive() {
    Transform* parent = transform_.parent();
    bool was = activeInHierarchy_;
    // Set before the children are visited, since each of them reads this flag from its parent.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->sceneObject().activeInHierarchy_);
    // A deactivated object ends the sequences of all its components, enabled or not.
    if (was && !activeInHierarchy_)
        for (const auto& c : components_) world_->sequences().StopOwnedBy(c->id());
    // Indexes, not iterators: an OnEnable may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) world_->RefreshLive(*components_[i]);
    for (size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->sceneObject().RefreshActive();
}

void SceneObject::SurviveSceneLoads() { world_->MoveToSurvivors(*this); }

Component& SceneObject::Attach(std::unique_ptr<Component> c, uint32_t hooks) {
    c->owner_ = this;
    c->hooks_ = hooks;
    Component& ref = *c;
    components_.push_back(std::move(c));
    // Told last, once owner, hooks and list entry are in place; the reference stays good because
    // the vector moves only the pointers.
    world_->Attached(ref);
    return ref;
}

void SceneObject::Destroy(SceneObject& object) { object.world_->MarkDestroy(object); }
void SceneObject::Destroy(Component& component) { component.sceneObject().world_->MarkDestroy(component); }

}  // namespace sg
