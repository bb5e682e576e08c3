/*
 * Keeps a component's mesh, material and sorting order in step with its item in the Renderer:
 * OnCreate adds the item, and each setter stores its value and then calls Push to have the item
 * batched anew.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace sg {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)), material_(std::move(material)) {}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    Push();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
    Push();
}

Material& MeshRenderer::material() {
    if (!ownsMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        ownsMaterial_ = true;
        // The copy has a new address and batches are keyed by it, so the item must move.
        Push();
    }
    return *material_;
}

void MeshRenderer::SetSortingOrder(int order) {
    sortingOrder_ = order;
    Push();
}

void MeshRenderer::OnCreate() { handle_ = Renderer::Get().AddItem(*this); }

void MeshRenderer::OnEnable() { Renderer::Get().SetItemVisible(handle_, *this, true); }
void MeshRenderer::OnDisable() { Renderer::Get().SetItemVisible(handle_, *this, false); }

void MeshRenderer::OnDestroy() {
    Renderer::Get().RemoveItem(handle_, *this);
    handle_ = {};
}

void MeshRenderer::Push() {
    // Before OnCreate the handle is invalid; values set by then are read when the item is added.
    if (handle_.valid()) Renderer::Get().UpdateItem(handle_, *this);
}

}  // namespace sg
