#include "solar/NarrationSubtitle.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "audio/PlanetNarration.h"
#include "game/PlayerOptions.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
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
    const RectTransform* backing = pnlSubtitle ? pnlSubtitle->GetComponent<RectTransform>() : nullptr;
    const RectTransform* label = txtSubtitle ? txtSubtitle->rectTransform() : nullptr;
    if (backing && label) {
        backingHeight_ = backing->sizeDelta().y;
        labelHeight_ = label->rect().height;
    }
}

void NarrationSubtitle::Pace(float scale) {
    pacedScale_ = scale;
    if (!txtSubtitle || !audio_) return;
    // Two lines of the larger letters: the backing grows by what its label's lines do.
    const RectTransform* label = txtSubtitle->rectTransform();
    if (RectTransform* backing = pnlSubtitle ? pnlSubtitle->GetComponent<RectTransform>() : nullptr;
        backing && labelHeight_ > 0.0f)
        backing->SetSizeDelta({backing->sizeDelta().x, backingHeight_ + labelHeight_ * (scale - 1.0f)});
    // For the label's width (a hair narrower, so rounding never makes a third line) and each
    // narration's length.
    const float width = label ? label->rect().width * 0.98f / scale : 0.0f;
    const size_t count = std::min(audio_->planetSounds.size(), size_t(kBodies));
    for (size_t i = 0; i < count; ++i)
        SubtitlePacer::Pace(texts_[i], width, txtSubtitle->fontSize(), audio_->planetSounds[i].length(),
                            parts_[i]);
    shown_ = -1;  // show the part anew, in its new wrapping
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
    const float scale = std::clamp(PlayerOptions::Fraction(Option::subtitleSize), 1.0f, 2.0f);
    txtSubtitle->SetSizeScale(scale);
    if (scale != pacedScale_) Pace(scale);
    const std::vector<SubtitlePart>* parts = show >= 0 ? &parts_[size_t(show)] : nullptr;
    // A body not paced (no label width at start) shows its whole text as one part.
    const int part =
        parts && !parts->empty() ? SubtitlePacer::PartAt(*parts, audio_->planetSource->time()) : -1;
    if (show == shown_ && part == shownPart_) return;
    shown_ = show;
    shownPart_ = part;
    std::string_view words;
    if (show >= 0) {
        words = texts_[size_t(show)];
        if (part >= 0) {
            const SubtitlePart& p = (*parts)[size_t(part)];
            words = words.substr(p.begin, p.end - p.begin);
        }
    }
    txtSubtitle->SetText(words);
    if (pnlSubtitle) pnlSubtitle->SetActive(show >= 0);
}

}  // namespace sg
