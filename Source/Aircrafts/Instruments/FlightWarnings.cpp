/*
 * Turns flight events into banners and failure panels. Terrain, cloud and bounds banners follow
 * events that report both the start and the end of a state, while the altitude banner is polled
 * from the tracker in ProcessTick. PrepareInstrument subscribes and clears everything, and
 * DestroyInstrument unsubscribes. The terrain event also stores the impact point, which the
 * banner's callback reads to write the distance left. When cockpits change, TransferData closes
 * each open panel in the old one and opens its counterpart here.
 */
#include "Source/Aircrafts/Instruments/FlightWarnings.h"

#include "Engine/Localisation/TranslationService.h"
#include "Engine/Physics/Box2d/PhysicsBody.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Label.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Effects/SoundModule.h"
#include "Source/Aircrafts/IAircraftFlight.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Tools/NumberToStringCache.h"
#include "Source/Tools/UnitConversions.h"
#include "Source/Ui/InFlight/ComponentFailurePanel.h"

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace Source::Aircrafts::Instruments {

using Ovreline::Ticking::TickGroup;
namespace FlightEvents = Tracking::Events;

FlightWarnings::FlightWarnings() {
    ComponentTick().SetTickGroup(TickGroup::Tick);
}

// The one list used to clear the banners on preparing and to stop them on destruction; a new
// banner has to be added here as well.
std::array<WarningElement*, 4> FlightWarnings::Banners() {
    return {&terrainWarning, &turbulenceWarning, &outOfBoundsWarning, &maxAltitudeWarning};
}

// TransferData pairs the panels of two cockpits by index, so both sides must get their order from
// here.
std::array<const FlightWarnings::FailurePanel*, 4> FlightWarnings::Panels() const {
    return {&engineFailPanel, &fuelLeakPanel, &flapsFailPanel, &gearFailPanel};
}

const FlightWarnings::FailurePanel& FlightWarnings::PanelFor(ComponentType type) const {
    switch (type) {
    case ComponentType::Engine:
        return engineFailPanel;
    case ComponentType::FuelSystem:
        return fuelLeakPanel;
    case ComponentType::Flaps:
        return flapsFailPanel;
    case ComponentType::LandingGear:
        return gearFailPanel;
    }
    // Reached by a type without a case above; the exception passes through OnComponentFailed to
    // whoever raised the event.
    throw std::out_of_range(
        fmt::format("Component Type {} is unhandled in FlightWarnings Instrument", static_cast<int>(type)));
}

void FlightWarnings::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    // Preparing again must not register the handlers a second time, or each event would be handled
    // twice.
    if (!subscribed) {
        FlightEvents::TerrainImminentEvent::Register(*this, &FlightWarnings::OnTerrainImminent);
        Events::ComponentFailedEvent::Register(*this, &FlightWarnings::OnComponentFailed);
        FlightEvents::VehicleInCloudEvent::Register(*this, &FlightWarnings::OnVehicleInCloud);
        FlightEvents::VehicleOutOfBoundsEvent::Register(*this, &FlightWarnings::OnVehicleOutOfBounds);
        subscribed = true;
    }
    milesFormat = ::Engine::TranslationService::Instance().GetTranslation("MILES TRIP");
    for (WarningElement* banner : Banners()) {
        banner->TurnOff();
    }
    CloseFailurePanels();
}

void FlightWarnings::CloseFailurePanels() {
    for (const FailurePanel* panel : Panels()) {
        if (*panel) {
            (*panel)->ClosePanel();
        }
    }
}

void FlightWarnings::TransferData(InstrumentCluster& from) {
    const auto other = from.GetInstrument<FlightWarnings>();
    // Without the check for itself, the instrument would close and reopen its own panels.
    if (!other || other.Get() == this) {
        return;
    }
    const auto theirs = other->Panels();
    const auto ours = Panels();
    for (std::size_t i = 0; i < ours.size(); ++i) {
        const FailurePanel& open = *theirs[i];
        if (open && open->GetSceneObject().IsActiveSelf()) {
            // Closed there first: the pause moves, it is not held twice.
            open->ClosePanel();
            // Where this cockpit has no such panel, the old one is closed all the same and nothing
            // replaces it.
            if (*ours[i]) {
                (*ours[i])->ShowPanel();
            }
        }
    }
}

void FlightWarnings::DestroyInstrument() {
    // Clearing the flag makes a second call do nothing and lets a later PrepareInstrument
    // subscribe again.
    if (subscribed) {
        FlightEvents::TerrainImminentEvent::Unregister(*this, &FlightWarnings::OnTerrainImminent);
        Events::ComponentFailedEvent::Unregister(*this, &FlightWarnings::OnComponentFailed);
        FlightEvents::VehicleInCloudEvent::Unregister(*this, &FlightWarnings::OnVehicleInCloud);
        FlightEvents::VehicleOutOfBoundsEvent::Unregister(*this, &FlightWarnings::OnVehicleOutOfBounds);
        subscribed = false;
    }
}

