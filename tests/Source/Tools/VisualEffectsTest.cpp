/*
 * Runs small visual components in a headless engine, stepping frames by hand and comparing what
 * the scene shows with the clock. Pulsing, spinning and blinking are timed in seconds and checked
 * at 60 frames a second, while the other tests look at which object or child a component acts on.
 * The platform name and the particle step's switch are shared by the whole process, so the tests
 * that change them set them back at the end.
 */
#include "Source/Tools/Effects/VisualEffects.h"

#include "Engine/Core/Time.h"
#include "Engine/Device/DevicePlatform.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Ui/FeedbackPlayer.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/ScrollView.h"
#include "tests/Ovreline/Support/BootedWorld.h"
#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Source::Tools::PulsatingEffect;

TEST(VisualEffects, PulseAndSpinFollowTheGameClock) {
    Tests::HeadlessEngine engine;
    auto object = engine.Create("Badge");
    // A start scale other than 1 shows that the pulse multiplies the object's own scale instead of
    // replacing it.
    object->SetLocalScale({2, 2});
    auto pulse = object->AddComponent<PulsatingEffect>();
    auto spinner = engine.Create("Propeller");
    spinner->AddComponent<Source::Tools::Rotate2DObject>()->rotationSpeed = 9;

    struct Row {
        double time;
        float factor;
    };
    // The rows trace a cycle of two seconds: lowest at 0, highest at 1, lowest again at 2, and at
    // 3 the same as at 1.
    for (const Row row : {Row{0, 0.8f}, Row{0.5, 1.0f}, Row{1, 1.2f}, Row{1.5, 1.0f}, Row{2, 0.8f}, Row{3, 1.2f}}) {
        EXPECT_NEAR(pulse->FactorAt(row.time), row.factor, 1e-5f) << "at " << row.time << " s";
    }

    engine.StepSeconds(1.0);
    // The last frame's callback ran at that frame's clock, one frame before the clock now.
    EXPECT_NEAR(object->GetLocalScale().x, 2 * pulse->FactorAt(Engine::Time::GameTime() - 1.0 / 60), 1e-4f);
    // One frame turns it 90 / 60 = 1.5 degrees, so a tolerance of 0.5 still catches a missed
    // frame.
    EXPECT_NEAR(spinner->GetLocalRotation(), 90.0f * static_cast<float>(Engine::Time::GameTime()), 0.5f)
        << "speed 9 turns 90 degrees a second";
}

// The flag and the optional sprite are set inside the template's callback, so they belong to the
// object as it is built and not to a later change.
Ref<Source::Tools::SpriteBlinker> SpawnBlinker(Ovreline::Core::World& world, bool autoStart, bool withSprite) {
    return world.SpawnActor<Source::Tools::SpriteBlinker>(
        Engine::Template("Arrow", [autoStart, withSprite](SceneObject& root) {
            if (withSprite) {
                root.AddComponent<Engine::SpriteRenderer>();
            }
            root.AddComponent<Source::Tools::SpriteBlinker>()->autoStartBlinking = autoStart;
        }));
}

struct BlinkerFixture {
    // Declared first so that it is destroyed last, after the references to its objects.
    Tests::BootedWorld booted;
    Ref<SceneObject> object;
    Ref<Engine::SpriteRenderer> sprite;

    Ref<Source::Tools::SpriteBlinker> Spawn(bool autoStart) {
        auto blinker = SpawnBlinker(*booted.world, autoStart, true);
        object = Ref<SceneObject>(&blinker->GetSceneObject());
        sprite = object->GetComponent<Engine::SpriteRenderer>();
        return blinker;
    }
    // The frames (from 1) in which the sprite was shown, over `frames` frames.
    std::string Pattern(int frames) {
        std::string seen;
        for (int i = 0; i < frames; ++i) {
            // The frame is stepped before the sprite is sampled, so the index of the first '.'
            // equals the number of frames shown before it.
            booted.engine.StepFrames(1);
            seen += sprite->IsEnabled() ? '#' : '.';
        }
        return seen;
    }
};

TEST(VisualEffects, TheBlinkerShowsFourTenthsOfASecondThenHidesForItsDelay) {
    BlinkerFixture fixture;
    auto blinker = fixture.Spawn(true);
    // The delay is only known to lie in a range, so the hidden stretch is measured against the
    // value this blinker reports.
    const float delay = blinker->BlinkDelay();
    EXPECT_GE(delay, 1.75f);
    EXPECT_LE(delay, 1.8f);

    // 240 frames are 4 seconds. A shown and a hidden stretch last at most 0.4 + 1.8 = 2.2 seconds,
    // about 132 frames, so both searches find their mark.
    const std::string pattern = fixture.Pattern(240);
    const auto firstHidden = pattern.find('.');
    const auto shownAgain = pattern.find('#', firstHidden);
    EXPECT_NEAR(static_cast<double>(firstHidden), 0.4 * 60, 2) << pattern;
    EXPECT_NEAR(static_cast<double>(shownAgain - firstHidden), delay * 60, 2) << pattern;

    // Deactivated, it stands still; back on, the cycle starts again with the sprite shown.
    fixture.object->SetActive(false);
    fixture.booted.engine.StepFrames(5);
    fixture.object->SetActive(true);
    // 20 frames fit inside the 24 of a full shown stretch, so a single '.' would mean the old
    // cycle went on.
    EXPECT_EQ(fixture.Pattern(20), std::string(20, '#'));
}

