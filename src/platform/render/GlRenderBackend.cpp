/*
 * Draws a prepared RenderFrame with desktop OpenGL, OpenGL ES or WebGL2. Init has to succeed
 * first: it checks the version, starts a new context epoch and makes the programs and shared
 * buffers. Execute uploads the frame's streams, then draws to the window, to two off-screen eyes
 * that Distort puts on the window, or to a host's views; these paths share DrawEye, and the
 * overlay UI comes last. Meshes and textures carry their own GPU copies, renewed when their
 * version or the context changes. Blend, depth and cull state passes from one method to the next,
 * so the order of calls matters. After a lost context Execute and ReadPixels do nothing.
 */
#include "platform/render/GlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __SANITIZE_ADDRESS__
#include <dlfcn.h>
#include <link.h>
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace sg {

namespace {

#ifndef __EMSCRIPTEN__
constexpr GLenum kContextLost = 0x0507;  // GL_CONTEXT_LOST, where the driver reports it
#endif

// The interleaved layout Upload fills and declares as attributes 0 to 3; a change here needs the
// matching Attribute calls there.
struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Vec4 color;
};

struct StarVertex {
    Vec3 direction;
    Vec4 color;
    float size;
};

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// One float attribute of the bound array buffer, on.
void Attribute(GLuint index, GLint size, size_t stride, size_t offset) {
    // The pointer call records the array buffer bound at this moment in the bound vertex array, so
    // callers bind both first.
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, GLsizei(stride), Offset(offset));
}

// Lines and particles share this layout. The vertex array remembers the buffer's name, not its
// storage, so Stream can replace the storage each frame without declaring the attributes again.
void SetupColorVao(GlVertexArray& vao, GlBuffer& buffer) {
    vao = MakeGlVertexArray();
    buffer = MakeGlBuffer();
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, buffer.get());
    Attribute(0, 3, sizeof(ColorVertex), offsetof(ColorVertex, position));
    Attribute(1, 4, sizeof(ColorVertex), offsetof(ColorVertex, color));
    Attribute(2, 2, sizeof(ColorVertex), offsetof(ColorVertex, uv));
    glBindVertexArray(0);
}

template <class T>
void Stream(GlBuffer& buffer, const std::vector<T>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer.get());
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(T)), nullptr, GL_STREAM_DRAW);
    // An empty list leaves a buffer of size zero; the draws that read it have a count of zero and
    // are skipped.
    if (!data.empty()) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(data.size() * sizeof(T)), data.data());
}

// Runs after the frame's own uniforms are set, so a material property with the same name as one of
// them wins. A Float property travels in the x of its four-component value.
void SetMaterialUniforms(const Shader& s, const Material& m) {
    for (const MaterialProperty& p : m.properties()) {
        if (p.type == MaterialPropertyType::Float)
            s.Set(p.name, p.value.x);
        else
            s.Set(p.name, p.value);
    }
}

#ifdef __SANITIZE_ADDRESS__
// Under the sanitizer build only. The graphics stack (the Mesa driver, libdbus, X, SDL's video
// layer) keeps a few allocations for the life of the process, which the leak check reports at
// exit. They are suppressed by library (Log.cpp holds the list, since every program links it);
// the driver is kept loaded to the end so its frames still carry its name when the check runs.
void PinLoadedDrivers() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // RTLD_NOLOAD loads nothing new; together with RTLD_NODELETE it marks the library
            // already in memory so that a later close cannot unload it.
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void PinLoadedDrivers() {}
#endif

}  // namespace

GlRenderBackend::~GlRenderBackend() = default;  // the renderer marks the context gone after

