#pragma once
// The render service. It keeps what the scene shows (mesh renderers, trails, particle bursts,
// lines), and once per frame, at frame step 8, gathers it per camera into a RenderFrame that
// its backend draws: OpenGL on the current context, nothing when headless. It reaches for no
// window, input or XR state: the frame's view (cameras, surface, stereo) is handed in.
//
//   Renderer renderer;                                  // headless until InitGL
//   if (auto err = renderer.InitGL()) { Log::Error("%s", err->c_str()); return 2; }
//   Renderer::Install(&renderer);
//   … each frame: Camera::CollectDrawing(world, cameras);
//                 renderer.Render(world, {.cameras = cameras, .width = w, .height = h}); window.Present();
//
// Render draws the view's cameras in their order; after a camera is drawn each live component
// of the world gets OnAfterRender(camera), where it may queue lines with that camera's view.
// While stereo is on, every camera is drawn once per eye into an off-screen target and a
// lens-distortion pass puts both eyes side by side on the surface. With no camera at all the
// surface is cleared, so a scene without one never shows the picture of the scene before.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/HandlePool.h"
#include "platform/render/EffectList.h"
#include "platform/render/LineBatch.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/UiPainter.h"

namespace sg {

class Camera;
class GlowSprite;
class ParticleBurst;
class TrailRenderer;
class Transform;
class World;

class Renderer {
public:
    Renderer();  // with the null backend
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The installed renderer; a headless one of its own when none is installed.
    static Renderer& Get();
    static void Install(Renderer* renderer);

    // Switches to OpenGL on the current context (the window's). Returns the reason when it
    // cannot (no OpenGL 3.3: the message names the version found); it stays headless then.
    std::optional<std::string> InitGL();
    bool drawing() const { return backend_->draws(); }

    // ---- The GL context's life ---------------------------------------------------------------
    // The context is gone (the device was reset, the browser took it back, or a test said so):
    // every GL object of the renderer goes without a GL call, their names having died with it,
    // and frames are gathered but not drawn. What the objects were made from stays on the CPU
    // (mesh data, texture pixels, shader sources), so only the copies are lost.
    void LoseGL();
    // On the context now current (the old one restored, or a new one): the renderer's own
    // objects are made again as at start; meshes and textures upload again when next drawn.
    std::optional<std::string> RestoreGL();
    bool contextLost() const { return glLost_; }

    // ---- Per frame (step 8) ------------------------------------------------------------------
    // Bursts and trails move on by the frame's game time, drawn or not, so windowed and
    // headless runs agree; before Render.
    void StepEffects(float time, float deltaTime);
    void Render(World& world, const FrameView& view);
    // PNG of the frame just drawn: call it after Render and before Window::Present. False,
    // with one warning, when it cannot be written; the game goes on.
    bool SaveScreenshot(const std::string& path);
    // Saves a PNG at the end of the next Render (F12 comes through here too).
    void RequestScreenshot(std::string path) { pendingScreenshot_ = std::move(path); }
    // Requested screenshots that could not be written, for a run's exit code.
    int failedScreenshots() const { return failedScreenshots_; }
    static std::string DatedScreenshotName();  // spacegaze-YYYYmmdd-HHMMSS.png, local time
    // The pixels of the frame just drawn (RGBA, top row first), as SaveScreenshot writes them.
    bool ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba) {
        return backend_->ReadPixels(width, height, rgba);
    }
    const RenderStats& stats() const { return stats_; }

    // ---- Look of the frame -------------------------------------------------------------------
    // Stereo follows the frame's view unless a set-up is forced here (tests, benchmarks);
    // nullopt returns to the view's.
    void ForceStereo(std::optional<StereoSetup> stereo) { forcedStereo_ = stereo; }
    const StereoSetup& stereo() const { return stereo_; }  // as used by the last frame
    void SetSunColor(const Vec3& c) { sunColor_ = c; }
    // Where lit surfaces take their light from: the Sun at the origin unless a scene's sky has
    // its own sun far away.
    void SetSunPosition(const Vec3& p) { sunPosition_ = p; }
    const Vec3& sunColor() const { return sunColor_; }
    const Vec3& sunPosition() const { return sunPosition_; }
    const Vec3& ambient() const { return ambient_; }
    void SetAmbient(const Vec3& c) { ambient_ = c; }
    void SetStarSeed(uint32_t seed) { starSeed_ = seed; }
    // The comfort vignette: each view's edges darkened by `strength` (0…1) over the world and
    // the camera-plane UI, under the screen overlay; at 0 the pass is not drawn at all.
    void SetVignette(float strength) { vignette_ = MathUtil::Clamp01(strength); }
    float vignette() const { return vignette_; }
    LineBatch& lines() { return lines_; }
    // A line drawn at the window's top right over everything, kept until changed; empty: none.
    // Held in a fixed buffer (longer text is cut), so a meter updated every frame allocates nothing.
    void SetCornerText(std::string_view text);
    std::string_view cornerText() const { return {cornerText_, cornerLength_}; }

