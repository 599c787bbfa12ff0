/*
 * Drives a sound source through a headless engine, a frame at a time, and checks what the audio
 * device then reports about its sound. Each test builds a Rig, which holds the engine, a scripted
 * input that can pause and resume the application at chosen frames, and one source loaded with a
 * one-second clip. Settings go in through the source or its track; results come back from the
 * source or from the device's state for the source's current sound id. The time scale is reached
 * statically, so the tests that change it also set it back to 1.
 */
#include "Engine/Audio/SoundSource.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/ScriptedInput.h"
#include "tests/Support/HeadlessEngine.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace Engine;

namespace {

// One second of a 440 Hz tone: 60 headless frames at pitch 1.
std::shared_ptr<const AudioClip> Second() {
    // Built at the first call and then shared by the rigs; it is const, so no test can alter the
    // samples for the next.
    static auto clip = std::make_shared<const AudioClip>(AudioClip::Tone("Second", 440, 1.0f));
    return clip;
}

struct Rig {
    // Declared first because the source below is created from it. Members are destroyed in reverse
    // order, so the engine also outlives the script pointer and the source handle.
    Tests::HeadlessEngine engine;
    std::shared_ptr<ScriptedInput> script = std::make_shared<ScriptedInput>();
    Ref<SoundSource> source = engine.Create("Speaker")->AddComponent<SoundSource>();

    Rig() {
        engine.Platform().SetScriptedInput(script);
        source->SetClip(Second());
    }
    // Looks the sound up afresh at each call, since every Play gives the source a new id. The
    // result is null once the device has dropped the sound.
    const SoundState* State() const { return Audio::Device().Find(source->Sound()); }
};

} // namespace

TEST(SoundSource, WhatTheSilentDeviceReportsForEachWayOfPlaying) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> act; // before 30 frames (half the clip at pitch 1)
        std::function<void(Rig&)> during;
        bool playing;      // after the 30 frames
        float position;    // seconds into the clip then
        float heard;       // the gain reaching the speaker
        bool held = false; // by the application's pause or the time scale
    };
    // Thirty frames are 0.5 s. At pitch 2.5 they cover 1.25 s of clip, past its end, so the sound
    // is gone; at pitch 3 they cover 1.5 s, which the loop wraps to 0.5. A pitch lowered to 0.25
    // at the midpoint gives 0.25 + 0.25 * 0.25 = 0.3125 s.
    const Case cases[] = {
        {"once", [](Rig& r) { r.source->Play(); }, nullptr, true, 0.5f, 1},
        {"once, sped up, ends with its clip",
         [](Rig& r) {
             r.source->SetPitch(2.5f);
             r.source->Play();
         },
         nullptr, false, 0, 0},
        {"looping at triple pitch goes round",
         [](Rig& r) {
             r.source->SetLoop(true);
             r.source->SetPitch(3);
             r.source->SetVolume(0.5f);
             r.source->Play();
         },
         nullptr, true, 0.5f, 0.5f},
        {"pitch changed while playing", [](Rig& r) { r.source->Play(); }, [](Rig& r) { r.source->SetPitch(0.25f); },
         true, 0.25f + 0.0625f, 1},
        {"volume and mute changed while playing", [](Rig& r) { r.source->Play(); },
         [](Rig& r) {
             // Mute outweighs the volume of 0.3, yet the position still reaches 0.5 s: a muted
             // sound plays on unheard.
             r.source->SetVolume(0.3f);
             r.source->SetMute(true);
         },
         true, 0.5f, 0},
        {"its track's volume and mute apply on top",
         [](Rig& r) {
             // The gains multiply: 0.5 from the track times 0.5 from the source leaves 0.25 at the
             // speaker.
             Audio::Device().SetVolume(AudioTrack::Effects, 0.5f);
             r.source->SetVolume(0.5f);
             r.source->Play();
         },
         nullptr, true, 0.5f, 0.25f},
        {"a muted track silences it, the other does not",
         [](Rig& r) {
             Audio::Device().SetMuted(AudioTrack::Music, true);
             r.source->Play();
         },
         [](Rig&) { Audio::Device().SetMuted(AudioTrack::Effects, true); }, true, 0.5f, 0},
        {"paused by its owner", [](Rig& r) { r.source->Play(); }, [](Rig& r) { r.source->Pause(); }, false, 0.25f, 1},
        {"the application's pause holds it",
         [](Rig& r) {
             // Frame 15 is the midpoint, so the position stays at 0.25 s. The source still counts
             // as playing while held, unlike one paused by its owner.
             r.script->AtFrame(15).Pause();
             r.source->Play();
         },
         nullptr, true, 0.25f, 1, true},
        {"a stopped time scale holds a source that follows it",
         [](Rig& r) {
             // The clip gets one frame beyond the midpoint, because a time scale changed between
             // frames reaches the sound a frame late.
             r.source->SetFollowsTimeScale(true);
             r.source->Play();
         },
         [](Rig&) { Time::SetTimeScale(0); }, true, 0.25f + 1.0f / 60, 1, true},
        {"and not one that does not", [](Rig& r) { r.source->Play(); }, [](Rig&) { Time::SetTimeScale(0); }, true, 0.5f,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        c.act(rig);
        rig.engine.StepFrames(15);
        if (c.during) {
            c.during(rig);
        }
        rig.engine.StepFrames(15);
        EXPECT_EQ(rig.source->IsPlaying(), c.playing);
        const SoundState* state = rig.State();
        // Only a row whose clip ran out has position 0 and is not playing. A sound paused by its
        // owner is not playing either, but it keeps its state, and its position of 0.25 sends it
        // on to the checks below.
        if (c.position == 0 && !c.playing) {
            EXPECT_EQ(state, nullptr) << "an ended sound is gone";
            continue;
        }
        ASSERT_NE(state, nullptr);
        // The tolerance is far below one frame (about 0.0167 s), so a sound that is a single frame
        // off fails.
        EXPECT_NEAR(state->positionSeconds, c.position, 0.002f);
        EXPECT_FLOAT_EQ(state->heardVolume, c.heard);
        EXPECT_EQ(state->held, c.held);
        EXPECT_EQ(state->clip->Name(), "Second");
        Time::SetTimeScale(1);
    }
}

