#pragma once
// Where the game is heard from: usually on the head camera. With several, the last one to
// run its late frame step wins.

#include "platform/core/Component.h"

namespace sg {

class AudioListener : public Component {
public:
    void OnLateFrame() override;  // after every move of the frame, before the audio update
};

}  // namespace sg
