#pragma once
// What the stand-in ads look like: UI objects like any other, so they are drawn, hit-tested
// and listed in state dumps the usual way. A banner strip at the top of the screen, and a
// full-screen ad over everything with a close control named "AdClose". Built in the current
// world on first use and kept across scene loads; nothing is built without a world.
//
// On a phone in a head-mounted viewer the screen is two lenses, so a flat ad would straddle
// them and its close control could not be reached. There the ads are panels in the world, in
// both eyes, at a comfortable distance: the banner a strip below the line of sight while stereo
// is on; a full-screen ad a page ahead of the head, for which stereo and head tracking are on
// (and the flat screen UI beneath is hidden) until it closes. The gaze closes it: resting on
// the close control for the dwell time, or the trigger while it rests there.

#include <functional>
#include <vector>

#include "platform/ads/AdTypes.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"

namespace sg {

class Button;
class Camera;
class Canvas;
class RectTransform;
class SceneObject;
class Text;
class World;

class AdOverlay {
public:
    AdOverlay() = default;
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    void SetOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }

    void ShowBanner(bool visible);
    void ShowFullScreen(AdKind kind);
    void HideFullScreen();

    Button* closeButton() const { return close_.get(); }
    bool fullScreenShowing() const;

    // ---- In a viewer ---------------------------------------------------------------------------
    void SetViewer(bool inViewer, float dwellSeconds);  // from the next ad shown
    bool inViewer() const { return viewer_; }
    // Each frame after the head pose: places the panels before the head and follows the gaze
    // on a full-screen ad; true when the gaze pressed its close control (`trigger`: the frame's
    // trigger press).
    bool FollowHead(bool trigger, float unscaledDelta);
    float closeDwell() const;  // 0…1: how far the dwell on the close control has run

private:
    SceneObject* Banner();
    SceneObject* FullScreen();
    void EnterViewer();
    void LeaveViewer();
    void PlaceBanner(bool inWorld);
    bool FollowGaze(bool trigger, float unscaledDelta);

    std::function<void()> onClose_;
    Ref<SceneObject> banner_;
    Ref<SceneObject> fullScreen_;
    Ref<Button> close_;
    Ref<Text> kindLabel_;
    Ref<Text> headline_;
    Ref<Text> tagline_;

    // In a viewer.
    bool viewer_ = false;
    float dwellSeconds_ = 1.0f;
    float dwell_ = 0.0f;
    bool bannerInWorld_ = false;
    float bannerYaw_ = 0.0f;
    float pageYaw_ = 0.0f;
    Ref<RectTransform> gazeDot_;
    Ref<RectTransform> closeFill_;
    // What a full-screen ad changed, to be given back when it closes.
    struct Borrowed {
        bool active = false;
        bool xrWasOn = false;
        Ref<Camera> camera;
        bool cameraWasTracked = false;
        Vec3 cameraPosition{0.0f};
        Quat cameraRotation{1, 0, 0, 0};
        std::vector<Ref<Canvas>> hidden;
    } borrowed_;
    std::vector<Canvas*> canvases_;  // reused for collecting
};

}  // namespace sg
