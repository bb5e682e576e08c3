#include "platform/render/BuiltinShaders.h"

#include <cstddef>

namespace sg {

namespace {

const char* kMeshVs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 _ViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vOrigin;  // the object's own position (a ring's planet)
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vOrigin = aModel[3].xyz;
    vNormal = mat3(aModel) * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = _ViewProj * world;
}
)";

// The gaze ring: x, y on the unit circle, z 0 for the inner edge and 1 for the outer; placed
// at its distance in the pointer's own frame, so it sits at the depth of what it rests on.
const char* kReticleVs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 _ViewProj;
uniform float _InnerDiameter;
uniform float _OuterDiameter;
uniform float _DistanceInMeters;
void main() {
    float d = mix(_InnerDiameter, _OuterDiameter, aPosition.z);
    vec3 local = vec3(aPosition.xy * (0.5 * d), _DistanceInMeters);
    gl_Position = _ViewProj * (aModel * vec4(local, 1.0));
}
)";

const char* kLitFs = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 _Color;
uniform vec3 _SunColor;
uniform vec3 _SunPos;
uniform vec4 _Ambient;  // a vec4, so a material's colour property can set it
uniform vec3 _CameraPos;
uniform float _Flat;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    // The one light is the Sun: at the origin, or far away in a combat sky.
    vec3 n = normalize(vNormal);
    if (_Flat > 0.5) {
        // The face's own normal, turned toward the viewer (only front faces are drawn).
        n = normalize(cross(dFdx(vWorldPos), dFdy(vWorldPos)));
        if (dot(n, _CameraPos - vWorldPos) < 0.0) n = -n;
    }
    vec3 l = normalize(_SunPos - vWorldPos);
    float diffuse = max(dot(n, l), 0.0);
    vec4 albedo = _Color * vColor * texture(_MainTex, vUv);
    fragColor = vec4(albedo.rgb * (_SunColor * diffuse + _Ambient.rgb), albedo.a);
}
)";

const char* kEmissiveFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = _Color * vColor * texture(_MainTex, vUv); }
)";

const char* kAdditiveFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform vec4 _TintColor;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    vec4 c = 2.0 * _TintColor * vColor * texture(_MainTex, vUv);
    fragColor = vec4(c.rgb * c.a, c.a);
}
)";

// Bands across the ring's width; "_Light".x is 2 with the Sun in the ring plane, 0 above it.
// A texture (uv.x inner to outer edge) colours the ring, its alpha thins it, and it replaces the
// built-in bands; a textured ring also takes the shadow of a planet of "_PlanetRadius" at its centre
// (checked only for textured rings, since a uniform left unset keeps another material's value).
const char* kRingFs = R"(
in vec3 vWorldPos;
in vec2 vUv;
in vec3 vOrigin;
uniform vec4 _Color;
uniform vec4 _Light;
uniform vec3 _SunPos;
uniform float _PlanetRadius;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    float x = vUv.x;
    float bands = 0.55 + 0.25 * sin(x * 47.0) + 0.2 * sin(x * 113.0 + 1.3);
    float edge = smoothstep(0.0, 0.06, x) * (1.0 - smoothstep(0.9, 1.0, x));
    float light = 0.35 + 0.4 * clamp(_Light.x, 0.0, 2.0);
    vec4 tex = texture(_MainTex, vUv);
    float shadow = 1.0;
    if (textureSize(_MainTex, 0).x > 1) {
        bands = 1.0;  // a painted ring brings its own bands
        // The planet at the ring's centre, "_PlanetRadius" across, shades what lies behind it.
        if (_PlanetRadius > 0.0) {
            vec3 toSun = normalize(_SunPos - vWorldPos);
            vec3 c = vOrigin - vWorldPos;
            float along = dot(c, toSun);
            float miss = length(c - toSun * along);
            if (along > 0.0) shadow = mix(0.06, 1.0, smoothstep(0.97, 1.03, miss / _PlanetRadius));
        }
    }
    fragColor = vec4(_Color.rgb * tex.rgb * light * shadow, _Color.a * tex.a * bands * edge);
}
)";

const char* kReticleFs = R"(
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = _Color; }
)";

const char* kColorVs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 _ViewProj;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = _ViewProj * vec4(aPosition, 1.0);
}
)";

const char* kParticleFs = R"(
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
    float r = length(vUv * 2.0 - 1.0);
    float a = vColor.a * clamp(1.0 - r, 0.0, 1.0);
    fragColor = vec4(vColor.rgb * a, a);
}
)";

const char* kLineFs = R"(
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb * vColor.a, vColor.a); }
)";

