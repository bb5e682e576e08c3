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
            for (int i = 0; i < 10; ++i)
                clips.planets.push_back(AudioClip::FromSamples(PlanetNarration::BodyName(Enums::Planet(i)),
                                                               std::vector<int16_t>(48000 * 5, 500), 48000,
                                                               1));
            audio = &AudioSceneData::Build(scene, clips);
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

TEST_F(NarrationSubtitleTest, TheWordsShowWhileTheNarrationPlaysAndGoWithIt) {
    Frame();
    EXPECT_EQ(subtitle->text(), "");
    EXPECT_FALSE(backing->sceneObject().activeSelf());

    audio->PlayPlanet(Enums::Planet::mars);
    Frame();
    ASSERT_FALSE(PlanetNarration::Text(Enums::Planet::mars).empty());
    EXPECT_EQ(subtitle->text(), PlanetNarration::Text(Enums::Planet::mars));
    EXPECT_TRUE(backing->sceneObject().activeSelf());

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
    PlayerOptions::Set(Option::subtitleSize, 150);
    Frame();
    EXPECT_FLOAT_EQ(subtitle->sizeScale(), 1.5f);
    PlayerOptions::Set(Option::subtitles, 0);
    Frame();
    EXPECT_TRUE(Narrating());
    EXPECT_EQ(subtitle->text(), "");
    EXPECT_FALSE(backing->sceneObject().activeSelf());
    PlayerOptions::ResetToDefaults();
}

TEST_F(NarrationSubtitleTest, ANarrationStopsWhenItsBodyIsSwitchedOff) {
    audio->PlayPlanet(Enums::Planet::mars);
    Frame();
    ASSERT_TRUE(Narrating());
    mars->SetActive(false);
    Frame();
    EXPECT_FALSE(Narrating());
    EXPECT_EQ(subtitle->text(), "");
}

}  // namespace
}  // namespace sg::test
