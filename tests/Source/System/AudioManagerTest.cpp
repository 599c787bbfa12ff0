/*
 * Runs a real audio manager against a headless engine and checks that the stored music, effects
 * and haptics switches govern what is heard and felt. AudioRun writes the switches, prepares the
 * settings store and then instantiates the manager, in that order, so that the manager finds them
 * when it starts. Tests step one frame, act through the registered IAudioManager service and read
 * the result from the audio device, the haptics history or the settings compound. Haptics state
 * belongs to the whole process, so AudioRun puts it back on both sides of a test.
 */
#include "Source/System/AudioManager.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/SilentAudioDevice.h"
#include "Engine/Scene/Template.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Tools/SettingsStore.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>

using Source::System::AudioManager;
using Source::Tools::SettingsStore;

namespace {

// The name is what matters: Heard looks played sounds up by it.
std::shared_ptr<const Engine::AudioClip> Clip(const char* name) {
    return std::make_shared<Engine::AudioClip>(Engine::AudioClip::Tone(name, 440, 0.5f));
}

// The template is built once, but its function runs for each instance, so every manager gets its
// own clips. Some clip names differ from the fields that hold them, such as "GiftReceived" for
// receiveGift.
const Engine::Template& ManagerTemplate() {
    static const Engine::Template manager("Audio Manager", [](Engine::SceneObject& root) {
        auto audio = root.AddComponent<AudioManager>();
        audio->uiClick = Clip("Click");
        audio->purchaseSuccess = Clip("PurchaseSuccess");
        audio->purchaseFailed = Clip("PurchaseFailed");
        audio->gameSuccess = Clip("Success");
        audio->gameFailed = Clip("Failure");
        audio->receiveGift = Clip("GiftReceived");
    });
    return manager;
}

/// A run with the given stored switches (none: a new game) and one audio manager started.
struct AudioRun {
    explicit AudioRun(std::map<std::string, std::int32_t> tags = {}) {
        for (const auto& [tag, value] : tags) {
            settings->SetInt(tag, value);
        }
        // Has to come after the tags are written and before the manager is instantiated below, or
        // the manager would start on other switches than the case asks for.
        SettingsStore::PrepareSettings(settings, device);
        // The history is shared by the process; an entry left by an earlier run would pass for a
        // haptic of this one.
        Engine::Haptics::ClearHistory();
        Engine::Haptics::SetEnabled(true);
        manager = Engine::Instantiate(ManagerTemplate());
    }
    ~AudioRun() {
        Engine::Haptics::Stop();
        Engine::Haptics::SetEnabled(true);
    }

    /// How loud each clip played since the start is heard; none for a clip that did not play.
    std::optional<float> Heard(const std::string& clip) const {
        // Gives the first sound with this name. A muted clip still has a sound and yields 0, which
        // sets it apart from a clip that never played.
        for (Engine::SoundId sound : Engine::Audio::Device().Sounds()) {
            const Engine::SoundState* state = Engine::Audio::Device().Find(sound);
            if (state != nullptr && state->clip->Name() == clip) {
                return state->heardVolume;
            }
        }
        return std::nullopt;
    }

    std::shared_ptr<Source::System::IAudioManager> Manager() const {
        return Source::Tools::ServiceInstance<Source::System::IAudioManager>::Get();
    }

    // Declared ahead of `device`, whose path is built from it, and therefore also destroyed after
    // it.
    Tests::TempDir folder;
    Engine::StoredSettings device{folder / "settings.json"};
    std::shared_ptr<Engine::NbtCompound> settings = std::make_shared<Engine::NbtCompound>("playerPrefs");
    Tests::HeadlessEngine engine;
    Engine::Ref<Engine::SceneObject> manager;
};

} // namespace

