/*
 * Drives the loading screen: OnStart launches a sequence that sets XR first and then asks for the
 * load, while OnFrame animates the label and copies the load's progress to the slider.
 */
#include "frame/SceneLoader.h"

#include "game/GameGlobal.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/xr/XR.h"

namespace sg {

void SceneLoader::OnCreate() {
    lblLoading->SetText(strLoading);
    sliderLoading->SetValue(0.0f);
}

void SceneLoader::OnStart() { StartSequence(Start()); }

Sequence SceneLoader::Start() {
    XR::Get().SetEnabled(XREnabledForLoad());
    async = SceneManager::Get().LoadSceneAsync(GameGlobal::sceneName);
    // The finished load replaces this scene, which ends the sequence with it.
    co_await Operation{async};
}

void SceneLoader::OnFrame() {
    elapsedTime += Time::deltaTime();
    if (elapsedTime > 0.2f) {
        elapsedTime = 0.0f;
        // Four steps of at least 0.2 s each: one, two, three dots, then none as counter wraps to
        // 0.
        counter = (counter + 1) % 4;
        if (counter == 0) {
            tmp.clear();
        } else {
            tmp += ".";
        }
        lblLoading->SetText(strLoading + " " + tmp);
    }
    // The handle stays null until Start has requested the load.
    if (async) sliderLoading->SetValue(async->progress());
}

}  // namespace sg
