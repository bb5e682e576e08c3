#include "solar/NarrationSubtitle.h"

#include "audio/AudioManager.h"
#include "audio/PlanetNarration.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace sg {

void NarrationSubtitle::OnCreate() {
    for (int i = 0; i < kBodies; ++i) texts_[size_t(i)] = PlanetNarration::Text(Enums::Planet(i));
    if (txtSubtitle) txtSubtitle->SetText("");
    if (pnlSubtitle) pnlSubtitle->SetActive(false);
}

void NarrationSubtitle::OnFrame() {
    int playing = -1;
    if (!AudioManager::IsDestroyed()) {
        AudioSource* source = AudioManager::Instance().planetSource;
        if (source && source->isPlaying()) {
            const std::string& clip = source->clip().name();
            for (int i = 0; i < kBodies && playing < 0; ++i)
                if (clip == PlanetNarration::BodyName(Enums::Planet(i))) playing = i;
            // The narrated body was switched off: nobody is looking at it any more.
            if (playing >= 0) {
                SceneObject* body = World::Current().Find(PlanetNarration::BodyName(Enums::Planet(playing)));
                if (!body) {
                    AudioManager::Instance().StopPlanet();
                    playing = -1;
                }
            }
        }
    }
    const int show = subtitlesOn ? playing : -1;
    if (show == shown_ || !txtSubtitle) return;
    shown_ = show;
    txtSubtitle->SetText(show >= 0 ? std::string_view(texts_[size_t(show)]) : std::string_view());
    if (pnlSubtitle) pnlSubtitle->SetActive(show >= 0);
    if (pnlSubtitle) pnlSubtitle->SetActive(show >= 0);
}

}  // namespace sg
