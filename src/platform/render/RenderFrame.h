#pragma once
// Everything one frame draws, gathered by the Renderer from the world and handed whole to the
// backend: instanced batches, lines and UI quads per camera pass, and the stereo set-up. The
// vectors are kept from frame to frame, so a steady frame allocates nothing.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/xr/XRHostViews.h"

namespace sg {

class Canvas;
class Material;
class Mesh;
class Texture;
class World;

struct InstanceBatch {  // one instanced draw of one mesh with one material
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
    int queue = 2000;
    int sortingOrder = 0;
};

struct ColorVertex {  // lines, particles and trails
    Vec3 position;
    Vec4 color;
    Vec2 uv{0.5f, 0.5f};  // particles and trails fade toward the edge of 0…1
};

struct UiVertex {
    Vec3 position;  // canvas units (overlay: pixels, y up)
    Vec2 uv;
    Vec4 color;
};

enum class UiSpace : uint8_t { Overlay, CameraPlane, World };

struct UiDraw {
    const Texture* texture = nullptr;  // null: plain colour
    uint32_t firstVertex = 0;          // triangles, three vertices each
    uint32_t vertexCount = 0;
    Mat4 model{1.0f};  // canvas → world (or → overlay pixels)
    UiSpace space = UiSpace::Overlay;
    int pass = -1;  // the camera pass it belongs to (overlay: −1)
};

struct StereoSetup {
    bool enabled = false;
    float ipd = 0.064f;  // eye separation, scene units
    float k1 = 0.34f;    // radial distortion: r' = r (1 + k1 r² + k2 r⁴)
    float k2 = 0.55f;
    float fieldOfView = 0.0f;  // per eye, vertical; 0: the camera's
    // Eye targets are this many times the size of a window half in each direction: the lens
    // pass magnifies the centre, so a little more detail there keeps edges from stepping.
    float resolutionScale = 1.3f;
    // The scale this frame draws the eyes at (dynamic resolution); 0 or above resolutionScale:
    // that one.
    float eyeScale = 0.0f;

    // The share of a camera-plane canvas's width (spanning a camera of `cameraFov` degrees at
    // the window's `windowAspect`) that each eye's lens shows, edges and corners included.
    float CameraPlaneVisibleWidth(float cameraFov, float windowAspect) const;
    // Where the lens pass shows the direction `viewTan` (its tangents right and up of the
    // eye's axis): in units of the eye's half of the screen, x ±eyeAspect and y ±1 at its edges.
    Vec2 EyeScreenPoint(Vec2 viewTan) const;
};

struct CameraPass {
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f;
    float aspect = 16.0f / 9.0f;
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    CameraClear clear = CameraClear::Skybox;
    Vec4 background{0, 0, 0, 1};
    uint32_t firstBatch = 0, batchCount = 0;
    uint32_t firstLine = 0, lineCount = 0;          // line list vertices
    uint32_t firstParticle = 0, particleCount = 0;  // triangle vertices

    // eye −1 left, 0 centre, +1 right: the view from `position` moved by half the IPD.
    Mat4 View(int eye, float ipd) const;
    Mat4 Projection(float aspectRatio) const;
};

// What a frame is drawn from, handed in by whoever drives the frame (the engine, a test, a
// benchmark): the cameras in drawing order, the surface and the stereo set-up.
struct FrameView {
    std::span<Camera* const> cameras;  // see Camera::CollectDrawing
    int width = 1280, height = 720;    // of the surface, pixels; 0 (minimised): nothing is drawn
    StereoSetup stereo;
    XRHostViews hostViews;  // the host XR runtime's views: drawn instead of our eyes and lens pass
    float time = 0.0f;      // game time of the frame: trails and glows are drawn as of it
    std::span<Canvas* const> canvases;  // the root canvases, in drawing order
    int mainCamera = -1;                // the pass camera-plane canvases belong to; -1 the last

    // The world's cameras and canvases, into lists the caller keeps so no frame allocates.
    void Collect(const World& world, std::vector<Camera*>& cameraList, std::vector<Canvas*>& canvasList);
};

struct RenderFrame {
    int width = 1280, height = 720;  // of the window, pixels
    StereoSetup stereo;
    XRHostViews hostViews;
    Vec3 sunColor{1.0f, 0.97f, 0.9f};
    Vec3 sunPosition{0.0f};
    Vec3 ambient{0.06f, 0.06f, 0.08f};
    uint32_t starSeed = 7;
    float vignette = 0.0f;  // 0…1: how dark the edges of each view are drawn; 0 draws no pass
    std::vector<CameraPass> passes;
    std::vector<InstanceBatch> batches;
    std::vector<Mat4> instances;
    std::vector<ColorVertex> lines;
    std::vector<ColorVertex> particles;
    std::vector<UiVertex> uiVertices;
    std::vector<UiDraw> uiDraws;

    void Clear();
};

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
    int passes = 0;
    unsigned glError = 0;  // the first OpenGL error the frame raised (GL_NO_ERROR: none)
};

}  // namespace sg
