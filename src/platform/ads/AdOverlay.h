#pragma once
// What the stand-in ads look like: UI objects like any other, so they are drawn, hit-tested
// and listed in state dumps the usual way. A banner strip at the top of the screen, and a
// full-screen ad over everything with a close control named "AdClose". Built in the current
// world on first use and kept across scene loads; nothing is built without a world.

#include <functional>

#include "platform/ads/AdTypes.h"
#include "platform/core/Ref.h"

namespace sg {

class Button;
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

private:
    SceneObject* Banner();
    SceneObject* FullScreen();

    std::function<void()> onClose_;
    Ref<SceneObject> banner_;
    Ref<SceneObject> fullScreen_;
    Ref<Button> close_;
    Ref<Text> kindLabel_;
    Ref<Text> headline_;
    Ref<Text> tagline_;
};

}  // namespace sg
