#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Environment/TimeOfDay.h"
#include "Source/Environment/WeatherInfo.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Source::Ui::PreFlight {

/// The panel shown before take-off: the day, the departure airport, the time of day and the weather. It hides
/// itself after its animation's length (game seconds) and then runs the completion action.
class PreFlightPanelController : public Ovreline::Core::Actor {
public:
    // Set by the screen's template in Content/Templates/Ui.
    Engine::Ref<Engine::Label> dayLabel;
    Engine::Ref<Engine::Label> airportLabel;
    Engine::Ref<Engine::Label> conditionsLabel;
    float animationSeconds = 2.5f;

    void ShowAnimation(const std::string& startingAirport, std::int32_t days, const Environment::WeatherInfo& weather,
                       Environment::TimeOfDay time, std::function<void()> completion);

private:
    static Engine::Routine HideAfter(Engine::Ref<PreFlightPanelController> panel, float seconds,
                                     std::function<void()> completion);
};

} // namespace Source::Ui::PreFlight
