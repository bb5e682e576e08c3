#pragma once
// The start-up scene's director: keeps the screen awake, counts the app start in the settings
// store, loads the phone-viewer device, fades the logo in and out, then asks for the main menu
// through the loading screen.

#include <string>

#include "platform/core/Component.h"

namespace sg {

class Image;

class Splash : public Component {
public:
    Image* imgLogo = nullptr;  // scene data

    void OnCreate() override;
    void OnStart() override;

private:
    void LoadSettings();
    Sequence LoadDevice(std::string newDevice);
    Sequence StartAnimation();

    Seconds cachedWait{0.5f};  // both pauses of the logo sequence
};

}  // namespace sg
