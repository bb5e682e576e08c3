#pragma once
// Fills Input from the SDL events the window pumped this frame: keyboard, mouse and wheel,
// gamepads (SDL_GameController, plugged in and out while running), touch-screen fingers, and
// motion sensors where SDL reports them (a phone's accelerometer and gyro, a gamepad's).
//
//   SdlInputSource source(window.events());   // the window's per-frame event list
//   … each frame: Input::BeginFrame(); source.Poll(input); Input::EndPoll(dt);

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/input/InputSource.h"

namespace sg {

class SdlInputSource : public InputSource {
public:
    explicit SdlInputSource(const std::vector<SDL_Event>& events);
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    void Poll(Input& input) override;
    int gamepadCount() const { return int(pads_.size()); }

    // One event at a time, for tests that make events of their own.
    void Handle(const SDL_Event& e, Input& input);

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
    };
    void OpenPad(int deviceIndex);
    void ClosePad(SDL_JoystickID id, Input& input);
    void OpenDeviceSensors();
    int FingerSlot(SDL_FingerID finger, SDL_TouchID device, bool add);
    void DropVanishedFingers(Input& input);
    static Vec2 ToDrawable(Uint32 windowId, float x, float y);

    const std::vector<SDL_Event>& events_;
    std::vector<Pad> pads_;
    SDL_Sensor* accelerometer_ = nullptr;
    SDL_Sensor* gyro_ = nullptr;
    struct Finger {
        SDL_FingerID id = -1;  // −1: the slot is free
        SDL_TouchID device = 0;
        bool deviceListed = false;  // SDL has listed its device since the finger went down
    };
    std::vector<Finger> fingers_;  // SDL's fingers by the small ids Input uses
    uint32_t subsystems_ = 0;
};

}  // namespace sg
