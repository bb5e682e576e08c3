#pragma once
// A loaded scene: its name and the objects it owns, in creation order.
//
// NOTE: structural changes happen at one point. Destroy and LoadScene only mark during the
// frame; the world destroys marked objects and switches scenes at the end of the frame, so a
// hook never finds an object freed under it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sg {

class SceneObject;
class Transform;
class World;

class Scene {
public:
    Scene(World& world, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    // A new active object; a child of `parent` when given (the child joins the parent's scene).
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);

    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

    // Shared data made while the scene was prepared off the main thread (meshes, clips…).
    template <class T>
    T* assets() const {
        return static_cast<T*>(assets_.get());
    }
    void SetAssets(std::shared_ptr<void> assets) { assets_ = std::move(assets); }

private:
    friend class World;
    World* world_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::shared_ptr<void> assets_;
};

}  // namespace sg
