#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/SoundSource.h"
#include "Engine/Core/Ref.h"
#include "Engine/Device/Haptics.h"
#include "Engine/Ui/Animator.h"
#include "Ovreline/Core/Components/ActorComponent.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Source::Ui::Crates {

class CrateDrawManager;

/// Beside the crate's animator: the authored show's events, by name, call the operation of the same name, which
/// plays the show's sounds on one source (a new one cuts the last) and moves the crate modal on.
class CrateAnimatorController : public Ovreline::Core::Components::ActorComponent {
public:
    static constexpr const char* CrateClickTrigger = "CrateClickTrigger";

    Engine::Ref<CrateDrawManager> crateDrawManager;
    /// May be empty.
    std::optional<Engine::HapticClip> crateOpeningHaptic;
    Engine::Ref<Engine::SoundSource> crateAudioSource;
    std::shared_ptr<const Engine::AudioClip> crateFlySound, crateStartsFalling, crateOpenSound, crateHitGroundSound,
        cardFlySound, bigBgBarAppearingSound, summarySound;

    /// Takes the animator of its own object and listens to its events.
    void OnCreated() override;

    void OnCrateAnimationStart() { Play(crateFlySound); }
    void OnCrateFalling() { Play(crateStartsFalling); }
    void OnCrateHitGround() { Play(crateHitGroundSound); }
    void OnCrateOpen() { Play(crateOpenSound); }
    void OnPlayHaptic();
    /// The card-fly sound, then one draw on, as a tap of the card does.
    void OnFirstCardDraw();
    void OnCardFly() { Play(cardFlySound); }
    void ShowDrawResult();
    void HideDrawResult();
    void SetCrateButtonInteractable();
    void UpdateRemainingDrawsText();
    void OnDetailsBackgroundAppear() { Play(bigBgBarAppearingSound); }
    void OnSummaryDisplay() { Play(summarySound); }
    void PlayCardFlyAnimation();

    const Engine::Ref<Engine::Animator>& CrateAnimator() const { return animator; }

protected:
    void OnDestroyed() override;

private:
    void Play(const std::shared_ptr<const Engine::AudioClip>& clip);
    void OnAnimationEvent(const std::string& name);

    Engine::Ref<Engine::Animator> animator;
    std::uint64_t listener = 0;
};

} // namespace Source::Ui::Crates
