/*
 * Runs menu scenes without a display and steps the ad service in lockstep with the engine.
 * Construction first resets the static game state, then builds the engine and plugs in the scenes,
 * config, key source and recorders. Load passes through a small Boot scene before the one under
 * test. Start, Click, Press, Seconds and RunUntilScene advance through Frames, so ad delays and
 * game time move together. The test then reads results from the world, the public recorders or the
 * game's statics.
 */
#pragma once
// A headless engine with the game's scenes, the real config, an ad service and a URL opener
// that only record, a key source tests press through, and an audio manager whose button
// click can be counted.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdvertisingManager.h"
#include "audio/AudioManager.h"
#include "audio/AudioSceneData.h"
#include "game/GameGlobal.h"
#include "game/MainManager.h"
#include "platform/ads/AdService.h"
#include "platform/app/RecordingUrlOpener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VirtualAudioBackend.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSource.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"

namespace sg::test {

// Keys pressed for one frame, then released.
class KeySource : public InputSource {
public:
    void Press(Key key) { press_.push_back(key); }
    // Last poll's keys go up before new ones go down, so a key queued on two frames running still
    // gives two separate presses. With Escape queued, the first poll swaps it into release_ and
    // sends KeyDown; the next sends KeyUp and leaves both lists empty.
    void Poll(Input& input) override {
        for (Key k : release_) input.KeyUp(k);
        release_.swap(press_);
        press_.clear();
        for (Key k : release_) input.KeyDown(k);
    }

private:
    std::vector<Key> press_, release_;
};

class MenuHarness : public Harness {
public:
    static HarnessDesc InDir(const std::string& settingsDir) {
        HarnessDesc d;
        d.settingsDir = settingsDir;
        return d;
    }

    // FreshProcess runs while the base's argument is evaluated, so the statics are back to their
    // defaults before any engine code can read them.
    explicit MenuHarness(HarnessDesc desc = {}) : Harness(FreshProcess(desc)) {
        RegisterScenes(world().scenes());
        world().scenes().Register("Boot", {nullptr, [this](Scene& s) { BuildBoot(s); }});
        engine().config().LoadFile(Config::DefaultPath());
        engine().app().SetUrlHandler([this](const std::string& url) { opener.Open(url); });
        auto source = std::make_unique<KeySource>();
        // The raw pointer is taken before the move because the engine owns the source from then
        // on; Press reaches it through keys.
        keys = source.get();
        engine().SetInputSource(std::move(source));
        AdService::Install(&ads);
        if (auto* v = AudioSystem::Get().virtualBackend()) {
            // Cleared before recording starts, so ClickSounds counts from zero for this harness.
            v->ClearEvents();
            v->SetRecording(true);
        }
    }
    // The body runs before the members and the base are destroyed, so the global service pointer
    // is withdrawn while ads still exists.
    ~MenuHarness() { AdService::Install(nullptr); }

    // The run-long objects the start-up scene would leave, then the scene under test.
    void Start(const std::string& scene) {
        Load(scene);
        Frames(1);
    }
    // Runs no frame, which lets a test adjust the scene's components before their first update;
    // Start is the variant that also runs one.
    void Load(const std::string& scene) {
        world().scenes().LoadSceneNow("Boot");
        world().scenes().LoadSceneNow(scene);
    }
    // Frames of the engine with the ad service updated after each, as the engine's render step does.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine().RunFrame();
            // Unscaled time keeps ad delays running at their own pace when the game changes its
            // time scale.
            ads.Update(float(world().clock().unscaledDeltaTime()));
        }
    }
    // Rounds to the nearest 0.02 s frame: 0.5 s gives 25 frames and 1.5 s gives 75. The added half
    // keeps a quotient just under a whole number from losing a frame.
    void Seconds(double s) { Frames(int(s / 0.02 + 0.5)); }
    // The name is checked before each frame, so a scene already active costs no frames, and once
    // more at the end to tell arrival from running out of frames.
    bool RunUntilScene(const std::string& name, int maxFrames = 1000) {
        for (int i = 0; i < maxFrames && world().scenes().activeSceneName() != name; ++i) Frames(1);
        return world().scenes().activeSceneName() == name;
    }

    bool Click(const std::string& button) {
        // The result is kept before the frame runs, since that frame may load another scene; the
        // frame runs even when the click failed.
        const bool clicked = engine().events().ClickByName(button);
        Frames(1);
        return clicked;
    }
    void Press(Key key) {
        keys->Press(key);
        Frames(1);
    }
    bool Active(const std::string& name) { return world().Find(name) != nullptr; }
    std::string TextOf(const std::string& name) {
        SceneObject* o = world().Find(name);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->StrippedText() : "<none>";
    }
    Vec4 ColorOf(const std::string& name) { return world().Find(name)->GetComponent<Text>()->color(); }
    // Button clicks heard so far.
    int ClickSounds() const {
        // The count is a running total, so tests compare it before and after an action. Without a
        // virtual backend it stays 0.
        int n = 0;
        if (auto* v = AudioSystem::Get().virtualBackend())
            for (const auto& e : v->events())
                if (e.kind == VirtualAudioBackend::Event::Kind::Start && e.clip == clickClip) ++n;
        return n;
    }
    bool quit() { return engine().quitRequested(); }

    AdService ads{AdServiceConfig{}};
    RecordingUrlOpener opener;
    KeySource* keys = nullptr;
    AudioClip clickClip = AudioClip::FromSamples("click", std::vector<int16_t>(2400, 1000), 48000, 1);

private:
    static HarnessDesc FreshProcess(HarnessDesc desc) {
        GameGlobal::ResetToDefaults();
        AdvertisingManager::adsCounter = 0;
        AdvertisingManager::timeElapsedSinceLastAds = 0.0f;
        return desc;
    }
    void BuildBoot(Scene& s) {
        s.CreateObject("MainManager").AddComponent<MainManager>();
        AudioSceneData::Clips clips;
        // The same clip that ClickSounds compares against, which is how a click is told from the
        // menu music and the other effects.
        clips.buttonClick = clickClip;
        clips.menuMusic = AudioClip::FromSamples("MenuMusic", std::vector<int16_t>(48000, 500), 48000, 1);
        clips.pain = {AudioClip::Silent("pain")};
        clips.deadEffect = {AudioClip::Silent("dead")};
        AudioSceneData::Build(s, clips);
    }
};

}  // namespace sg::test
