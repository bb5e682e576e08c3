#pragma once
// Shows the words of the narration that is playing as a subtitle: while the audio manager's
// narration source sounds, its body's text is on the label; when it stops, the label is
// empty. A narration whose body has been switched off (its root made inactive) is stopped,
// so a hidden body never goes on talking. The player's options can turn subtitles off and
// grow them.

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sg {

class AudioManager;
class Text;

class NarrationSubtitle : public Component {
public:
    bool subtitlesOn = true;  // scene data: on by default; shown only if the player's option is on too

    Text* txtSubtitle = nullptr;         // scene data: the label on the camera-plane canvas
    SceneObject* pnlSubtitle = nullptr;  // optional backing, shown with the text

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    static constexpr int kBodies = 10;
    std::array<std::string, kBodies> texts_;  // loaded once, so a start costs no file read
    int shown_ = -1;                          // body whose text is on the label, or -1
    Ref<AudioManager> audio_;
};

}  // namespace sg