// The stored switches hold from the first frame, before any toggle: a save with the music off never plays it.
TEST(AudioManager, TheStoredSwitchesDecideWhatIsHeardFromTheFirstFrame) {
    struct Case {
        const char* name;
        std::map<std::string, std::int32_t> tags;
        bool jinglesHeard;
        bool effectsHeard;
        bool haptics;
    };
    const Case cases[] = {
        {"a new game", {}, true, true, true},
        {"music off", {{"IsMusicOn", 0}}, false, true, true},
        {"effects off", {{"IsSfxOn", 0}}, true, false, true},
        {"haptics off", {{"IsHapticsOn", 0}}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioRun run(c.tags);
        // The switches are checked after a single frame, before any call to the manager.
        run.engine.StepFrames(1);
        EXPECT_EQ(Engine::Audio::Device().IsMuted(Engine::AudioTrack::Music), !c.jinglesHeard);
        EXPECT_EQ(Engine::Audio::Device().IsMuted(Engine::AudioTrack::Effects), !c.effectsHeard);
        auto audio = run.Manager();
        ASSERT_TRUE(audio);
        audio->PlayGameSuccess();
        audio->PlayGameFailed();
        audio->PlayReceiveGift();
        audio->ButtonClickSound();
        audio->PlayIAPPurchasedSuccessSound();
        audio->PlayIAPPurchaseFailedSound();
        for (const char* jingle : {"Success", "Failure", "GiftReceived"}) {
            // A muted jingle must still be played, at volume 0; skipping the call to the device
            // would fail here.
            ASSERT_TRUE(run.Heard(jingle)) << jingle;
            EXPECT_EQ(*run.Heard(jingle) > 0, c.jinglesHeard) << jingle;
        }
        for (const char* effect : {"Click", "PurchaseSuccess", "PurchaseFailed"}) {
            ASSERT_TRUE(run.Heard(effect)) << effect;
            EXPECT_EQ(*run.Heard(effect) > 0, c.effectsHeard) << effect;
        }
        // The player's switch counts, whatever the service's own flag says.
        Engine::Haptics::SetEnabled(true);
        // The history was cleared when this run was built, so an entry means that this call got
        // through the stored switch.
        audio->PlayHaptic(Engine::HapticClip::Preset(Engine::HapticPreset::Success), Engine::HapticPreset::Success);
        EXPECT_EQ(!Engine::Haptics::History().empty(), c.haptics);
    }
}

TEST(AudioManager, ATogglePutsTheSwitchIntoTheSaveAndAppliesItAtOnce) {
    AudioRun run;
    run.engine.StepFrames(1);
    auto audio = run.Manager();
    audio->TurnOffMusic();
    audio->TurnOffSfx();
    audio->TurnOffHaptics();
    // The fallback of -1 tells a switch that was never stored from one stored as 0.
    EXPECT_EQ(run.settings->GetInt("IsMusicOn", -1), 0);
    EXPECT_EQ(run.settings->GetInt("IsSfxOn", -1), 0);
    EXPECT_EQ(run.settings->GetInt("IsHapticsOn", -1), 0);
    EXPECT_TRUE(Engine::Audio::Device().IsMuted(Engine::AudioTrack::Music));
    EXPECT_TRUE(Engine::Audio::Device().IsMuted(Engine::AudioTrack::Effects));
    EXPECT_FALSE(Engine::Haptics::IsEnabled());
    // Turning everything back on shows that the switches work both ways within one run, without a
    // restart.
    audio->TurnOnMusic();
    audio->TurnOnSfx();
    audio->TurnOnHaptics();
    EXPECT_EQ(run.settings->GetInt("IsMusicOn", -1), 1);
    EXPECT_FALSE(Engine::Audio::Device().IsMuted(Engine::AudioTrack::Music));
    EXPECT_FALSE(Engine::Audio::Device().IsMuted(Engine::AudioTrack::Effects));
    EXPECT_TRUE(Engine::Haptics::IsEnabled());
}

TEST(AudioManager, ASecondManagerDestroysItselfAndTheFirstKeepsPlaying) {
    AudioRun run;
    auto first = run.Manager();
    // Uses the same template while the first manager is alive and registered as the service.
    auto second = Engine::Instantiate(ManagerTemplate());
    run.engine.StepFrames(1);
    EXPECT_FALSE(second) << "gone by the end of its first frame";
    EXPECT_TRUE(run.manager);
    // The service must still be the first manager: the second neither replaces it nor clears the
    // registration as it goes.
    EXPECT_EQ(run.Manager(), first);
    first->ButtonClickSound();
    EXPECT_TRUE(run.Heard("Click"));
}
