#pragma once
// The settings panel's second page: the player's comfort and access options (volumes, voice
// ducking, subtitles and their size, text size, comfort vignette, snap turn, colour-safe
// palette, hold still, gaze dwell time). Each press steps an option and stores it at once;
// the value labels follow.

#include <array>

#include "game/PlayerOptions.h"
#include "platform/core/Component.h"

namespace sg {

class Text;

class MoreSettings : public Component {
public:
    using Option = PlayerOptions::Option;

    // ---- Scene data: the value label of each option, in Option order ---------------------------
    std::array<Text*, PlayerOptions::kCount> txtState{};

    // ---- Bound to the page's buttons: the ranges by −1 and 1, the choices step round -----------
    void MusicVolumeOnClick(int direction);
    void EffectsVolumeOnClick(int direction);
    void VoiceVolumeOnClick(int direction);
    void DwellTimeOnClick(int direction);
    void VoiceDuckingOnClick();
    void SubtitlesOnClick();
    void SubtitleSizeOnClick();
    void TextSizeOnClick();
    void ComfortVignetteOnClick();
    void SnapTurnOnClick();
    void PaletteOnClick();
    void HoldStillOnClick();

    // The label an option's value reads as ("70%", "on", "high", "1.2 s").
    static void FormatValue(Option option, int value, char* out, size_t size);

    void OnStart() override;

private:
    void StepOption(Option option, int direction);
    void ShowText();
};

}  // namespace sg
