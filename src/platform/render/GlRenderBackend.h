#pragma once
// The OpenGL 3.3 core backend (the GLES 3.0 subset of it). Meshes and textures are uploaded
// when first drawn; instance matrices, lines, particles and UI quads go up once per frame
// into one stream buffer each, so both eyes of a stereo frame draw from the same data.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/BuiltinShaders.h"
#include "platform/render/GlObject.h"
#include "platform/render/LensMesh.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"

namespace sg {

class Material;
class Mesh;
class Texture;

class GlRenderBackend : public RenderBackend {
public:
    GlRenderBackend() = default;
    ~GlRenderBackend() override;

    // On the current context: checks for OpenGL 3.3 and builds the programs. Every GL object it
    // owns lives in its members, so a lost context drops them all with the backend.
    std::optional<std::string> Init();

    bool draws() const override { return !lost_; }
    void Execute(const RenderFrame& frame, RenderStats& stats) override;
    void Prepare(const Mesh& mesh) override {
        if (!lost_) Upload(mesh);
    }
    bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;

private:
    struct GpuMesh {
        GlVertexArray vao;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei indexCount = 0;
        GLenum mode = GL_TRIANGLES;
    };
    struct GpuTexture {
        GlTexture texture;
    };

    GpuMesh* Upload(const Mesh& mesh);
    GLuint TextureOf(const Texture* texture);
    void UploadStreams(const RenderFrame& frame);
    // Sets the clear colour for the pass and returns what it clears.
    GLbitfield SetClear(const CameraPass& pass);
    // `host`: a view of the host's XR runtime, whose eye offset and projection replace ours.
    // `firstCleared`: the first pass's clear was already made over the whole target.
    void DrawEye(const RenderFrame& frame, int eye, float aspect, RenderStats& stats,
                 const XRHostView* host = nullptr, bool firstCleared = false);
    void DrawBatches(const RenderFrame& frame, const CameraPass& pass, const Mat4& viewProj, int minQueue,
                     int maxQueue, RenderStats& stats);
    void DrawSky(const RenderFrame& frame, const Mat4& view, const Mat4& proj, int viewportHeight);
    void DrawColorVertices(ProgramId program, GLenum mode, uint32_t first, uint32_t count, uint32_t base,
                           const Mat4& viewProj, RenderStats& stats);
    void DrawUi(const RenderFrame& frame, UiSpace space, int pass, const Mat4& viewProj, RenderStats& stats);
    void Distort(const RenderFrame& frame, int eyeWidth, int eyeHeight, RenderStats& stats);
    // The comfort vignette over one view, in the viewport given.
    void DrawVignette(const RenderFrame& frame, int x, int y, int width, int height, RenderStats& stats);
    void BuildStars(uint32_t seed);

    Shader programs_[int(ProgramId::Count)];
    GlBuffer instanceBuffer_;
    GlBuffer lineBuffer_, particleBuffer_, uiBuffer_, starBuffer_;
    GlVertexArray lineVao_, particleVao_, uiVao_, starVao_;
    GlTexture white_;
    LensMesh lens_;
    GlVertexArray lensVao_;
    GlVertexArray vignetteVao_;  // empty: the pass makes its vertices from their ids
    GlBuffer lensVertices_, lensIndices_;
    RenderTarget eyes_;  // both eyes side by side: a stereo frame switches targets once, as mono does
    int starCount_ = 0;
    uint32_t starSeed_ = 0;
    int width_ = 0, height_ = 0;
    bool lost_ = false;  // the renderer then drops this backend
    bool stereoBroken_ = false;
    [[maybe_unused]] bool errorLogged_ = false;  // not in the browser build, which has no error loop
};

}  // namespace sg
