/*
 * Carries head pose, eye views and session events from the page into the game, mostly through
 * buffer_, whose address the page gets at construction; the object must therefore outlive the
 * page's calls. Without a session the page's own loop runs the frames and the phone's sensor may
 * turn the head. With one, OnSessionFrame sets the views, runs the frame and clears them again.
 * OnEvent switches between the two by pausing or resuming the main loop, and running_ records
 * which one is active.
 */
#include "platform/web/BrowserXR.h"

#include <emscripten.h>

#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/magnet/MagnetDetector.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"

// library_spacegaze.js
extern "C" {
void sg_web_xr_init(void* owner, float* buffer);
void sg_web_xr_want(int on);
int sg_web_orientation(float* quaternion);
}

namespace sg {

namespace {

// The page's event codes (library_spacegaze.js, SG.event).
enum Event {
    kStarted = 0,
    kRefused = 1,
    kEndedByBrowser = 2,
    kSelect = 3,
    kEndedByUs = 4,
    kUnavailable = 5,
    kNoLayerAfterLoss = 6
};

Mat4 ReadMatrix(const float* f) {
    Mat4 m;
    std::memcpy(&m[0][0], f, sizeof(float) * 16);  // both column-major
    return m;
}

}  // namespace

BrowserXR::BrowserXR(Engine& engine, std::function<void()> runFrame)
    : engine_(&engine), runFrame_(std::move(runFrame)) {
    sg_web_xr_init(this, buffer_.data());
}

void BrowserXR::BeforeFrame() {
    const bool on = engine_->xr().enabled();
    if (on != wanted_) Want(on);
    // This also runs inside a session's frames, through runFrame_. There the session has already
    // set the head, and the sensor must not overwrite it.
    if (on && !running_) ApplySensor();
    // The session's projections use the clip planes of the camera the game looks through.
    if (Camera* eye = Camera::main()) {
        // Two views of 40 floats from index 8 on fill the buffer up to 87, so these slots are
        // clear of them.
        buffer_[88] = eye->nearClipPlane();
        buffer_[89] = eye->farClipPlane();
    }
}

void BrowserXR::Want(bool on) {
    wanted_ = on;
    // The next sensor reading sets a new forward direction, each time VR is switched.
    sensorSeen_ = false;
    sg_web_xr_want(on ? 1 : 0);
}

void BrowserXR::ApplySensor() {
    XRDevice* device = engine_->xr().device();
    float q[4];
    if (!device || !sg_web_orientation(q)) return;  // the mouse turns the head, as on the desktop
    // The page gives x, y, z, w, while the constructor takes w first.
    const Quat raw(q[3], q[0], q[1], q[2]);
    if (!sensorSeen_) {
        // The player faces forward wherever the phone points when VR starts.
        const Vec3 forward = raw * Vec3(0, 0, 1);
        // A phone facing +x gives atan2(1, 0), a yaw of 90 degrees, and the turn by -90 brings it
        // back to +z. Pitch and roll stay, so the horizon remains level.
        const float yaw = std::atan2(forward.x, forward.z);
        const Quat zero = glm::angleAxis(-yaw, Vec3(0, 1, 0));
        sensorYawZero_ = {zero.x, zero.y, zero.z, zero.w};
        sensorSeen_ = true;
    }
    const Quat zero(sensorYawZero_[3], sensorYawZero_[0], sensorYawZero_[1], sensorYawZero_[2]);
    device->SetHeadRotation(glm::normalize(zero * raw));
}

void BrowserXR::OnSessionFrame(int framebuffer) {
    XR& xr = engine_->xr();
    XRHostViews views;
    views.count = int(buffer_[4]);
    // With no views the head and the empty view set stay as they are, but the frame below still
    // runs.
    if (views.count > 0) {
        views.framebuffer = uint32_t(framebuffer);
        views.width = int(buffer_[5]);
        views.height = int(buffer_[6]);
        for (int v = 0; v < views.count && v < 2; ++v) {
            // View 1 starts at 48, with its head-to-eye matrix at 52 and its projection at 68.
            const float* f = &buffer_[size_t(8 + 40 * v)];
            XRHostView& out = views.views[size_t(v)];
            out.x = int(f[0]), out.y = int(f[1]), out.width = int(f[2]), out.height = int(f[3]);
            out.headToEye = ReadMatrix(f + 4);
            out.projection = ReadMatrix(f + 20);
        }
        if (XRDevice* device = xr.device())
            device->SetHeadRotation(glm::normalize(Quat(buffer_[3], buffer_[0], buffer_[1], buffer_[2])));
    }
    xr.SetHostViews(views);
    runFrame_();
    // A frame of the page's own loop never draws with a session's views.
    xr.SetHostViews(XRHostViews{});
}

void BrowserXR::OnEvent(int code, const char* detail) {
    const char* why = detail && *detail ? detail : "no reason given";
    switch (code) {
        case kStarted:
            running_ = true;
            // The session's frames drive the game now; the page's own loop waits.
            emscripten_pause_main_loop();
            Log::Info("xr: session start");
            break;
        case kEndedByBrowser:
        case kEndedByUs:
            running_ = false;
            emscripten_resume_main_loop();
            Log::Info("xr: session end");
            // Both endings hand the frames back to the page's loop; only the browser's own is
            // worth a warning.
            if (code == kEndedByBrowser)
                Log::Warning("xr: the browser ended the WebXR session; the game's own stereo goes on");
            break;
        case kRefused:
            Log::Warning("xr: no WebXR session (%s); the game's own stereo goes on", why);
            break;
        case kUnavailable:
            // Logged once per object, however often the page reports it.
            if (!warned_) Log::Warning("xr: %s; VR mode uses the game's own stereo", why);
            warned_ = true;
            break;
        case kSelect:
            MagnetDetector::InjectClick();
            break;
        case kNoLayerAfterLoss:
            // Only logs: running_ and the main loop change when an end event arrives.
            Log::Warning(
                "xr: no WebXR layer on the restored OpenGL context (%s); the session ends, the game's own "
                "stereo goes on, and a tap asks for the headset again",
                why);
            break;
        default:
            break;
    }
}

}  // namespace sg

extern "C" {

EMSCRIPTEN_KEEPALIVE void sg_web_xr_frame(void* owner, int framebuffer) {
    static_cast<sg::BrowserXR*>(owner)->OnSessionFrame(framebuffer);
}

EMSCRIPTEN_KEEPALIVE void sg_web_xr_event(void* owner, int code, const char* detail) {
    static_cast<sg::BrowserXR*>(owner)->OnEvent(code, detail);
}
}
