#pragma once
// Shows the words of the narration that is playing as a subtitle: while the audio manager's
// narration source sounds, the part of its body's text that the voice has reached is on the
// label, at most two of the label's lines at a time; when it stops, the label is empty. A
// narration whose body has been switched off (its root made inactive) is stopped, so a hidden
// body never goes on talking. The player's options can turn subtitles off and grow them: the
// parts are then paced for the larger letters and the backing grows to hold two lines.

#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "solar/SubtitlePacer.h"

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
    void Pace(float scale);  // again for a new size: allocates, only when the option changes

    static constexpr int kBodies = 10;
    std::array<std::string, kBodies> texts_;                // loaded once, so a start costs no file read
    std::array<std::vector<SubtitlePart>, kBodies> parts_;  // paced for the label
    float pacedScale_ = 0.0f;  // the text size the parts are paced for; 0: not yet
    float backingHeight_ = 0.0f, labelHeight_ = 0.0f;  // as designed, for two lines at size 1
    int shown_ = -1;      // body whose text is on the label, or -1
    int shownPart_ = -1;  // and which of its parts
    Ref<AudioManager> audio_;
};

}  // namespace sg