TEST(VisualEffects, ABlinkerWaitsWhenToldToAndNeedsASprite) {
    Tests::LogCapture log;
    BlinkerFixture fixture;
    auto blinker = fixture.Spawn(false);
    // Hidden by hand, because starting to blink shows the sprite at once: if it stays hidden, the
    // blinker has not started.
    fixture.sprite->SetEnabled(false);
    fixture.booted.engine.StepFrames(30);
    EXPECT_FALSE(fixture.sprite->IsEnabled());
    blinker->BeginBlink();
    EXPECT_TRUE(fixture.sprite->IsEnabled());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Information, "Beginning blinkering!"));

    // Drops the message of the start above, which the last check would otherwise find.
    log.Clear();
    SpawnBlinker(*fixture.booted.world, true, false);
    fixture.booted.engine.StepFrames(30);
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Information, "Beginning blinkering!"));
}

TEST(VisualEffects, TheTranslationFixerTakesTheFirstActiveChildAsContent) {
    Tests::HeadlessEngine engine;
    auto list = engine.Create("List");
    list->AddComponent<Engine::RectTransform>();
    auto scroll = list->AddComponent<Engine::ScrollView>();
    auto viewport = engine.Create("Viewport", list);
    scroll->SetViewport(viewport->AddComponent<Engine::RectTransform>());
    Ref<Engine::RectTransform> rects[3];
    const char* names[3] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        auto child = engine.Create(names[i], viewport);
        rects[i] = child->AddComponent<Engine::RectTransform>();
    }
    // The first child is switched off, so the fixer has to pass over A, and it must stop at B
    // without going on to C.
    rects[0]->GetSceneObject().SetActive(false);
    auto fixer = list->AddComponent<Source::Tools::ScrollViewTranslationFixer>();
    fixer->OnTranslationChanged();
    EXPECT_EQ(scroll->GetContent(), rects[1]);
}

TEST(VisualEffects, OnlyThePhoneBuildHidesTheAndroidOnlyObjects) {
    for (const char* platform : {"Linux", "Android"}) {
        Tests::HeadlessEngine engine;
        Engine::DevicePlatform::SetName(platform);
        auto object = engine.Create("RateButton");
        object->AddComponent<Source::Tools::DisableObjectOnAndroid>();
        // The component needs a frame for its own callbacks to run.
        engine.StepFrames(1);
        EXPECT_EQ(object->IsActiveSelf(), std::string(platform) != "Android") << platform;
    }
    // The loop ends on Android, and the name would otherwise stay that way for later tests.
    Engine::DevicePlatform::SetName("Linux");
}

TEST(VisualEffects, AParticleStepPlaysTheInterfacesParticlesWhileItsPlayerPlays) {
    Tests::HeadlessEngine engine;
    auto sparks = engine.Create("Sparks")->AddComponent<Engine::ParticleSystem>();
    sparks->emissionRate = 60;
    auto player = engine.Create("Feedback")->AddComponent<Engine::FeedbackPlayer>();
    player->steps = {Source::Tools::Play2DParticlesEffect::Step(sparks, 0.1f)};
    engine.StepFrames(2);
    EXPECT_FALSE(sparks->IsPlaying()) << "stopped when the player starts, though it plays on its own start";
    EXPECT_EQ(sparks->GetParticleCount(), 0u);

    player->Play();
    EXPECT_FALSE(sparks->IsPlaying()) << "its delay has not passed";
    // Longer than the step's delay of 0.1 seconds.
    engine.StepSeconds(0.2);
    EXPECT_TRUE(sparks->IsPlaying());
    engine.StepSeconds(0.5);
    EXPECT_TRUE(sparks->IsPlaying()) << "on after its step, until the player stops";
    // At 60 a second for about 0.6 seconds some 36 can be emitted, so 10 leaves a wide margin.
    EXPECT_GT(sparks->GetParticleCount(), 10u);
    player->Stop();
    EXPECT_FALSE(sparks->IsPlaying());

    player->Play();
    engine.StepSeconds(0.2);
    player->GetSceneObject().SetActive(false);
    EXPECT_FALSE(sparks->IsPlaying()) << "a deactivated player stops it";

    // Switched off for the whole game: no step plays, and none stops what plays on its own.
    Source::Tools::Play2DParticlesEffect::FeedbackTypeAuthorized = false;
    // The player was deactivated above. It has to be active again, so that the switch alone
    // explains why nothing plays.
    player->GetSceneObject().SetActive(true);
    player->Play();
    engine.StepSeconds(0.2);
    EXPECT_FALSE(sparks->IsPlaying());
    // Started directly and not by the step, so the player's Stop must leave it running.
    sparks->Play();
    player->Stop();
    EXPECT_TRUE(sparks->IsPlaying());
    Source::Tools::Play2DParticlesEffect::FeedbackTypeAuthorized = true;
}

} // namespace
