/*
 * Keeps a material's named values in a small list searched by linear scan. Every setter goes
 * through Set, which overwrites a matching name or appends a new one, so names stay unique. All
 * kinds share one Vec4 slot, a float sitting in x.
 */
#include "platform/render/Material.h"

namespace sg {

Material::Material(ShaderKind shader) : shader_(shader) {
    properties_.reserve(6);
    SetColor("_Color", Vec4(1.0f));
    if (shader == ShaderKind::Additive) SetColor("_TintColor", Vec4(0.5f, 0.5f, 0.5f, 0.5f));
}

// The pointer goes into properties_, so it may dangle once Set appends another name.
const MaterialProperty* Material::Find(std::string_view name) const {
    for (const MaterialProperty& p : properties_)
        if (p.name == name) return &p;
    return nullptr;
}

void Material::Set(std::string_view name, const Vec4& v, MaterialPropertyType type) {
    for (MaterialProperty& p : properties_)
        if (p.name == name) {
            p.value = v;
            p.type = type;
            return;
        }
    properties_.push_back(MaterialProperty{std::string(name), v, type});
}

void Material::SetColor(std::string_view name, const Vec4& color) {
    Set(name, color, MaterialPropertyType::Color);
}
void Material::SetVector(std::string_view name, const Vec4& v) { Set(name, v, MaterialPropertyType::Vector); }
void Material::SetFloat(std::string_view name, float v) {
    Set(name, Vec4(v, 0, 0, 0), MaterialPropertyType::Float);
}

Vec4 Material::GetColor(std::string_view name) const {
    const MaterialProperty* p = Find(name);
    // An absent name reads as zero, just like a stored zero; HasProperty tells them apart.
    return p ? p->value : Vec4(0.0f);
}
Vec4 Material::GetVector(std::string_view name) const { return GetColor(name); }
float Material::GetFloat(std::string_view name) const {
    const MaterialProperty* p = Find(name);
    return p ? p->value.x : 0.0f;
}

int Material::renderQueue() const {
    // A queue set by hand wins, even 0. It also decides blended(): a Lit material moved to 3000
    // counts as blended.
    if (renderQueue_ >= 0) return renderQueue_;
    switch (shader_) {
        case ShaderKind::Lit:
        case ShaderKind::Emissive:
            return 2000;
        case ShaderKind::Reticle:
            return 4000;
        default:
            return 3000;
    }
}

}  // namespace sg