// Needs a current context. Returns nothing on success, else a message that says why this display
// cannot be used.
std::optional<std::string> GlRenderBackend::Init() {
#ifdef __EMSCRIPTEN__
    // The window asked for WebGL2 and got it, or it would not have opened.
    const int version = 30;
    const bool desktop = false;
#else
    // epoxy gives ten times the major version plus the minor, so 3.3 is 33 and ES 3.0 is 30.
    const int version = epoxy_gl_version();
    const bool desktop = epoxy_is_desktop_gl();
#endif
    if ((desktop && version < 33) || (!desktop && version < 30)) {
        // GL may return null for either string, so both have a fallback before they go into the
        // message.
        const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        return std::string("OpenGL 3.3 core is needed, but this display offers OpenGL ") + (v ? v : "?") +
               " (" + (r ? r : "unknown renderer") + ")";
    }
    // This must come before the first GL object is made: an object takes the epoch at its
    // construction, and one with an older number counts as dead and is never deleted.
    NewGlContextEpoch();
    PinLoadedDrivers();
    // The array is indexed by ProgramId. Its mesh programs come first in ShaderKind order, which
    // is what lets DrawBatches index it with a material's shader kind.
    for (int i = 0; i < int(ProgramId::Count); ++i) {
        const ProgramId id = ProgramId(i);
        if (!programs_[i].Build(BuiltinShaders::Name(id), BuiltinShaders::Vertex(id),
                                BuiltinShaders::Fragment(id)))
            return std::string("the built-in shader ") + BuiltinShaders::Name(id) +
                   " does not build on this driver";
    }
    instanceBuffer_ = MakeGlBuffer();
    SetupColorVao(lineVao_, lineBuffer_);
    SetupColorVao(particleVao_, particleBuffer_);

    uiVao_ = MakeGlVertexArray();
    uiBuffer_ = MakeGlBuffer();
    glBindVertexArray(uiVao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_.get());
    Attribute(0, 3, sizeof(UiVertex), offsetof(UiVertex, position));
    Attribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
    Attribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, color));
    glBindVertexArray(0);

    // Stands in wherever a texture is null, so a textured program can run for a material without
    // one.
    white_ = MakeGlTexture();
    const uint8_t px[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, white_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // GL's default minifying filter wants mipmaps; without this the single-level texture would be
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
#ifndef __EMSCRIPTEN__
    // Desktop GL ignores a point size written by the vertex shader unless this is on; ES and WebGL
    // have no such switch.
    glEnable(GL_PROGRAM_POINT_SIZE);
#endif
    glFrontFace(GL_CW);  // left-handed world, clockwise front faces
    // Takes an error left over from set-up off the queue, so the first frame is not blamed for it.
    glGetError();
    return std::nullopt;
}

// Returns the mesh's GPU copy and rebuilds it only when the mesh's version has moved on or the
// copy belongs to an earlier context, so calling it for each draw is cheap. The mesh owns the
// copy; the pointer is good until the mesh goes or its copy is replaced.
GlRenderBackend::GpuMesh* GlRenderBackend::Upload(const Mesh& mesh) {
    auto* gm = static_cast<GpuMesh*>(mesh.gpu.get());
    if (gm && !gm->vao.current()) gm = nullptr;  // made for an earlier context
    if (gm && mesh.gpuVersion == mesh.version()) return gm;
    if (!gm) {
        auto made = std::make_shared<GpuMesh>();
        gm = made.get();
        // Replacing the mesh's pointer frees a copy from an earlier context. Its GL names are not
        // deleted then, because their epoch no longer matches.
        mesh.gpu = std::move(made);
        gm->vao = MakeGlVertexArray();
        gm->vertices = MakeGlBuffer();
        gm->indices = MakeGlBuffer();
    }
    // Kept between uploads: a mesh rewritten every frame (the gaze's dwell arc) costs no allocation.
    static std::vector<MeshVertex> v;
    v.resize(mesh.vertices.size());
    for (size_t i = 0; i < v.size(); ++i) {
        v[i].position = mesh.vertices[i];
        // Normals, uvs and colours may be shorter than the positions or absent; the gaps become an
        // up normal, uv 0 and opaque white.
        v[i].normal = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
        v[i].uv = i < mesh.uv.size() ? mesh.uv[i] : Vec2(0.0f);
        v[i].color = i < mesh.colors.size() ? mesh.colors[i] : Vec4(1.0f);
    }
    glBindVertexArray(gm->vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, gm->vertices.get());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(MeshVertex)), v.data(), GL_STATIC_DRAW);
    Attribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    Attribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    Attribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    Attribute(3, 4, sizeof(MeshVertex), offsetof(MeshVertex, color));
    // Attributes 4 to 7 are the four columns of the instance's model matrix, and divisor 1 moves
    // them on once per instance. Their pointers are set in DrawBatches, since they depend on where
    // the batch starts.
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(GLuint(4 + i));
        glVertexAttribDivisor(GLuint(4 + i), 1);
    }
    // The index buffer's binding is part of the vertex array, so it has to be bound while that
    // array is, and the array let go before another index buffer is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm->indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gm->indexCount = GLsizei(mesh.indices.size());
    gm->mode = mesh.topology == MeshTopology::Lines ? GL_LINES : GL_TRIANGLES;
    mesh.gpuVersion = mesh.version();
    return gm;
}