// Stars at infinity: only the view's rotation applies, so neither eye sees any parallax, and
// z = w puts them on the far plane behind everything.
const char* kSkyVs = R"(
layout(location = 0) in vec3 aDirection;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aSize;
uniform mat4 _View;
uniform mat4 _Proj;
uniform float _PointScale;
out vec4 vColor;
void main() {
    vec4 clip = _Proj * vec4(mat3(_View) * aDirection, 1.0);
    gl_Position = clip.xyww;
    gl_PointSize = aSize * _PointScale;
    vColor = aColor;
}
)";

const char* kSkyFs = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec2 p = gl_PointCoord * 2.0 - 1.0;
    float a = clamp(1.5 - 1.5 * dot(p, p), 0.0, 1.0);
    fragColor = vec4(vColor.rgb * a, 1.0);
}
)";

const char* kUiVs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 _Mvp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = _Mvp * vec4(aPosition, 1.0);
}
)";

const char* kUiFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(_MainTex, vUv); }
)";

const char* kUiColorFs = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The lens, exactly, per pixel: the point of the eye image this pixel of the eye's half shows.
// The octagon drawn (LensMesh) leaves out the corners the lens shows nothing of; the rest of
// what lies outside the eye image stays black. Half a texel in from the eye's edges keeps the
// filter from reaching into the other eye, whose image sits beside it in the same target.
const char* kDistortionVs = R"(
layout(location = 0) in vec2 aPosition;
#ifndef GL_ES
noperspective
#endif
out vec2 vPos;
void main() {
    vPos = aPosition;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

const char* kDistortionFs = R"(
#ifndef GL_ES
noperspective
#endif
in vec2 vPos;  // on the eye's half of the window, -1..1
uniform sampler2D _MainTex;
uniform vec4 _Lens;  // the half's aspect, k1, k2, 1 / (1 + k1 + k2)
uniform vec4 _Eye;   // this eye's left edge and width in the target, half a texel of the eye
out vec4 fragColor;
void main() {
    vec2 p = vPos * vec2(_Lens.x, 1.0);
    float r2 = dot(p, p);
    vec2 s = vPos * ((1.0 + r2 * (_Lens.y + _Lens.z * r2)) * _Lens.w);
    vec2 uv = clamp(s * 0.5 + 0.5, _Eye.zw, 1.0 - _Eye.zw);
    vec3 c = texture(_MainTex, vec2(_Eye.x + uv.x * _Eye.y, uv.y)).rgb;
    fragColor = vec4(all(lessThanEqual(abs(s), vec2(1.0))) ? c : vec3(0.0), 1.0);
}
)";

// Darkens a view's edges: nothing within `_Vignette.y` of the middle, rising smoothly to the
// full strength `_Vignette.x` at `_Vignette.z`, measured in the view's own ellipse (an edge's
// middle is 0.71 out, a corner 1), so a wide view dims at its top as at its sides. Three
// vertices from their ids cover the viewport, so it needs no buffer.
const char* kVignetteVs = R"(
out vec2 vPos;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vPos = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kVignetteFs = R"(
in vec2 vPos;
uniform vec4 _Vignette;  // strength, inner and outer radius
out vec4 fragColor;
void main() {
    float r = length(vPos) * 0.70710678;
    fragColor = vec4(0.0, 0.0, 0.0, _Vignette.x * smoothstep(_Vignette.y, _Vignette.z, r));
}
)";

struct Sources {
    const char* name;
    const char* vs;
    const char* fs;
};

const Sources kPrograms[] = {
    {"Lit", kMeshVs, kLitFs},
    {"Emissive", kMeshVs, kEmissiveFs},
    {"Additive", kMeshVs, kAdditiveFs},
    {"Ring", kMeshVs, kRingFs},
    {"Reticle", kReticleVs, kReticleFs},
    {"Particle", kColorVs, kParticleFs},
    {"Line", kColorVs, kLineFs},
    {"Sky", kSkyVs, kSkyFs},
    {"Ui", kUiVs, kUiFs},
    {"UiColor", kUiVs, kUiColorFs},
    {"Distortion", kDistortionVs, kDistortionFs},
    {"Vignette", kVignetteVs, kVignetteFs},
};
static_assert(sizeof kPrograms / sizeof kPrograms[0] == size_t(ProgramId::Count));

}  // namespace

const char* BuiltinShaders::Name(ProgramId id) { return kPrograms[int(id)].name; }
const char* BuiltinShaders::Vertex(ProgramId id) { return kPrograms[int(id)].vs; }
const char* BuiltinShaders::Fragment(ProgramId id) { return kPrograms[int(id)].fs; }

}  // namespace sg
