#pragma once
// The sources of every program the renderer uses, without #version lines (Shader adds them).
// Mesh programs take a per-instance model matrix at attribute 4, so a batch is one draw.

namespace sg {

enum class ProgramId {
    Lit,
    Emissive,
    Additive,
    Ring,
    Reticle,  // mesh programs, in ShaderKind order
    Particle,
    Line,
    Sky,
    Ui,
    UiColor,  // the same vertices, plain colour (no texture)
    Distortion,
    Vignette,
    Count
};

class BuiltinShaders {
public:
    static const char* Name(ProgramId id);
    static const char* Vertex(ProgramId id);
    static const char* Fragment(ProgramId id);
};

}  // namespace sg
