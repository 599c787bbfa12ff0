/*
 * Checks a player that runs a list of timed feedback steps on other objects and afterwards puts
 * back what it changed. The rig gives every target a rest value unlike the defaults of the
 * effects, so a missing restore is visible. Steps start after their own delay and overlap, so the
 * tests stop the clock between those delays to see which have begun. Finishing, stopping,
 * restarting and deactivating must each lead back to the same rest values.
 */
#include "Engine/Ui/FeedbackPlayer.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/SilentAudioDevice.h"
#include "Engine/Audio/SoundSource.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Ui/Image.h"
#include "tests/Support/HeadlessEngine.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct Rig {
    // Declared first because the members below create their objects through it, and members are
    // initialised in the order of their declaration.
    Tests::HeadlessEngine engine;
    Ref<SceneObject> button = engine.Create("Button");
    Ref<Image> face = button->AddComponent<Image>();
    Ref<SpriteRenderer> lamp = engine.Create("Lamp")->AddComponent<SpriteRenderer>();
    Ref<ParticleSystem> sparks = engine.Create("Sparks")->AddComponent<ParticleSystem>();
    Ref<FeedbackPlayer> player = engine.Create("Feedback")->AddComponent<FeedbackPlayer>();
    std::shared_ptr<const AudioClip> chime = std::make_shared<const AudioClip>(AudioClip::Tone("Chime", 880, 0.3f));

    Rig() {
        button->SetLocalScale({2, 2});
        face->SetColor(Color::Black());
        lamp->SetColor(Color(0, 0, 1));
        // The number after a step's effect is its delay in seconds. Steps without one begin as
        // soon as Play is called.
        player->steps = {
            {ScalePunch{button, {0.5f, 0.5f}, 0.5f}},
            {ColorFlash{face, nullptr, Color::White(), 0.25f}},
            {ColorFlash{nullptr, lamp, Color(1, 0, 0), 0.25f}, 0.1f},
            {SoundBurst{chime, 0.5f, 1.5f}, 0.2f},
            {ParticleBurst{sparks, 7}},
        };
    }
};

} // namespace

TEST(FeedbackPlayer, PlaysEachStepInTurnAndPutsEverythingBack) {
    Rig rig;
    // The punch runs for 0.5 s without delay, while the lamp's flash ends earlier, at 0.1 + 0.25 =
    // 0.35 s.
    EXPECT_FLOAT_EQ(rig.player->LengthSeconds(), 0.5f);
    rig.player->Play();
    EXPECT_TRUE(rig.player->IsPlaying());
    // No frame has been stepped yet: steps without delay take effect inside Play itself.
    EXPECT_EQ(rig.face->GetColor(), Color::White()) << "the flash is there at once";
    EXPECT_EQ(rig.sparks->GetParticleCount(), 7u);
    EXPECT_EQ(rig.lamp->GetColor(), Color(0, 0, 1)) << "its delay has not passed";

    // At 0.15 s the lamp's delay of 0.1 s is over, but the chime's 0.2 s is not.
    rig.engine.StepSeconds(0.15);
    EXPECT_GT(rig.button->GetLocalScale().x, 2.2f) << "swelling";
    EXPECT_FLOAT_EQ(rig.button->GetLocalScale().x, rig.button->GetLocalScale().y);
    EXPECT_NE(rig.lamp->GetColor(), Color(0, 0, 1));
    EXPECT_TRUE(Audio::Device().Sounds().empty()) << "the chime waits 0.2 s";

    // At about 0.25 s the chime has begun, through a sound source on the player's own object.
    rig.engine.StepSeconds(0.1);
    auto sources = rig.player->GetSceneObject().GetComponents<SoundSource>();
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_TRUE(sources[0]->IsPlaying());
    EXPECT_FLOAT_EQ(sources[0]->GetPitch(), 1.5f);
    EXPECT_FLOAT_EQ(sources[0]->GetVolume(), 0.5f);

    // About 0.65 s in total, past the 0.5 s length, so scale and colours must be back at rest.
    rig.engine.StepSeconds(0.4);
    EXPECT_FALSE(rig.player->IsPlaying());
    EXPECT_EQ(rig.button->GetLocalScale(), Vec2(2, 2));
    EXPECT_EQ(rig.face->GetColor(), Color::Black());
    EXPECT_EQ(rig.lamp->GetColor(), Color(0, 0, 1));
}

TEST(FeedbackPlayer, PlayAgainRestartsFromRestAndStopPutsBack) {
    Rig rig;
    rig.player->Play();
    rig.engine.StepSeconds(0.2);
    rig.player->Play(); // mid-punch
    // If the swollen scale were taken as the new rest value, the button would grow a little with
    // each replay.
    EXPECT_EQ(rig.button->GetLocalScale(), Vec2(2, 2)) << "restarted from its own scale, not the swollen one";
    rig.engine.StepSeconds(0.6);
    EXPECT_EQ(rig.button->GetLocalScale(), Vec2(2, 2));
    // A lower bound, since particles from the first burst may still be alive beside those of the
    // second.
    EXPECT_GE(rig.sparks->GetParticleCount(), 7u);

    rig.player->Play();
    rig.engine.StepSeconds(0.1);
    rig.player->Stop();
    EXPECT_FALSE(rig.player->IsPlaying());
    EXPECT_EQ(rig.button->GetLocalScale(), Vec2(2, 2));
    EXPECT_EQ(rig.face->GetColor(), Color::Black());

    rig.player->Play();
    rig.engine.StepSeconds(0.1);
    rig.player->GetSceneObject().SetActive(false);
    EXPECT_EQ(rig.button->GetLocalScale(), Vec2(2, 2)) << "deactivated, it puts back too";
    rig.player->Play();
    EXPECT_FALSE(rig.player->IsPlaying()) << "an inactive player plays nothing";
}

TEST(FeedbackPlayer, TargetsThatAreGoneAreSkipped) {
    Rig rig;
    // Destroying the button takes its Image along, so both the punch and the first flash lose
    // their target.
    DestroyImmediate(*rig.button);
    DestroyImmediate(rig.lamp->GetSceneObject());
    // Added last so that its effect shows the player carried on past the steps whose targets are
    // gone.
    rig.player->steps.push_back({HapticBurst{HapticPreset::Selection}});
    // The history is shared beyond this player, so the test compares against the count before
    // playing and not against zero.
    const std::size_t rumbles = Haptics::History().size();
    rig.player->Play();
    rig.engine.StepSeconds(1);
    EXPECT_FALSE(rig.player->IsPlaying());
    EXPECT_EQ(Haptics::History().size(), rumbles + 1);
}