// Caches like Upload: the texture owns its GPU copy, and a new version or context sends the pixels
// again. An upload also leaves the texture bound on the active unit, so callers pick the unit
// first and bind the result themselves.
GLuint GlRenderBackend::TextureOf(const Texture* texture) {
    if (!texture) return white_.get();
    auto* gt = static_cast<GpuTexture*>(texture->gpu.get());
    if (gt && !gt->texture.current()) gt = nullptr;  // made for an earlier context
    if (gt && texture->gpuVersion == texture->version()) return gt->texture.get();
    if (!gt) {
        auto made = std::make_shared<GpuTexture>();
        gt = made.get();
        texture->gpu = std::move(made);
        gt->texture = MakeGlTexture();
    }
    glBindTexture(GL_TEXTURE_2D, gt->texture.get());
    // The whole image is specified again on each new version, so a texture may also change its
    // size.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->pixels().data());
    if (texture->linearFilter) {
        // The smaller levels are derived from the full image, so they are made again after each
        // upload.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture->gpuVersion = texture->version();
    return gt->texture.get();
}

void GlRenderBackend::BuildStars(uint32_t seed) {
    // A fixed sky per seed: more faint stars than bright ones, a few tinted blue or amber.
    constexpr int kStars = 6000;
    std::vector<StarVertex> stars(kStars);
    // The added 1 lets seed 0 start from 1; a xorshift generator that starts at 0 stays there.
    uint32_t s = seed * 2654435761u + 1u;
    // Gives 0 to 1, both ends included, from the low 24 bits, which a float holds exactly. Each
    // call moves the state, so one call more or less in the loop changes the stars after it.
    auto next = [&]() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return float(s & 0xffffffu) / float(0xffffff);
    };
    // Nearly half of them crowd a tilted band across the sky, the way the galaxy's disc does.
    const Vec3 bandX = glm::normalize(Vec3(1.0f, 0.35f, 0.2f));
    const Vec3 bandN = glm::normalize(glm::cross(bandX, Vec3(0.1f, 0.2f, 1.0f)));
    const Vec3 bandY = glm::cross(bandN, bandX);
    for (StarVertex& v : stars) {
        // An even height and an even angle spread points evenly over the sphere; two even angles
        // would crowd them at the poles.
        const float z = next() * 2.0f - 1.0f, a = next() * 6.2831853f, r = std::sqrt(1.0f - z * z);
        v.direction = Vec3(r * std::cos(a), z, r * std::sin(a));
        // The angle drawn above is used again as the longitude along the band, and the direction
        // is replaced. The latitude stays within 1.5 × 0.22 = 0.33 radians, about 19°.
        if (next() < 0.45f) {
            // Latitude from the band: the sum of three uniforms, roughly normal, ±10° or so.
            const float lat = (next() + next() + next() - 1.5f) * 0.22f;
            v.direction = glm::normalize((bandX * std::cos(a) + bandY * std::sin(a)) * std::cos(lat) +
                                         bandN * std::sin(lat));
        }
        // The fourth power pushes most stars towards the faint end: a draw of 0.5 gives a
        // brightness of about 0.30 and a size of about 1.7, while a draw of 1 gives 1 and 4.
        const float b = 0.25f + 0.75f * std::pow(next(), 4.0f);
        const float tint = next();
        const Vec3 c = tint < 0.15f  ? Vec3(0.75f, 0.85f, 1.0f)
                       : tint > 0.9f ? Vec3(1.0f, 0.85f, 0.65f)
                                     : Vec3(1.0f);
        v.color = Vec4(c * b, 1.0f);
        v.size = 1.5f + 2.5f * b * b;
    }
    // The buffer is made once; another seed refills it and the vertex array stays valid.
    if (!starVao_) {
        starVao_ = MakeGlVertexArray();
        starBuffer_ = MakeGlBuffer();
    }
    glBindVertexArray(starVao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, starBuffer_.get());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(stars.size() * sizeof(StarVertex)), stars.data(),
                 GL_STATIC_DRAW);
    Attribute(0, 3, sizeof(StarVertex), offsetof(StarVertex, direction));
    Attribute(1, 4, sizeof(StarVertex), offsetof(StarVertex, color));
    Attribute(2, 1, sizeof(StarVertex), offsetof(StarVertex, size));
    glBindVertexArray(0);
    starCount_ = kStars;
    starSeed_ = seed;
}

