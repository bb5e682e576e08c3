/*
 * Allocates each object separately, so references handed out stay valid as the list grows.
 */
#include "platform/core/Scene.h"

#include "platform/core/SceneObject.h"

namespace sg {

Scene::Scene(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
// Defaulted here because deleting the objects needs SceneObject's full type.
Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*world_, *this, std::move(name)));
    SceneObject& o = *objects_.back();
    if (parent) o.transform().SetParent(parent, false);
    return o;
}

}  // namespace sg
