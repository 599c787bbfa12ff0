/*
 * Keeps a label equal to the held amount of one currency. LateBeginPlay finds the game mode, draws
 * the first amount and subscribes; from then on screen switches, activations and matching resource
 * events lead through UpdateResource to WriteAmount, which reads the economy anew and never counts
 * by itself.
 */
#include "Source/Ui/ResourceUpdater.h"

#include "Engine/Render/VectorSpriteRegistry.h"
#include "Ovreline/Core/World.h"
#include "Source/System/IUiGame.h"
#include "Source/Tools/NumberToStringCache.h"

namespace Source::Ui {

namespace {
using StateChange = MenuStateChangeEvent<MainMenu::MainMenuState>;
}

void ResourceUpdater::LateBeginPlay() {
    ActorComponent::LateBeginPlay();
    if (auto world = GetWorld()) {
        gameMode = System::UiGameRef(world->GetGameMode());
    }
    // Written directly and not through UpdateResource, so the first amount appears without the
    // feedback.
    WriteAmount();
    if (currencyIcon && currencySprites) {
        currencyIcon->SetSprite(Engine::VectorSpriteRegistry::Shared().Find(currencySprites->GetIcon(currencyType)));
    }
    StateChange::Register(*this, &ResourceUpdater::OnMenuStateChange);
    System::UpdateResourceEvent::Register(*this, &ResourceUpdater::OnUpdateResource);
    subscribed = true;
}

void ResourceUpdater::OnActivated() {
    if (animator) {
        animator->SetEnabled(false);
    }
    // Before LateBeginPlay there is no game mode to read from, and that method draws the amount
    // itself.
    if (HadLateBeginPlay()) {
        UpdateResource(false);
    }
}

void ResourceUpdater::OnDestroyed() {
    ActorComponent::OnDestroyed();
    // Destruction can come before LateBeginPlay, when nothing was registered.
    if (subscribed) {
        StateChange::Unregister(*this, &ResourceUpdater::OnMenuStateChange);
        System::UpdateResourceEvent::Unregister(*this, &ResourceUpdater::OnUpdateResource);
    }
}

void ResourceUpdater::UpdateResource(bool animate) {
    if (feedback) {
        feedback->Play();
    }
    if (animate && animator) {
        // Off, rebound and on again, so that a pulse still running starts over from its beginning.
        animator->SetEnabled(false);
        animator->Rebind();
        animator->SetEnabled(true);
    }
    WriteAmount();
}

void ResourceUpdater::OnMenuStateChange(const StateChange&) {
    UpdateResource(false);
}

void ResourceUpdater::OnUpdateResource(const System::UpdateResourceEvent& event) {
    if (event.Type() != currencyType) {
        return;
    }
    // A plain Add leaves the old number standing: with 100 shown and 20 added, the label keeps 100
    // until another refresh. Forced events and other action types show at once.
    if (event.Forced() || event.ResourceUpdatedType() != System::ResourceUpdateActionType::Add) {
        UpdateResource(false);
    }
}

void ResourceUpdater::WriteAmount() {
    if (!amountText || !gameMode) {
        return;
    }
    amountText->SetText(*Tools::NumberToStringCache::GetFor(gameMode->GetEconomyHandler().GetAmount(currencyType)));
}

} // namespace Source::Ui