// Everything is sent before the first draw, so the Upload calls in DrawBatches normally find a
// current copy. The star field is built for the first frame and again when the seed changes.
void GlRenderBackend::UploadStreams(const RenderFrame& frame) {
    for (const InstanceBatch& b : frame.batches) Upload(*b.mesh);
    Stream(instanceBuffer_, frame.instances);
    Stream(lineBuffer_, frame.lines);
    Stream(particleBuffer_, frame.particles);
    Stream(uiBuffer_, frame.uiVertices);
    if (starCount_ == 0 || starSeed_ != frame.starSeed) BuildStars(frame.starSeed);
}

void GlRenderBackend::Execute(const RenderFrame& frame, RenderStats& stats) {
    if (lost_) return;
    stats = RenderStats{};
    // Kept for ReadPixels, which is called without a frame.
    width_ = frame.width;
    height_ = frame.height;
    UploadStreams(frame);

    // With an odd width the last column belongs to neither eye: 1281 pixels give two halves of
    // 640, and Distort's clear leaves the remaining column black.
    const int halfW = frame.width / 2;
    const float scale = frame.stereo.resolutionScale > 0.0f ? frame.stereo.resolutionScale : 1.0f;
    // eyeScale can only lower the scale; zero or less means it is not set. With a 1280 × 720
    // window, a full scale of 1 and an eyeScale of 0.8, each eye is 512 × 576 and the shared
    // target 1024 × 576.
    const float drawScale = frame.stereo.eyeScale > 0.0f ? std::min(frame.stereo.eyeScale, scale) : scale;
    // The targets are the size the eyes are drawn at, so the clear and the lens's reads cover
    // only pixels an eye drew: on a CPU rasteriser a clear of the full scale's targets under
    // eyes drawn at 0.8 was a tenth of the frame. A change of scale makes them again, which
    // happens a few times a run as the scale settles; a steady frame keeps them.
    const int eyeW = std::max(1, int(float(halfW) * drawScale)), eyeH = std::max(1, int(float(frame.height) * drawScale));
    const XRHostViews& host = frame.hostViews;
    const GLuint screen = host.count > 0 ? GLuint(host.framebuffer) : 0;
    // Host views take precedence over the renderer's own stereo. stereoBroken_ stays set after a
    // failure, so the targets are not tried and the warning not logged again each frame.
    bool stereo = frame.stereo.enabled && host.count == 0 && !stereoBroken_ && halfW > 0;
    if (stereo && !eyes_.Resize(2 * eyeW, eyeH)) {
        Log::Warning("no off-screen targets for stereo on this driver; drawing one view");
        stereoBroken_ = true;
        stereo = false;
    }
    if (frame.passes.empty()) {
        // No camera draws: a black screen, not the last picture of the scene before.
        glBindFramebuffer(GL_FRAMEBUFFER, screen);
        glViewport(0, 0, frame.width, frame.height);
        glDepthMask(GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (stereo) {
        // Taken from the window's half, not from the scaled target, so rounding the eye size does
        // not stretch the picture.
        const float eyeAspect = float(halfW) / float(frame.height);
        eyes_.Bind();
        // The first pass's clear once over both eyes: on some drivers (llvmpipe) a clear held to a
        // scissor is drawn as a quad through a fragment program, one whole shaded target per eye.
        const GLbitfield first = SetClear(frame.passes[0]);
        // A depth clear obeys the depth mask, so writing must be on before it.
        glDepthMask(GL_TRUE);
        if (first) glClear(first);
        // The scissor keeps one eye's clears off the other.
        glEnable(GL_SCISSOR_TEST);
        for (int e = 0; e < 2; ++e) {
            glViewport(e * eyeW, 0, eyeW, eyeH);
            glScissor(e * eyeW, 0, eyeW, eyeH);
            DrawEye(frame, e == 0 ? -1 : 1, eyeAspect, stats, nullptr, first != 0);
        }
        // Off before Distort, whose clear has to reach the whole window.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Distort(frame, eyeW, eyeH, stats);
        // Applied to the window's halves after the lens pass, so the vignette itself is not bent
        // by it.
        if (frame.vignette > 0.0f)
            for (int e = 0; e < 2; ++e) DrawVignette(frame, e * halfW, 0, halfW, frame.height, stats);
    } else if (host.count > 0) {
        // Each view into its part of the host's framebuffer; the scissor keeps one view's
        // clears off the other.
        glBindFramebuffer(GL_FRAMEBUFFER, screen);
        glEnable(GL_SCISSOR_TEST);
        for (int v = 0; v < host.count; ++v) {
            const XRHostView& hv = host.views[size_t(v)];
            glViewport(hv.x, hv.y, hv.width, hv.height);
            glScissor(hv.x, hv.y, hv.width, hv.height);
            // Eye 0 and aspect 0 are placeholders here: DrawEye takes the offset and the
            // projection from the host view.
            DrawEye(frame, 0, 0.0f, stats, &hv);
            if (frame.vignette > 0.0f) DrawVignette(frame, hv.x, hv.y, hv.width, hv.height, stats);
        }
        glDisable(GL_SCISSOR_TEST);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, frame.width, frame.height);
        DrawEye(frame, 0, 0.0f, stats);
        if (frame.vignette > 0.0f) DrawVignette(frame, 0, 0, frame.width, frame.height, stats);
    }

    // The paths above may leave another framebuffer or a partial viewport, so both are set again.
    // The overlay is measured in pixels from the bottom left of the full frame, and its draws
    // carry pass −1.
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    glViewport(0, 0, frame.width, frame.height);
    const Mat4 ortho = glm::orthoLH_NO(0.0f, float(frame.width), 0.0f, float(frame.height), -1.0f, 1.0f);
    DrawUi(frame, UiSpace::Overlay, -1, ortho, stats);

#ifdef __EMSCRIPTEN__
    // A browser's glGetError waits for its GPU process each time; it reports the loss itself.
    lost_ = emscripten_is_webgl_context_lost(emscripten_webgl_get_current_context());
#else
    // Only the first error stays queued on some drivers: one read a frame is enough.
    const GLenum error = glGetError();
    lost_ = error == kContextLost;
    // The error goes into the stats of each frame that has one, but is logged only once so a
    // lasting fault does not flood the log.
    if (error != GL_NO_ERROR && !lost_) {
        stats.glError = error;
        if (!errorLogged_) Log::Warning("OpenGL error 0x%04x while drawing a frame", unsigned(error));
        errorLogged_ = true;
    }
#endif
}

// Sets the clear colour and returns the buffers to clear, leaving the clear itself to the caller;
// that is how the stereo path clears both eyes at once. A skybox starts from black because the
// stars are added onto it.
GLbitfield GlRenderBackend::SetClear(const CameraPass& pass) {
    if (pass.clear == CameraClear::Skybox || pass.clear == CameraClear::SolidColor) {
        const Vec4& c = pass.clear == CameraClear::Skybox ? Vec4(0, 0, 0, 1) : pass.background;
        glClearColor(c.r, c.g, c.b, c.a);
        return GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    }
    return pass.clear == CameraClear::Depth ? GL_DEPTH_BUFFER_BIT : 0;
}

// Draws the camera passes, in frame order, into the viewport the caller has set. An aspect of 0
// means each pass's own, and a host view overrides both the eye and the aspect. With firstCleared
// the first pass skips its clear, while later passes still do theirs.
void GlRenderBackend::DrawEye(const RenderFrame& frame, int eye, float aspect, RenderStats& stats,
                              const XRHostView* host, bool firstCleared) {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    for (size_t i = 0; i < frame.passes.size(); ++i) {
        const CameraPass& pass = frame.passes[i];
        const float a = aspect > 0.0f ? aspect : pass.aspect;
        // The host's matrix is applied after the camera's centred view, so a point goes from world
        // to head and then to eye.
        const Mat4 view = host ? host->headToEye * pass.View(0, 0.0f) : pass.View(eye, frame.stereo.ipd);
        const Mat4 proj = host ? host->projection : pass.Projection(a);
        const Mat4 viewProj = proj * view;
        ++stats.passes;

        glDepthMask(GL_TRUE);
        const GLbitfield clear = i == 0 && firstCleared ? 0 : SetClear(pass);
        if (clear) glClear(clear);

        // Opaque first, front to back by batch; the sky fills only what they left uncovered.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        // Material queues split the pass in three: up to 2499 opaque, 2500 to 3999 blended and
        // tested against depth, 4000 and up drawn last without a depth test. Both ends of a range
        // are included.
        DrawBatches(frame, pass, viewProj, 0, 2499, stats);
        if (pass.clear == CameraClear::Skybox) DrawSky(frame, view, proj, vp[3]);

        // Blended surfaces are still hidden by opaque ones, but write no depth, so they do not cut
        // holes in each other.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        DrawBatches(frame, pass, viewProj, 2500, 3999, stats);
        // Set again because the batches before may have ended with a ring or reticle, which leaves
        // alpha blending on.
        glBlendFunc(GL_ONE, GL_ONE);
        // Culling stays off for the rest of the pass, so particles show whichever way they wind;
        // the next pass turns it on again.
        glDisable(GL_CULL_FACE);
        DrawColorVertices(ProgramId::Particle, GL_TRIANGLES, pass.firstParticle, pass.particleCount, 0,
                          viewProj, stats);
        DrawColorVertices(ProgramId::Line, GL_LINES, pass.firstLine, pass.lineCount, 0, viewProj, stats);

        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        DrawUi(frame, UiSpace::World, int(i), viewProj, stats);
        // From here on things lie over the scene whatever their distance: first the camera-plane
        // UI, then the last queue.
        glDisable(GL_DEPTH_TEST);
        DrawUi(frame, UiSpace::CameraPlane, int(i), viewProj, stats);
        DrawBatches(frame, pass, viewProj, 4000, 1 << 30, stats);
        glDepthMask(GL_TRUE);
    }
}

// Draws those of the pass's batches whose queue lies in the range, keeping their order in the
// frame. The caller sets depth and culling; blending is chosen here per batch, but only for the
// ranges from 2500 up.
void GlRenderBackend::DrawBatches(const RenderFrame& frame, const CameraPass& pass, const Mat4& viewProj,
                                  int minQueue, int maxQueue, RenderStats& stats) {
    for (uint32_t i = pass.firstBatch; i < pass.firstBatch + pass.batchCount; ++i) {
        const InstanceBatch& b = frame.batches[i];
        if (b.queue < minQueue || b.queue > maxQueue) continue;
        const ShaderKind kind = b.material->shader();
        const Shader& s = programs_[int(kind)];
        if (!s.valid()) continue;
        if (minQueue >= 2500) {
            if (kind == ShaderKind::Ring || kind == ShaderKind::Reticle)
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            else
                glBlendFunc(GL_ONE, GL_ONE);
        }
        // Must come before the mesh's vertex array is bound below, since an upload ends by
        // unbinding it.
        const GpuMesh* gm = Upload(*b.mesh);
        s.Use();
        s.Set("_ViewProj", viewProj);
        s.Set("_SunColor", frame.sunColor);
        s.Set("_SunPos", frame.sunPosition);
        s.Set("_Ambient", Vec4(frame.ambient, 1.0f));
        s.Set("_CameraPos", pass.position);
        s.Set("_Flat", b.mesh->flatShading ? 1.0f : 0.0f);
        // Uniforms keep their value in the program between draws. This default, set before the
        // material's own properties, stops a material without a tint from taking over the last
        // one's.
        if (kind == ShaderKind::Additive) s.Set("_TintColor", Vec4(0.5f));
        SetMaterialUniforms(s, *b.material);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureOf(b.material->mainTexture().get()));
        s.Set("_MainTex", 0);

        glBindVertexArray(gm->vao.get());
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
        // The attributes are pointed at the batch's first matrix, since GL 3.3 and ES 3.0 have no
        // draw call with a first instance. At 64 bytes a matrix, instance 10 starts at 640 and its
        // columns lie at 640, 656, 672 and 688.
        const size_t base = size_t(b.firstInstance) * sizeof(Mat4);
        for (int c = 0; c < 4; ++c)
            glVertexAttribPointer(GLuint(4 + c), 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                                  Offset(base + size_t(c) * sizeof(Vec4)));
        glDrawElementsInstanced(gm->mode, gm->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.instanceCount));
        ++stats.drawCalls;
        stats.instances += int(b.instanceCount);
        stats.triangles += int(b.instanceCount) * gm->indexCount / 3;
    }
    glBindVertexArray(0);
}

