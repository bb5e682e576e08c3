#pragma once
// What a surface looks like: one of the built-in shaders and its named properties ("_Color",
// "_TintColor", "_Light", "_InnerDiameter", …). A property the shader declares as a uniform of
// the same name takes the material's value; one it does not declare is kept and ignored, so
// logic can set and read properties the same way in a headless run.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"

namespace sg {

class Texture;

enum class ShaderKind : uint8_t {
    Lit,       // diffuse light from the Sun at the origin; "_Color", "_Ambient"
    Emissive,  // unlit "_Color" (the Sun, markers, glowing parts)
    Additive,  // "_TintColor" added to what is behind (bolts, flares, glows)
    Ring,      // planet rings: "_Color", banded, brightened by "_Light".x
    Reticle,   // the gaze ring: "_Color", "_InnerDiameter", "_OuterDiameter", "_DistanceInMeters"
    Particle,  // additive, per-vertex colour (bursts, trails)
    Count
};

enum class MaterialPropertyType : uint8_t { Float, Vector, Color };

struct MaterialProperty {
    std::string name;
    Vec4 value{0.0f};
    MaterialPropertyType type = MaterialPropertyType::Float;
};

class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit);

    ShaderKind shader() const { return shader_; }
    void SetShader(ShaderKind shader) { shader_ = shader; }

    // ---- Named properties --------------------------------------------------------------------
    void SetColor(std::string_view name, const Vec4& color);
    Vec4 GetColor(std::string_view name) const;
    void SetVector(std::string_view name, const Vec4& v);
    Vec4 GetVector(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
    const std::vector<MaterialProperty>& properties() const { return properties_; }

    Vec4 color() const { return GetColor("_Color"); }  // the main colour
    void SetColor(const Vec4& c) { SetColor("_Color", c); }

    // Texture multiplied into the colour (white when none).
    const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
    void SetMainTexture(std::shared_ptr<Texture> t) { mainTexture_ = std::move(t); }

    // ---- Drawing order -----------------------------------------------------------------------
    // Opaque shaders draw first (2000), blended ones after (3000), the reticle last (4000).
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }  // < 0: the shader's default
    bool blended() const { return renderQueue() >= 2500; }

private:
    const MaterialProperty* Find(std::string_view name) const;
    void Set(std::string_view name, const Vec4& v, MaterialPropertyType type);

    ShaderKind shader_;
    int renderQueue_ = -1;
    std::vector<MaterialProperty> properties_;
    std::shared_ptr<Texture> mainTexture_;
};

}  // namespace sg