void FlightWarnings::OnDestroyed() {
    // TurnOn was handed this instrument, so the flashing ends before the base class finishes with
    // it.
    for (WarningElement* banner : Banners()) {
        banner->StopFlashing();
    }
    Instrument::OnDestroyed();
}

void FlightWarnings::UpdateSettings() {
    const VehicleController* aircraft = Bcm() ? Bcm()->GetVehicleController().Get() : nullptr;
    // Without an aircraft the distance line is hidden, as it is without the aid. The banner itself
    // does not depend on it.
    const bool better = aircraft != nullptr && aircraft->Enhancements().WithBetterTerrainWarning();
    if (terrainWarning.additionalLabelText) {
        terrainWarning.additionalLabelText->GetSceneObject().SetActive(better);
    }
}

void FlightWarnings::ProcessTick(float deltaTime, TickGroup tickGroup) {
    Instrument::ProcessTick(deltaTime, tickGroup);
    const auto tracker = Bcm() ? Bcm()->GetFlightTracker() : nullptr;
    if (!tracker) {
        return;
    }
    // Polled, so TurnOn is called again on every tick near the limit and has to put up with
    // repeats; TurnOff runs only while the banner is active.
    if (tracker->IsApproachingMaxAltitude()) {
        maxAltitudeWarning.TurnOn(::Engine::Ref<::Engine::Component>(*this));
    } else if (maxAltitudeWarning.IsWarningActive()) {
        maxAltitudeWarning.TurnOff();
    }
}

void FlightWarnings::OnVehicleOutOfBounds(const FlightEvents::VehicleOutOfBoundsEvent& event) {
    if (event.IsOutOfBounds) {
        outOfBoundsWarning.TurnOn(::Engine::Ref<::Engine::Component>(*this));
    } else {
        outOfBoundsWarning.TurnOff();
    }
}

void FlightWarnings::OnVehicleInCloud(const FlightEvents::VehicleInCloudEvent& event) {
    if (event.EnteredCloud) {
        turbulenceWarning.TurnOn(::Engine::Ref<::Engine::Component>(*this));
    } else {
        turbulenceWarning.TurnOff();
    }
}

void FlightWarnings::OnTerrainImminent(const FlightEvents::TerrainImminentEvent& event) {
    // Stored for every event, so a repeated warning moves the point the distance is measured to.
    lastTerrainImpactPoint = event.ImpactPoint;
    if (!event.TerrainIsImminent) {
        terrainWarning.TurnOff();
        return;
    }
    // The banner keeps the callback and runs it later, so it holds a reference it can test instead
    // of a bare this.
    const ::Engine::Ref<FlightWarnings> self(*this);
    terrainWarning.TurnOn(self, [self] {
        if (self) {
            self->ShowTerrainDistance();
        }
    });
    // Rings once per event that reports terrain, not once per flash.
    if (CockpitShown() && Bcm()->Sounds()) {
        Bcm()->Sounds()->TriggerShortBell();
    }
}

void FlightWarnings::ShowTerrainDistance() {
    const auto& label = terrainWarning.additionalLabelText;
    if (!Bcm() || !label) {
        return;
    }
    const ::Engine::Vec2 at = Bcm()->Body().Body().Position();
    const float metres = std::hypot(lastTerrainImpactPoint.x - at.x, lastTerrainImpactPoint.y - at.y);
    // Rounded down so that the line never promises more room than is left: 3.9 pseudo-miles show
    // as 3.
    const int miles = static_cast<int>(std::floor(Tools::UnitConversions::ScaleDistanceToPseudoMiles(metres)));
    const auto text = Tools::NumberToStringCache::GetFormattedFor(miles, milesFormat);
    // Runs again and again while the banner is on; an unchanged number leaves the label alone.
    if (text && label->GetText() != *text) {
        label->SetText(*text);
    }
}

void FlightWarnings::OnComponentFailed(const Events::ComponentFailedEvent& event) {
    // Looked up before the cockpit check, so an unhandled type throws in a hidden cockpit too.
    const FailurePanel& panel = PanelFor(event.Type);
    if (!CockpitShown() || !panel) {
        return;
    }
    // The damage routine runs on after the flight: a late failure has no one to tell.
    const IAircraftFlight* flight = Bcm()->GetVehicleController() ? Bcm()->GetVehicleController()->Flight() : nullptr;
    // Only a flight known to have ended holds the panel back; with no flight at all it still
    // opens.
    if (flight != nullptr && flight->HasEnded()) {
        return;
    }
    panel->ShowPanel();
}

} // namespace Source::Aircrafts::Instruments