// Runs between the opaque and the blended batches. It turns blending on and depth writing off for
// the stars and puts both back, but leaves the additive blend function set.
void GlRenderBackend::DrawSky(const RenderFrame& frame, const Mat4& view, const Mat4& proj,
                              int viewportHeight) {
    (void)frame;
    const Shader& s = programs_[int(ProgramId::Sky)];
    if (!s.valid() || starCount_ == 0) return;
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    s.Use();
    s.Set("_View", view);
    s.Set("_Proj", proj);
    // Star sizes are meant for a view 720 pixels high; one of 576 scales them by 0.8, so they
    // cover the same share of the picture.
    s.Set("_PointScale", float(viewportHeight) / 720.0f);
    glBindVertexArray(starVao_.get());
    glDrawArrays(GL_POINTS, 0, starCount_);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Draws one pass's range of the shared line or particle stream. The program decides which vertex
// array is read, and the blending is what DrawEye has set.
void GlRenderBackend::DrawColorVertices(ProgramId program, GLenum mode, uint32_t first, uint32_t count,
                                        uint32_t, const Mat4& viewProj, RenderStats& stats) {
    if (count == 0) return;
    const Shader& s = programs_[int(program)];
    if (!s.valid()) return;
    s.Use();
    s.Set("_ViewProj", viewProj);
    glBindVertexArray(program == ProgramId::Line ? lineVao_.get() : particleVao_.get());
    glDrawArrays(mode, GLint(first), GLsizei(count));
    glBindVertexArray(0);
    ++stats.drawCalls;
}

// Goes through the frame's whole UI list and draws what matches the space and pass, in list order,
// so later draws cover earlier ones. State is touched only once a match is found. World and
// camera-plane draws keep the caller's depth test; the overlay turns it off.
void GlRenderBackend::DrawUi(const RenderFrame& frame, UiSpace space, int pass, const Mat4& viewProj,
                             RenderStats& stats) {
    const Shader& textured = programs_[int(ProgramId::Ui)];
    const Shader& plain = programs_[int(ProgramId::UiColor)];
    if (!textured.valid() || !plain.valid()) return;
    const Shader* current = nullptr;
    for (const UiDraw& d : frame.uiDraws) {
        if (d.space != space || d.pass != pass || d.vertexCount == 0) continue;
        if (!current) {
            glBindVertexArray(uiVao_.get());
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDisable(GL_CULL_FACE);
            if (space == UiSpace::Overlay) glDisable(GL_DEPTH_TEST);
        }
        const Shader& s = d.texture ? textured : plain;
        // The program changes only where textured and plain draws alternate.
        if (current != &s) {
            s.Use();
            if (&s == &textured) s.Set("_MainTex", 0);
            current = &s;
        }
        // Set for each draw, because each has its own model matrix and the two programs do not
        // share uniforms.
        s.Set("_Mvp", viewProj * d.model);
        if (d.texture) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureOf(d.texture));
        }
        glDrawArrays(GL_TRIANGLES, GLint(d.firstVertex), GLsizei(d.vertexCount));
        ++stats.drawCalls;
    }
    if (current) glBindVertexArray(0);
}

