#pragma once
// The loading screen: sets the display state for the scene to come, loads the scene named by
// GameGlobal::sceneName in the background, and shows its progress under an animated label.

#include <memory>
#include <string>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"

namespace sg {

class Slider;
class Text;

class SceneLoader : public Component {
public:
    Slider* sliderLoading = nullptr;  // scene data
    Text* lblLoading = nullptr;       // scene data

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

protected:
    // Whether stereo, head-tracked rendering is on while the next scene loads.
    virtual bool XREnabledForLoad() const { return false; }

private:
    Sequence Start();

    std::shared_ptr<AsyncOperation> async;
    std::string strLoading = "Loading";
    std::string tmp;
    float elapsedTime = 0.0f;
    int counter = 0;
};

}  // namespace sg
