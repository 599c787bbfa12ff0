/*
 * Fills the pre-flight card and times its disappearance. ShowAnimation writes the texts and icons,
 * then starts the WaitAndDisable job, which hides the card and calls the caller's completion
 * action.
 */
#include "Source/Ui/PreFlight/PreFlightPanelController.h"

#include "Engine/Core/Format.h"
#include "Engine/Localisation/TranslationService.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Ovreline/Tools/RoutineJobs.h"
#include "Source/Data/WeatherProfile.h"

namespace Source::Ui::PreFlight {

void DayTimeIndicator::Indicate(Environment::TimeOfDay time) const {
    const bool day = time == Environment::TimeOfDay::Day;
    if (dayText) {
        dayText->SetText(Engine::TranslationService::Instance().GetTranslation(day ? "DAYTIME" : "NIGHTTIME"));
    }
    if (dayNightIcon) {
        dayNightIcon->SetSprite(day ? sunSprite : moonSprite);
    }
}

void WeatherIndicator::Indicate(const Environment::WeatherInfo& weather) const {
    if (!weatherIcon) {
        return;
    }
    weatherIcon->SetEnabled(true);
    // Weather without a profile clears the icon, so no picture from an earlier call stays on the
    // card.
    weatherIcon->SetSprite(weather.profile != nullptr
                               ? Engine::VectorSpriteRegistry::Shared().Find(weather.profile->DisplaySprite())
                               : nullptr);
}

void PreFlightPanelController::BeginPlay() {
    Actor::BeginPlay();
    // Kept off here so that the clip starts with ShowAnimation and not with the scene.
    if (animator) {
        animator->SetEnabled(false);
    }
}

void PreFlightPanelController::ShowAnimation(const std::string& startingAirport, std::int32_t days,
                                             const Environment::WeatherInfo& weather, Environment::TimeOfDay time,
                                             std::function<void()> whenDone) {
    if (animator) {
        animator->SetEnabled(true);
    }
    if (dayText) {
        dayText->SetText(Engine::Format(Engine::TranslationService::Instance().GetTranslation("DAY COUNTER"), days));
    }
    for (const auto& label : {airportText, airportTextMirrored}) {
        if (label) {
            label->SetText(startingAirport);
        }
    }
    dayTimeIndicator.Indicate(time);
    weatherIndicator.Indicate(weather);
    Ovreline::Tools::RoutineJobs::StartJob(WaitAndDisable(*this, animationClipLength, std::move(whenDone)));
}

// Static, with parameters taken by value, so the coroutine keeps its own copies across the wait
// and needs no live `this`.
Engine::Routine PreFlightPanelController::WaitAndDisable(Engine::Ref<PreFlightPanelController> panel, float seconds,
                                                         std::function<void()> whenDone) {
    co_await Engine::WaitForSeconds{seconds};
    // The card can be gone by the time the wait ends; the completion action is then dropped too.
    if (!panel) {
        co_return;
    }
    // Hidden before the callback runs, so whatever that starts finds the card already inactive.
    panel->GetSceneObject().SetActive(false);
    if (whenDone) {
        whenDone();
    }
}

} // namespace Source::Ui::PreFlight
