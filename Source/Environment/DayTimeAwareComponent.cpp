#include "Source/Environment/DayTimeAwareComponent.h"

#include "Source/System/BaseGameMode.h"
#include "Source/System/IFlightWeather.h"

namespace Source::Environment {

void DayTimeAwareComponent::BeginPlay() {
    ActorComponent::BeginPlay();
    SetupForDaytime(System::BaseGameMode::FlightCalendar().TimeOfDay());
}

bool DayTimeAwareComponent::IsLowVisibility() const {
    auto gameMode = GetGameMode<Ovreline::Core::Actor>();
    const auto* weather = dynamic_cast<const System::IFlightWeather*>(gameMode.TryGet());
    return weather != nullptr && weather->IsLowVisibility();
}

} // namespace Source::Environment
