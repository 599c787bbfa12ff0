/*
 * Turns named animation events into sounds, haptics and calls on the crate draw manager. OnCreated
 * subscribes to the animator on the same object, OnAnimationEvent looks each name up in a table
 * and runs the matching method, and OnDestroyed unsubscribes. The manager, sound source, clips and
 * haptic may each be missing, in which case that part of an operation is skipped.
 */
#include "Source/Ui/Crates/CrateAnimatorController.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Source/System/IAudioManager.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/Crates/CrateDrawManager.h"

#include <array>
#include <utility>

namespace Source::Ui::Crates {

void CrateAnimatorController::OnCreated() {
    ActorComponent::OnCreated();
    animator = GetSceneObject().GetComponent<Engine::Animator>();
    if (animator) {
        // The handler captures this, so the id is kept for OnDestroyed to remove it before the
        // component goes.
        listener = animator->Events().Add([this](const std::string& name) { OnAnimationEvent(name); });
    }
}

void CrateAnimatorController::OnDestroyed() {
    // An id of 0 means nothing was subscribed, as when the object has no animator.
    if (animator && listener != 0) {
        animator->Events().Remove(listener);
    }
    listener = 0;
    ActorComponent::OnDestroyed();
}

void CrateAnimatorController::OnAnimationEvent(const std::string& name) {
    using Operation = void (CrateAnimatorController::*)();
    // The size must agree with the rows: an extra row fails to compile, while a missing one leaves
    // a null name that the comparison below would read. A new operation needs a row here to be
    // reachable by event.
    static constexpr std::array<std::pair<const char*, Operation>, 14> Operations{{
        {"OnCrateAnimationStart", &CrateAnimatorController::OnCrateAnimationStart},
        {"OnCrateFalling", &CrateAnimatorController::OnCrateFalling},
        {"OnCrateHitGround", &CrateAnimatorController::OnCrateHitGround},
        {"OnCrateOpen", &CrateAnimatorController::OnCrateOpen},
        {"OnPlayHaptic", &CrateAnimatorController::OnPlayHaptic},
        {"OnFirstCardDraw", &CrateAnimatorController::OnFirstCardDraw},
        {"OnCardFly", &CrateAnimatorController::OnCardFly},
        {"ShowDrawResult", &CrateAnimatorController::ShowDrawResult},
        {"HideDrawResult", &CrateAnimatorController::HideDrawResult},
        {"SetCrateButtonInteractable", &CrateAnimatorController::SetCrateButtonInteractable},
        {"UpdateRemainingDrawsText", &CrateAnimatorController::UpdateRemainingDrawsText},
        {"OnDetailsBackgroundAppear", &CrateAnimatorController::OnDetailsBackgroundAppear},
        {"OnSummaryDisplay", &CrateAnimatorController::OnSummaryDisplay},
        {"PlayCardFlyAnimation", &CrateAnimatorController::PlayCardFlyAnimation},
    }};
    for (const auto& [operationName, operation] : Operations) {
        // The whole name must match, including case; the first match runs and ends the search.
        if (name == operationName) {
            (this->*operation)();
            return;
        }
    }
    Engine::Log::Warning(Engine::Format("The crate show has no operation {0}", name));
}

void CrateAnimatorController::Play(const std::shared_ptr<const Engine::AudioClip>& clip) {
    // Returns before touching the source, so a missing clip leaves the current sound playing.
    if (!crateAudioSource || !clip) {
        return;
    }
    crateAudioSource->SetClip(clip);
    crateAudioSource->Play();
}

void CrateAnimatorController::OnPlayHaptic() {
    if (!crateOpeningHaptic) {
        return;
    }
    if (auto audio = Tools::ServiceInstance<System::IAudioManager>::Get()) {
        audio->PlayHaptic(*crateOpeningHaptic, Engine::HapticPreset::LightImpact);
    }
}

void CrateAnimatorController::OnFirstCardDraw() {
    // Played before the manager is checked, so the sound does not depend on there being one.
    Play(cardFlySound);
    if (crateDrawManager) {
        crateDrawManager->OnCrateButtonClick();
    }
}

void CrateAnimatorController::ShowDrawResult() {
    if (crateDrawManager) {
        crateDrawManager->ShowResults();
    }
}

void CrateAnimatorController::HideDrawResult() {
    if (crateDrawManager) {
        crateDrawManager->HideResults();
    }
}

void CrateAnimatorController::SetCrateButtonInteractable() {
    if (crateDrawManager) {
        // Only ever enables the button; no event handled here disables it.
        crateDrawManager->SetCrateButtonInteractable(true);
    }
}

void CrateAnimatorController::UpdateRemainingDrawsText() {
    if (crateDrawManager) {
        crateDrawManager->UpdateOpenCrateUi();
    }
}

void CrateAnimatorController::PlayCardFlyAnimation() {
    if (animator) {
        // Sets the trigger on the same animator whose events arrive here, so an event can start a
        // further animation. The sound follows even without an animator.
        animator->SetTrigger(CrateClickTrigger);
    }
    Play(cardFlySound);
}

} // namespace Source::Ui::Crates
