/*
 * Small scene behaviours that act through the engine's callbacks. The pulse keeps the starting
 * scale and derives each frame's size from the game clock, while the spinner adds to the rotation
 * the object already has. The blinker hands its timing to a routine, which it can only start once
 * play has begun and its sprite has been fetched. The remaining components do their work once, or
 * when told that a translation changed.
 */
#include "Source/Tools/Effects/VisualEffects.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DevicePlatform.h"
#include "Engine/Loop/Routine.h"
#include "Engine/Ui/RectTransform.h"
#include "Ovreline/Core/Components/ActorComponent.h"

#include <algorithm>
#include <cmath>

namespace Source::Tools {

void PulsatingEffect::OnStarted() {
    originalScale = GetSceneObject().GetLocalScale();
}

float PulsatingEffect::FactorAt(double gameTime) const {
    // The clock is folded into a triangle wave of period 2. With speed 1 at 2.5 s, r is 0.5 and p
    // is 0.5, so the default factors give 1.0; at 1 s p peaks and gives 1.2.
    const double t = gameTime * speed;
    const double r = std::clamp(t - 2.0 * std::floor(t / 2.0), 0.0, 2.0);
    const double p = std::clamp(1.0 - std::abs(r - 1.0), 0.0, 1.0);
    return minScaleFactor + (maxScaleFactor - minScaleFactor) * static_cast<float>(p);
}

void PulsatingEffect::OnFrame() {
    GetSceneObject().SetLocalScale(originalScale * FactorAt(Engine::Time::GameTime()));
}

void Rotate2DObject::OnFrame() {
    auto& object = GetSceneObject();
    object.SetLocalRotation(object.GetLocalRotation() + rotationSpeed * 10.0f * Engine::Time::Delta());
}

void SpriteBlinker::BeginPlay() {
    Actor::BeginPlay();
    blinkDelay = Engine::Random::Range(1.75f, 1.8f);
    sprite = GetSceneObject().GetComponent<Engine::SpriteRenderer>();
    if (autoStartBlinking) {
        BeginBlink();
    }
}

void SpriteBlinker::OnActivated() {
    Actor::OnActivated();
    if (autoStartBlinking) {
        BeginBlink();
    }
}

void SpriteBlinker::BeginBlink() {
    // An activation that comes before BeginPlay finds no sprite and stops here; BeginPlay then
    // starts the cycle itself.
    if (!sprite || !GetSceneObject().IsActiveInHierarchy()) {
        return;
    }
    Engine::Log::Info("Beginning blinkering!");
    // The running routine is stopped first, otherwise two loops would switch the same sprite on
    // and off out of step.
    if (blinkerRoutine) {
        StopRoutine(blinkerRoutine);
    }
    blinkerRoutine = StartRoutine(DoTheBlinking(*this));
}

Engine::Routine SpriteBlinker::DoTheBlinking(SpriteBlinker& self) {
    self.doBlinking = true;
    while (self.doBlinking) {
        self.sprite->SetEnabled(true);
        co_await Engine::WaitForSeconds{0.4};
        self.sprite->SetEnabled(false);
        co_await Engine::WaitForSeconds{self.blinkDelay};
    }
}

void ScrollViewTranslationFixer::OnCreated() {
    rect = GetSceneObject().GetComponent<Engine::ScrollView>();
}

void ScrollViewTranslationFixer::OnTranslationChanged() {
    Engine::Log::Info("Setting translated content");
    if (!rect || !rect->GetViewport()) {
        return;
    }
    for (const auto& child : rect->GetViewport()->GetSceneObject().GetChildren()) {
        // The first active child wins, so sibling order decides when several are active; with none
        // active the old content stays.
        if (child->IsActiveSelf()) {
            rect->SetContent(child->GetComponent<Engine::RectTransform>());
            Engine::Log::Info(child->GetName() + " is now active content");
            return;
        }
    }
}

void ManualComponentIntegrityCheck::OnCreated() {
    for (const auto& component :
         GetSceneObject().GetComponentsInChildren<Ovreline::Core::Components::ActorComponent>(true)) {
        component->EnsureIntegrity(autoRegisterWithActor, false);
    }
}

void DisableObjectOnAndroid::OnStarted() {
    if (Engine::DevicePlatform::IsAndroid()) {
        GetSceneObject().SetActive(false);
    }
}

} // namespace Source::Tools
