/*
 * Turns button presses into steps of PlayerOptions and shows the outcome. Each handler hands its
 * option and a direction to StepOption, which has PlayerOptions make the step, and ShowText then
 * reads the values back and formats them. The component keeps no values of its own, only the label
 * pointers.
 */
#include "menus/MoreSettings.h"

#include <cstdio>

#include "audio/AudioManager.h"
#include "platform/ui/Text.h"

namespace sg {

void MoreSettings::OnStart() { ShowText(); }

void MoreSettings::FormatValue(Option option, int value, char* out, size_t size) {
    switch (option) {
        case Option::musicVolume:
        case Option::effectsVolume:
        case Option::voiceVolume:
        case Option::subtitleSize:
        case Option::textSize:
            std::snprintf(out, size, "%d%%", value);
            return;
        case Option::comfortVignette: {
            static const char* const kLevels[] = {"off", "low", "high"};
            // A level outside 0 to 2 reads as "off", which also keeps the index inside the table.
            std::snprintf(out, size, "%s", kLevels[value < 0 || value > 2 ? 0 : value]);
            return;
        }
        case Option::colourSafePalette:
            std::snprintf(out, size, "%s", value ? "colour-safe" : "standard");
            return;
        case Option::dwellTime:
            // The value is in milliseconds: 1200 reads as "1.2 s".
            std::snprintf(out, size, "%.1f s", double(value) * 0.001);
            return;
        default:
            // A new option lands here and reads as on or off until it gets its own case.
            std::snprintf(out, size, "%s", value ? "on" : "off");
            return;
    }
}

void MoreSettings::ShowText() {
    char buf[32];
    for (int i = 0; i < PlayerOptions::kCount; ++i) {
        // The index doubles as the Option value, so the labels must follow the enum's order; an
        // option without a label is skipped.
        Text* label = txtState[size_t(i)];
        if (!label) continue;
        FormatValue(Option(i), PlayerOptions::Get(Option(i)), buf, sizeof buf);
        label->SetText(buf);
    }
}

// The labels are redrawn after the step, since PlayerOptions decides the new value.
void MoreSettings::StepOption(Option option, int direction) {
    AudioManager::Instance().PlayButtonClick();
    PlayerOptions::Step(option, direction);
    ShowText();
}

void MoreSettings::MusicVolumeOnClick(int direction) { StepOption(Option::musicVolume, direction); }
void MoreSettings::EffectsVolumeOnClick(int direction) { StepOption(Option::effectsVolume, direction); }
void MoreSettings::VoiceVolumeOnClick(int direction) { StepOption(Option::voiceVolume, direction); }
void MoreSettings::DwellTimeOnClick(int direction) { StepOption(Option::dwellTime, direction); }
void MoreSettings::VoiceDuckingOnClick() { StepOption(Option::voiceDucking, 1); }
void MoreSettings::SubtitlesOnClick() { StepOption(Option::subtitles, 1); }
void MoreSettings::SubtitleSizeOnClick() { StepOption(Option::subtitleSize, 1); }
void MoreSettings::TextSizeOnClick() { StepOption(Option::textSize, 1); }
void MoreSettings::ComfortVignetteOnClick() { StepOption(Option::comfortVignette, 1); }
void MoreSettings::SnapTurnOnClick() { StepOption(Option::snapTurn, 1); }
void MoreSettings::PaletteOnClick() { StepOption(Option::colourSafePalette, 1); }
void MoreSettings::HoldStillOnClick() { StepOption(Option::holdStill, 1); }

}  // namespace sg
