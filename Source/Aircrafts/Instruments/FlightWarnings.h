#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Source/Aircrafts/Events/ComponentEvents.h"
#include "Source/Aircrafts/Instruments/Instrument.h"
#include "Source/Aircrafts/Instruments/WarningElement.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"

#include <array>
#include <string>

namespace Source::Ui::InFlight {
class ComponentFailurePanel;
}

namespace Source::Aircrafts::Instruments {

/// The cockpit's four flashing banners (terrain ahead, turbulence, out of bounds, maximum altitude) and its four
/// failure panels. Every cockpit keeps its banners current; only the one on the screen rings the terrain bell and
/// opens a panel, so a failure pauses the game once.
class FlightWarnings : public Instrument {
public:
    using FailurePanel = ::Engine::Ref<Ui::InFlight::ComponentFailurePanel>;

    // Set by the cockpit template.
    WarningElement terrainWarning;
    WarningElement turbulenceWarning;
    WarningElement outOfBoundsWarning;
    WarningElement maxAltitudeWarning;
    FailurePanel engineFailPanel;
    FailurePanel flapsFailPanel;
    FailurePanel gearFailPanel;
    FailurePanel fuelLeakPanel;

    FlightWarnings();

    ::Engine::Vec2 LastTerrainImpactPoint() const { return lastTerrainImpactPoint; }
    /// As the player's close buttons would: each open panel gives its pause back.
    void CloseFailurePanels();
    /// The panel shown for a failure of `type`; throws std::out_of_range for a type it has none for.
    const FailurePanel& PanelFor(ComponentType type) const;

    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    /// An open panel of the cockpit being replaced moves here with its pause.
    void TransferData(InstrumentCluster& from) override;
    void DestroyInstrument() override;
    void UpdateSettings() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    void OnVehicleOutOfBounds(const Tracking::Events::VehicleOutOfBoundsEvent& event);
    void OnVehicleInCloud(const Tracking::Events::VehicleInCloudEvent& event);
    void OnTerrainImminent(const Tracking::Events::TerrainImminentEvent& event);
    void OnComponentFailed(const Events::ComponentFailedEvent& event);

protected:
    void OnDestroyed() override;

private:
    std::array<WarningElement*, 4> Banners();
    std::array<const FailurePanel*, 4> Panels() const;
    void ShowTerrainDistance();

    ::Engine::Vec2 lastTerrainImpactPoint;
    /// The translated "{0} MILES", taken once: the distance line is written every frame.
    std::string milesFormat;
    bool subscribed = false;
};

} // namespace Source::Aircrafts::Instruments
