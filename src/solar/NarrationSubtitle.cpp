#include "solar/NarrationSubtitle.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "audio/PlanetNarration.h"
#include "game/PlayerOptions.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace sg {

void NarrationSubtitle::OnCreate() {
    for (int i = 0; i < kBodies; ++i) texts_[size_t(i)] = PlanetNarration::Text(Enums::Planet(i));
    if (txtSubtitle) txtSubtitle->SetText("");
    if (pnlSubtitle) pnlSubtitle->SetActive(false);
}

void NarrationSubtitle::OnStart() {
    // The run-long manager, when there is one; a scene without sound has no narration to show.
    audio_ = World::Current().FindObjectOfType<AudioManager>();
}

void NarrationSubtitle::OnFrame() {
    int playing = -1;
    if (audio_) {
        AudioManager& audio = *audio_;
        AudioSource* source = audio.planetSource;
        if (source && source->isPlaying()) {
            // Which body's clip it is: the manager's own table, in Enums::Planet order.
            const size_t count = std::min(audio.planetSounds.size(), size_t(kBodies));
            for (size_t i = 0; i < count && playing < 0; ++i)
                if (audio.planetSounds[i] == source->clip()) playing = int(i);
            // The narrated body was switched off: nobody is looking at it any more.
            if (playing >= 0 && !World::Current().Find(PlanetNarration::BodyName(Enums::Planet(playing)))) {
                audio.StopPlanet();
                playing = -1;
            }
        }
    }
    using Option = PlayerOptions::Option;
    const int show = subtitlesOn && PlayerOptions::On(Option::subtitles) ? playing : -1;
    if (!txtSubtitle) return;
    txtSubtitle->SetSizeScale(PlayerOptions::Fraction(Option::subtitleSize));
    if (show == shown_) return;
    shown_ = show;
    txtSubtitle->SetText(show >= 0 ? std::string_view(texts_[size_t(show)]) : std::string_view());
    if (pnlSubtitle) pnlSubtitle->SetActive(show >= 0);
}

}  // namespace sg
