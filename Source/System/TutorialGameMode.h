#pragma once

#include "Ovreline/Core/ActorTemplate.h"
#include "Source/System/FixedRouteGameMode.h"
#include "Source/Tutorial/TutorialRunner.h"

#include <cstdint>

namespace Source::System {

/// The in-flight tutorial: the aircraft with id 1 (which stays selected afterwards) on the fixed map and weather of
/// its template, with the tutorial runner spawned once the pre-flight card has gone and deactivated by the airport
/// screen's exit button. Without a runner template nothing is spawned.
class TutorialGameMode : public FixedRouteGameMode {
public:
    /// The aircraft the tutorial flies.
    static constexpr std::int32_t TutorialAircraftId = 1;

    // Set by the mode's template in Content/Templates/FlightModeTemplates.cpp.
    Ovreline::Core::ActorTemplate<Tutorial::TutorialRunner> tutorialHandler;
    std::shared_ptr<Data::MapData> tutorialMap;
    std::shared_ptr<Data::WeatherProfile> tutorialWeatherProfile;

    /// The runner spawned; empty before, and without a template.
    const Engine::Ref<Tutorial::TutorialRunner>& TutorialHandlerInstance() const { return tutorialHandlerInstance; }
    /// The runner from its template, unless there is none or the flight has ended already.
    void SpawnTutorialHandler();
    /// The runner's object deactivated, when there is a runner.
    void DisableTutorialHandler();

protected:
    Engine::Ref<Data::MapData> FixedMap() const override { return tutorialMap; }
    std::shared_ptr<Data::WeatherProfile> FixedWeather() const override { return tutorialWeatherProfile; }
    const char* CardTitle() const override { return "TUTORIAL"; }
    std::function<void()> AfterCard() override;
    /// Selects the aircraft with id 1.
    void BeforeBorrowing() override;
    /// Listens to the airport screen's exit button.
    void AfterSetUp() override;
    /// The runner stops with the flight, however the player left it (the pause menu's exit too).
    void OnExitAircraft() override;
    void OnDestroyed() override;

private:
    Engine::Ref<Tutorial::TutorialRunner> tutorialHandlerInstance;
    Engine::Ref<Engine::Button> exitButton;
    std::uint64_t exitListener = 0;
};

} // namespace Source::System