    // ---- For the components that draw --------------------------------------------------------
    RenderItemHandle AddItem(MeshRenderer& owner);
    // Each call names its owner too: a handle from a renderer since uninstalled is ignored.
    void UpdateItem(RenderItemHandle h, MeshRenderer& owner);  // mesh, material or order changed
    void SetItemVisible(RenderItemHandle h, const MeshRenderer& owner, bool visible);
    void RemoveItem(RenderItemHandle h, const MeshRenderer& owner);
    size_t itemCount() const { return items_.size(); }
    EffectList<TrailRenderer>& trails() { return trails_; }
    EffectList<ParticleBurst>& bursts() { return bursts_; }
    EffectList<GlowSprite>& glows() { return glows_; }

private:
    struct Item {
        MeshRenderer* owner = nullptr;
        uint32_t batch = UINT32_MAX;
        uint32_t passBatch = UINT32_MAX;  // this pass: the batch, its distant stand-in, or none (culled)
        bool visible = false;
        // Filled once per frame for the items that may be drawn.
        Mat4 world{1.0f};
        Vec3 center{0.0f};
        float radius = 0.0f;
    };
    struct BatchKey {
        const Mesh* mesh;
        const Material* material;
        int sortingOrder;
        auto operator<=>(const BatchKey&) const = default;
    };
    struct BatchSlot {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        int sortingOrder = 0;
        uint32_t users = 0;
        uint32_t lodBatch = UINT32_MAX;  // the stand-in mesh's batch, held while this one lives
        uint32_t count = 0;              // per pass
        uint32_t offset = 0;             // per pass
    };

    Item* Owned(RenderItemHandle h, const MeshRenderer& owner);
    void AssignBatch(Item& item);
    void ReleaseBatch(Item& item);
    uint32_t AcquireBatch(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                          int order);
    void ReleaseBatchIndex(uint32_t index);
    void PrepareItems();
    void GatherPass(const Camera& camera, CameraPass& pass);  // allocates nothing once warmed up
    void CallAfterRender(World& world, Camera& camera);

    std::unique_ptr<RenderBackend> backend_;
    bool onGlContext_ = false;
    HandlePool<Item, RenderItemTag> items_;
    std::vector<Item*> live_;  // per frame: visible items with a mesh and material
    std::vector<BatchSlot> batches_;
    std::vector<uint32_t> freeBatches_;
    std::map<BatchKey, uint32_t> batchIndex_;
    std::vector<uint32_t> passBatches_;
    struct Visible {
        float depth;  // along the view: opaque batches draw front to back, for early depth rejection
        Item* item;
    };
    std::vector<Visible> visible_;
    EffectList<TrailRenderer> trails_;
    EffectList<ParticleBurst> bursts_;
    EffectList<GlowSprite> glows_;
    float now_ = 0.0f;  // game time of the frame being drawn
    LineBatch lines_;
    UiPainter painter_;
    RenderFrame frame_;
    RenderStats stats_;
    StereoSetup stereo_;
    std::optional<StereoSetup> forcedStereo_;
    std::string pendingScreenshot_;
    char cornerText_[96] = {};
    size_t cornerLength_ = 0;
    int failedScreenshots_ = 0;
    Vec3 sunColor_{1.0f, 0.97f, 0.9f};
    Vec3 sunPosition_{0.0f};
    Vec3 ambient_{0.06f, 0.06f, 0.08f};
    uint32_t starSeed_ = 7;
    float vignette_ = 0.0f;
    bool glLost_ = false;
};

}  // namespace sg
