#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Render/VectorSprite.h"
#include "Engine/Ui/Animator.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Environment/TimeOfDay.h"
#include "Source/Environment/WeatherInfo.h"
#include "Source/System/IPreFlightScreen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Source::Ui::PreFlight {

/// The day-or-night line of the pre-flight card: anything but day shows as night.
struct DayTimeIndicator {
    Engine::Ref<Engine::Image> dayNightIcon;
    Engine::Ref<Engine::Label> dayText;
    std::shared_ptr<const Engine::VectorSprite> sunSprite;
    std::shared_ptr<const Engine::VectorSprite> moonSprite;

    void Indicate(Environment::TimeOfDay time) const;
};

/// The weather's icon on the pre-flight card (the wind is not shown).
struct WeatherIndicator {
    Engine::Ref<Engine::Image> weatherIcon;

    void Indicate(const Environment::WeatherInfo& weather) const;
};

/// The card shown as a flight scene starts: the day, the departure airport, day or night and the weather. Its
/// animation plays from ShowAnimation; after the clip's length in game seconds the card hides and the
/// completion action runs.
class PreFlightPanelController : public Ovreline::Core::Actor, public System::IPreFlightScreen {
public:
    // Set by the screen's template in Content/Templates/Ui.
    Engine::Ref<Engine::Animator> animator;
    float animationClipLength = 3; ///< game seconds
    Engine::Ref<Engine::Label> dayText;
    Engine::Ref<Engine::Label> airportText;
    Engine::Ref<Engine::Label> airportTextMirrored;
    DayTimeIndicator dayTimeIndicator;
    WeatherIndicator weatherIndicator;

    void BeginPlay() override;
    /// `startingAirport` is shown as passed (callers translate it).
    void ShowAnimation(const std::string& startingAirport, std::int32_t days, const Environment::WeatherInfo& weather,
                       Environment::TimeOfDay time, std::function<void()> whenDone) override;

private:
    static Engine::Routine WaitAndDisable(Engine::Ref<PreFlightPanelController> panel, float seconds,
                                          std::function<void()> whenDone);
};

} // namespace Source::Ui::PreFlight
