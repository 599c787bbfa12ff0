#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/ActorTemplate.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/System/TransporterGameMode.h"

#include <cstdint>

namespace Source::Aircrafts::Instruments {
class InstrumentCluster;
}

namespace Source::System::Shooter {

/// A route flight at fixed speed that starts in the air: the aircraft flies from the departure airport with a full
/// tank, the engine at its redline and the throttle locked, collecting the objectives over the strip, and the
/// flight ends by itself once the aircraft reaches the arrival airport's airspace. It pays as a route flight from
/// its own score; the saved fuel is never changed, and no miles or successful flights are counted.
class ShooterGameMode : public TransporterGameMode {
public:
    // Set by the mode's template in Content/Templates/FlightModeTemplates.cpp, in declaration order.
    Ovreline::Core::ActorTemplate<Ui::InFlight::ScreenBlinder> onDemandBlinderTemplate; ///< on-demand fades
    float fadeOutTime = 1.25f;                                                          ///< seconds
    Ovreline::Core::ActorTemplate<Aircrafts::Instruments::InstrumentCluster> shooterCockpitPortrait;
    Ovreline::Core::ActorTemplate<Aircrafts::Instruments::InstrumentCluster> shooterCockpitLandscape;
    /// The two cockpits above replace the aircraft's own.
    bool overrideCockpits = false;
    float startingAirSpeed = 50; ///< m/s
    float maximumAirSpeed = 53;  ///< m/s, forward
    /// The share of the placed objectives to collect for a score of 100.
    float shootableWinPercentage = 0.25f;
    /// Litres in the tank before the mode filled it; the aircraft keeps these.
    float originalFuelCapacity = 0;

    /// The end's fade; empty before begin-play or without its template.
    const Engine::Ref<Engine::SceneObject>& OnDemandScreenBlinder() const { return onDemandScreenBlinder; }
    std::int32_t TotalNumberOfObjectives() const;
    /// The win share of the placed objectives, halves to the even count: fewer than 3 placed require none.
    std::int32_t RequiredObjectives() const;
    /// `share` of `placed`, halves to the even count.
    static std::int32_t RequiredObjectivesOf(float share, std::int32_t placed);

    void BeginPlay() override;
    void VehicleCrashed(const Aircrafts::Tracking::Events::VehicleCrashedEvent& event);
    void OnAirportAirspaceEntered(const Aircrafts::Tracking::Events::EnteredAirportAirspaceEvent& event);

protected:
    void OnDestroyed() override;
    /// The fuel given back and the aircraft stopped; above the arrival airport without a crash it counts as landed
    /// there (with the landing aid's flag, so no landing bonus); then the route flight's end without its counts.
    void OnExitAircraft() override;
    /// The pre-flight card, which starts the aircraft when it has gone.
    void ShowPreFlightPanel() override;
    /// The route flight's world with its objectives always placed, then the aircraft put into the air above the
    /// departure airport, paused behind the card, and the screen turned to landscape.
    void GenerateWorld(bool prepAircraftForFlight, bool alwaysSpawnObjectives) override;

private:
    void SetAircraftFuel(float litres) const;
    void StartEngineAtRedline() const;
    void TurnToLandscape() const;

    Engine::Ref<Engine::SceneObject> onDemandScreenBlinder;
    bool subscribed = false;
};

} // namespace Source::System::Shooter
