#pragma once
// Draws a mesh with a material at its object's transform. Renderers that share a mesh and a
// material are drawn together in one instanced draw, however many there are.
//
// sharedMaterial() is the material given by the scene; material() makes this renderer's own
// copy on first use (so changing it changes no other object) and returns that from then on.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace sg {

class Material;
class Mesh;
struct RenderItemTag;
using RenderItemHandle = Handle<RenderItemTag>;

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh);
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    Material& material();  // this renderer's own instance

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    RenderItemHandle handle() const { return handle_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Push();

    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    int sortingOrder_ = 0;
    RenderItemHandle handle_;
};

}  // namespace sg
