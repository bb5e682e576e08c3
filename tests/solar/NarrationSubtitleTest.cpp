/*
 * Checks that the subtitle follows a planet's narration: which part of the text shows, when its
 * panel hides, and what ends or mutes it. The fixture builds a scene with an audio manager, a
 * label inside a backing image and the component that drives both, and keeps pointers to them.
 * Tests start Mars's narration through the audio manager, step frames by hand, and then read the
 * label, the panel and the audio source.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/AudioSceneData.h"
#include "audio/PlanetNarration.h"
#include "game/PlayerOptions.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "solar/NarrationSubtitle.h"
#include "solar/SolarFixture.h"

namespace sg::test {
namespace {

class NarrationSubtitleTest : public SolarTest {
protected:
    void SetUp() override {
        Build([this](Scene& scene) {
            AudioSceneData::Clips clips;
            // One clip per enum value from 0 to 9, in that order. Each has 240,000 mono samples at
            // 48,000 a second, so it lasts five seconds.
            for (int i = 0; i < 10; ++i)
                clips.planets.push_back(AudioClip::FromSamples(PlanetNarration::BodyName(Enums::Planet(i)),
                                                               std::vector<int16_t>(48000 * 5, 500), 48000,
                                                               1));
            audio = &AudioSceneData::Build(scene, clips);
            // Bare object with only a name; the last test switches it off to end the narration.
            mars = &scene.CreateObject("Mars");
            UiBuilder ui(scene);
            Canvas& canvas = ui.MakeCanvas("TourHud", CanvasRenderMode::CameraPlane);
            backing = &ui.MakeImage("imgSubtitle", canvas.transform(), UiRect::Fill(), Vec4(0, 0, 0, 0.5f));
            subtitle = &ui.MakeText("txtSubtitle", backing->transform(), UiRect::Fill(), "", 20);
            NarrationSubtitle& n = scene.CreateObject("NarrationSubtitle").AddComponent<NarrationSubtitle>();
            subtitles = &n;
            n.txtSubtitle = subtitle;
            n.pnlSubtitle = &backing->sceneObject();
        });
    }
    bool Narrating() const { return audio->planetSource->isPlaying(); }

    AudioManager* audio = nullptr;
    NarrationSubtitle* subtitles = nullptr;
    SceneObject* mars = nullptr;
    Image* backing = nullptr;
    Text* subtitle = nullptr;
};

TEST_F(NarrationSubtitleTest, TheWordsShowPartByPartAsTheNarrationPlaysAndGoWithIt) {
    Frame();
    EXPECT_EQ(subtitle->text(), "");
    EXPECT_FALSE(backing->sceneObject().activeSelf());

    // Over the five seconds of the clip the parts follow each other in order, and together
    // they are the whole text.
    audio->PlayPlanet(Enums::Planet::mars);
    const std::string words = PlanetNarration::Text(Enums::Planet::mars);
    ASSERT_FALSE(words.empty());
    std::vector<std::string> shown;
    // At the harness's 0.02 s step the clip takes about 250 frames; the cap of 1000 ends the loop
    // even if playback never stops.
    for (int i = 0; i < 1000 && Narrating(); ++i) {
        Frame();
        // The frame just stepped may have ended the clip, and its cleared label must not be
        // recorded as a part.
        if (!Narrating()) break;
        EXPECT_TRUE(backing->sceneObject().activeSelf());
        // A part stays up for many frames, so it is recorded only when the text changes.
        if (shown.empty() || shown.back() != subtitle->text()) shown.push_back(subtitle->text());
    }
    ASSERT_GE(shown.size(), 2u);
    std::string joined;
    // Parts leave out the space where the text was split, so one is put back between them.
    for (const std::string& part : shown) joined += (joined.empty() ? "" : " ") + part;
    EXPECT_EQ(joined, words);

    // Playing the same body again must start from the first part, not the last one shown.
    audio->PlayPlanet(Enums::Planet::mars);
    Frame();
    EXPECT_EQ(subtitle->text(), shown.front());
    audio->StopPlanet();
    Frame();
    EXPECT_EQ(subtitle->text(), "");
    EXPECT_FALSE(backing->sceneObject().activeSelf());
}

TEST_F(NarrationSubtitleTest, SubtitlesOffShowNothingButTheNarrationPlays) {
    subtitles->subtitlesOn = false;
    audio->PlayPlanet(Enums::Planet::mars);
    Frame();
    EXPECT_TRUE(Narrating());
    EXPECT_EQ(subtitle->text(), "");
}

TEST_F(NarrationSubtitleTest, ThePlayersOptionsTurnThemOffOrGrowThem) {
    using Option = PlayerOptions::Option;
    audio->PlayPlanet(Enums::Planet::mars);
    Frame();
    EXPECT_FLOAT_EQ(subtitle->sizeScale(), 1.0f);
    // The size is a percentage: 150 gives a scale of 1.5.
    PlayerOptions::Set(Option::subtitleSize, 150);
    Frame();
    EXPECT_FLOAT_EQ(subtitle->sizeScale(), 1.5f);
    PlayerOptions::Set(Option::subtitles, 0);
    Frame();
    EXPECT_TRUE(Narrating());
    EXPECT_EQ(subtitle->text(), "");
    EXPECT_FALSE(backing->sceneObject().activeSelf());
    // The options are set through static calls, not on this scene's objects, so they are put back
    // for later tests in the same process.
    PlayerOptions::ResetToDefaults();
}

TEST_F(NarrationSubtitleTest, ANarrationStopsWhenItsBodyIsSwitchedOff) {
    audio->PlayPlanet(Enums::Planet::mars);
    Frame();
    // Without this, the check after the switch-off could pass on a narration that never began.
    ASSERT_TRUE(Narrating());
    mars->SetActive(false);
    Frame();
    EXPECT_FALSE(Narrating());
    EXPECT_EQ(subtitle->text(), "");
}

}  // namespace
}  // namespace sg::test
