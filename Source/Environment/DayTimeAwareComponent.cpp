/*
 * Hands the shared calendar's time of day to the subclass once at begin-play, so the calendar and
 * the subclass's fields must be set before then.
 */
#include "Source/Environment/DayTimeAwareComponent.h"

#include "Source/Environment/Calendar.h"
#include "Source/Environment/IFlightWeather.h"

namespace Source::Environment {

void DayTimeAwareComponent::BeginPlay() {
    ActorComponent::BeginPlay();
    SetupForDaytime(Calendar::Shared().TimeOfDay());
}

bool DayTimeAwareComponent::IsLowVisibility() const {
    auto gameMode = GetGameMode<Ovreline::Core::Actor>();
    // A game mode that is absent or offers no flight weather gives null, which reads as normal
    // visibility.
    const auto* weather = dynamic_cast<const IFlightWeather*>(gameMode.TryGet());
    return weather != nullptr && weather->IsLowVisibility();
}

} // namespace Source::Environment