TEST(SoundSource, HeldSoundsGoOnWhenThePauseEnds) {
    Rig rig;
    rig.source->SetFollowsTimeScale(true);
    rig.source->Play();
    // Frames 10 to 20 are paused, so 30 steps move the clip by only 20 frames.
    rig.script->AtFrame(10).Pause().AtFrame(20).Resume();
    rig.engine.StepFrames(30);
    EXPECT_NEAR(rig.source->Time(), 20.0f / 60, 0.002f) << "ten frames held";
    // The clip stands at 20 frames. The one frame it still plays after the stop is matched by the
    // one it loses after the restart, so 20 further steps add 10 frames and it ends at 30.
    Time::SetTimeScale(0);
    rig.engine.StepFrames(10);
    Time::SetTimeScale(1);
    rig.engine.StepFrames(10);
    EXPECT_NEAR(rig.source->Time(), 30.0f / 60, 0.002f) << "held for ten frames, a frame late at both ends";
    EXPECT_TRUE(rig.source->IsPlaying());
}

TEST(SoundSource, PlayRestartsStopEndsAndTheObjectTakesItsSoundAlong) {
    Rig rig;
    rig.source->SetLoop(true);
    rig.source->Play();
    rig.engine.StepFrames(20);
    // Kept so that the replaced sound can still be asked for after the second Play has given the
    // source a new id.
    SoundId first = rig.source->Sound();
    rig.source->Play();
    EXPECT_NE(rig.source->Sound(), first);
    EXPECT_FALSE(Audio::Device().IsPlaying(first)) << "one sound per source";
    EXPECT_EQ(rig.source->Time(), 0);
    EXPECT_FLOAT_EQ(rig.source->ClipLength(), 1);

    rig.source->Stop();
    EXPECT_FALSE(rig.source->IsPlaying());
    EXPECT_TRUE(Audio::Device().Sounds().empty());

    rig.source->Play();
    rig.source->GetSceneObject().SetActive(false);
    EXPECT_TRUE(Audio::Device().Sounds().empty()) << "deactivated, it stops";
    rig.source->Play();
    EXPECT_FALSE(rig.source->IsPlaying()) << "an inactive source plays nothing";

    rig.source->GetSceneObject().SetActive(true);
    // Set before the object is switched off and on again, because it is the activation that has to
    // start the sound.
    rig.source->playOnActivated = true;
    rig.source->GetSceneObject().SetActive(false);
    rig.source->GetSceneObject().SetActive(true);
    EXPECT_TRUE(rig.source->IsPlaying());
    DestroyImmediate(rig.source->GetSceneObject());
    EXPECT_TRUE(Audio::Device().Sounds().empty());
}

TEST(SoundSource, OutOfRangeSettingsAreClampedAndNoClipPlaysNothing) {
    Rig rig;
    // Pitch is kept within 0.25 to 3. NaN compares false with both bounds, so it needs a case of
    // its own and becomes 1.
    for (auto [given, kept] :
         {std::pair(10.0f, 3.0f), std::pair(0.0f, 0.25f), std::pair(std::numeric_limits<float>::quiet_NaN(), 1.0f)}) {
        rig.source->SetPitch(given);
        EXPECT_EQ(rig.source->GetPitch(), kept) << given;
    }
    rig.source->SetVolume(4);
    EXPECT_EQ(rig.source->GetVolume(), 1);
    rig.source->SetVolume(-1);
    EXPECT_EQ(rig.source->GetVolume(), 0);

    rig.source->SetClip(nullptr);
    rig.source->Play();
    EXPECT_FALSE(rig.source->Sound());
    EXPECT_EQ(rig.source->ClipLength(), 0);
    // A clip without samples differs from no clip: the pointer is set, but there is still nothing
    // to play.
    auto empty = std::make_shared<const AudioClip>("Empty", 44100, std::vector<float>{});
    rig.source->SetClip(empty);
    rig.source->Play();
    EXPECT_FALSE(rig.source->IsPlaying());
}
