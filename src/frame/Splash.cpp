#include "frame/Splash.h"

#include <climits>

#include "game/GameGlobal.h"
#include "game/PlayerOptions.h"
#include "game/SceneFlow.h"
#include "platform/app/Application.h"
#include "platform/app/SettingsStore.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/xr/XR.h"

namespace sg {

void Splash::OnCreate() {
    Vec4 color = imgLogo->color();
    color.a = 0.0f;
    imgLogo->SetColor(color);
}

void Splash::OnStart() {
    Application::Get().SetSleepTimeout(Application::kNeverSleep);
    LoadSettings();
    StartSequence(LoadDevice("cardboard"));
}

void Splash::LoadSettings() {
    SettingsStore& store = SettingsStore::Get();
    // The count is never validated, but it must not overflow into a negative number of starts.
    // It is counted over the stored value of the moment: two games started at once both count.
    GameGlobal::gameStartCounter = store.UpdateInt(
        "GameStartCounter", 0, [](int counter) { return counter < INT_MAX ? counter + 1 : INT_MAX; });
    GameGlobal::showRateMessage = store.GetInt("RateMessageEnable", 0) == 0;
    PlayerOptions::Load(store);
}

Sequence Splash::LoadDevice(std::string newDevice) {
    XR::Get().LoadDevice(newDevice);
    co_await NextFrame();
    // The menus run in normal display whatever the mode; the device load is not waited for.
    XR::Get().SetEnabled(false);
    StartSequence(StartAnimation());
}

Sequence Splash::StartAnimation() {
    Vec4 color = imgLogo->color();
    color.a = 0.0f;
    imgLogo->SetColor(color);
    const float fadeTime = 1.5f;
    float alpha = 0.0f;

    // Frame-rate dependent on purpose: one step per frame, the first in this very frame.
    while (color.a < 1.0f) {
        alpha += Time::deltaTime() / fadeTime;
        color.a = MathUtil::Clamp01(alpha);
        imgLogo->SetColor(color);
        co_await NextFrame();
    }
    co_await cachedWait;

    alpha = color.a;
    while (color.a > 0.0f) {
        alpha -= Time::deltaTime() / fadeTime;
        color.a = MathUtil::Clamp01(alpha);
        imgLogo->SetColor(color);
        co_await NextFrame();
    }
    co_await cachedWait;

    SceneFlow::GoTo("MainMenu");
}

}  // namespace sg