// Draws one triangle over the given rectangle without a vertex buffer. It relies on culling being
// off, as DrawEye and Distort leave it, and it changes the viewport, which Execute sets again
// afterwards.
void GlRenderBackend::DrawVignette(const RenderFrame& frame, int x, int y, int width, int height,
                                   RenderStats& stats) {
    const Shader& s = programs_[int(ProgramId::Vignette)];
    if (!s.valid() || width <= 0 || height <= 0) return;
    // A core profile refuses to draw without a bound vertex array, even one with no attributes.
    if (!vignetteVao_.current()) vignetteVao_ = MakeGlVertexArray();
    glViewport(x, y, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    s.Use();
    // Clear out to a third of the way, full at the edges' middles and beyond, so the middle of
    // the view, where the reticle aims, never dims.
    s.Set("_Vignette", Vec4(frame.vignette, 0.3f, 0.7f, 0.0f));
    glBindVertexArray(vignetteVao_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
}

// Draws the eyes' shared texture onto the window through a lens mesh, one half at a time. The
// caller must have bound the window and turned the scissor off.
void GlRenderBackend::Distort(const RenderFrame& frame, int eyeWidth, int eyeHeight, RenderStats& stats) {
    const Shader& s = programs_[int(ProgramId::Distortion)];
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, frame.width, frame.height);
    // What the lens does not show stays black. Nothing after this pass tests depth, so the
    // window's depth is left as it is (a full-window depth clear is a pass over 3.7 MB).
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!s.valid()) return;
    const int halfW = frame.width / 2;
    const float aspect = float(halfW) / float(frame.height);
    const float k1 = frame.stereo.k1, k2 = frame.stereo.k2;
    // The mesh depends only on the two coefficients and the shape of half the window. Assigning
    // the new objects deletes the old ones.
    if (!lensVao_.current() || !lens_.Matches(k1, k2, aspect)) {
        // Once per viewer profile or window shape, never in a steady frame.
        lens_.Build(k1, k2, aspect);
        lensVao_ = MakeGlVertexArray();
        lensVertices_ = MakeGlBuffer();
        lensIndices_ = MakeGlBuffer();
        glBindVertexArray(lensVao_.get());
        glBindBuffer(GL_ARRAY_BUFFER, lensVertices_.get());
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(lens_.positions().size() * sizeof(Vec2)),
                     lens_.positions().data(), GL_STATIC_DRAW);
        Attribute(0, 2, sizeof(Vec2), 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lensIndices_.get());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(lens_.indices().size() * sizeof(uint32_t)),
                     lens_.indices().data(), GL_STATIC_DRAW);
    }
    s.Use();
    s.Set("_MainTex", 0);
    // The last component is derived from the coefficients: k1 = 0.2 and k2 = 0.05 give 1 / 1.25 =
    // 0.8.
    s.Set("_Lens", Vec4(aspect, k1, k2, 1.0f / (1.0f + k1 + k2)));
    glBindVertexArray(lensVao_.get());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, eyes_.colorTexture());
    // Measured against one eye's image, not the double-width texture: for an eye 512 wide it is
    // 1/1024.
    const Vec2 halfTexel(0.5f / float(eyeWidth), 0.5f / float(eyeHeight));
    for (int e = 0; e < 2; ++e) {
        glViewport(e * halfW, 0, halfW, frame.height);
        // Each eye owns half of the texture's width, starting at 0 for the left and 0.5 for the
        // right. The same mesh serves both, since the viewport moves it.
        s.Set("_Eye", Vec4(0.5f * float(e), 0.5f, halfTexel.x, halfTexel.y));
        glDrawElements(GL_TRIANGLES, GLsizei(lens_.indices().size()), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
    glViewport(0, 0, frame.width, frame.height);
}

// Reads the window at the size of the last executed frame; returns false before the first one and
// after a lost context, leaving the outputs untouched.
bool GlRenderBackend::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    if (lost_ || width_ <= 0 || height_ <= 0) return false;
    width = width_;
    height = height_;
    rgba.resize(size_t(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows start at the bottom; images start at the top.
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in: with 5 rows, 0 trades with 4 and 1 with 3, while the middle
    // one stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &rgba[size_t(y) * row];
        uint8_t* b = &rgba[size_t(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // Blending also writes the framebuffer's alpha, which would show as see-through patches in a
    // saved image.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace sg
