#include "Source/Aircrafts/Tracking/FlightTracker.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/RoutineJobs.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/System/IFlightGameMode.h"
#include "Source/Tools/LayerTools.h"
#include "Source/Ui/InFlight/InFlightNotificationEvent.h"

#include <algorithm>
#include <cmath>

namespace Source::Aircrafts::Tracking {

using ::Engine::Vec2;
using Ovreline::Ticking::TickGroup;

ContactInfo ContactInfo::Of(const ::Engine::Contact& contact) {
    ContactInfo info;
    if (contact.collider != nullptr) {
        ::Engine::SceneObject& ground = contact.collider->GetSceneObject();
        info.ground = ::Engine::Ref<::Engine::SceneObject>(&ground);
        info.hasChildren = ground.GetChildCount() > 0;
        info.layer = ground.GetLayer();
    }
    return info;
}

FlightTracker::FlightTracker() {
    ComponentTick().SetTickGroup(TickGroup::Tick | TickGroup::Physics);
    ComponentTick().SetStartWithTickEnabled(true);
}

void FlightTracker::BeginPlay() {
    ActorComponent::BeginPlay();
    aircraft = Owner() ? Owner().Cast<VehicleController>() : ::Engine::Ref<VehicleController>();
}

Vec2 FlightTracker::Position() const {
    return GetSceneObject().GetPosition();
}

bool FlightTracker::IsAboveDepartureAirport() const {
    const float x = Position().x;
    return x > DepartureAirportBounds.Min().x && x < DepartureAirportBounds.Max().x;
}

bool FlightTracker::IsAboveArrivalAirport() const {
    const float x = Position().x;
    return x > ArrivalAirportBounds.Min().x && x < ArrivalAirportBounds.Max().x;
}

bool FlightTracker::IsApproachingAirport(const ::Engine::Bounds& box) const {
    if (!aircraft) {
        return false;
    }
    const float x = Position().x;
    const float reach = aircraft->Bcm()->LandingApproachDistance();
    if (aircraft->Bcm()->DirectionIsRight()) {
        return box.Min().x - reach <= x && x <= box.Max().x;
    }
    return box.Min().x <= x && x <= box.Max().x + reach;
}

bool FlightTracker::IsApproachingMaxAltitude() const {
    return aircraft && aircraft->Bcm()->Altitude() > aircraft->Bcm()->MaxAltitude() - maxAltitudeApproachingDelta;
}

bool FlightTracker::IsAboveMaxAltitude() const {
    return aircraft && aircraft->Bcm()->Altitude() > aircraft->Bcm()->MaxAltitude();
}

::Engine::Bounds FlightTracker::BoxOfTiles(const std::vector<TerrainTile>& tiles) {
    std::vector<const TerrainTile*> sorted;
    for (const TerrainTile& tile : tiles) {
        sorted.push_back(&tile);
    }
    auto xOf = [](const TerrainTile* tile) { return tile->tileObject ? tile->tileObject->GetPosition().x : 0.0f; };
    std::stable_sort(sorted.begin(), sorted.end(), [&](auto* a, auto* b) { return xOf(a) < xOf(b); });
    if (sorted.empty() || !sorted.front()->tileObject || !sorted.back()->tileObject) {
        return {};
    }
    const ::Engine::Vec3 min = sorted.front()->worldSpaceBounds.Min();
    const ::Engine::Vec3 max = sorted.back()->worldSpaceBounds.Max();
    return ::Engine::Bounds::FromMinMax({min.x, min.y, 0}, {max.x, max.y, 0});
}

void FlightTracker::ResetTracking(const System::IFlightGameMode* gm) {
    // The argument is not consulted: the boxes come from the world's own game mode.
    (void)gm;
    const System::IFlightGameMode* mode = System::FlightGameModeOf(GetWorld().Get());
    if (mode != nullptr) {
        DepartureAirportBounds = BoxOfTiles(mode->DepartureAirportTiles());
        ArrivalAirportBounds = BoxOfTiles(mode->ArrivalAirportTiles());
    } else {
        DepartureAirportBounds = {};
        ArrivalAirportBounds = {};
    }
    const float reach = aircraft ? aircraft->Bcm()->LandingApproachDistance() : 0.0f;
    auto widened = [reach](::Engine::Bounds box) {
        box.extents.x += reach;
        return box;
    };
    DepartureAirportApproachBounds = widened(DepartureAirportBounds);
    ArrivalAirportApproachBounds = widened(ArrivalAirportBounds);
    const ::Engine::Vec3 span = DepartureAirportBounds.Max() - ArrivalAirportBounds.Min();
    FlightDistance = std::sqrt(span.x * span.x + span.y * span.y + span.z * span.z);
    trackedStatus = FlightStatus::HasStopped;
    travelledDistance = 0;
}

void FlightTracker::TakeOff(const ContactInfo& collision) {
    Events::TakeOffStartedEvent().Call();
    takeOffWaiter = Ovreline::Tools::RoutineJobs::StartJob(TakeOffWait(collision));
}

::Engine::Routine FlightTracker::TakeOffWait(ContactInfo collision) {
    SetFlag(FlightStatus::Airborne);
    if (!collision.hasChildren || HasTakenOff() || HasCrashed()) {
        co_return;
    }
    co_await ::Engine::WaitForSeconds{2};
    // A crash during the wait is no take-off.
    if (HasTakenOff() || HasCrashed()) {
        co_return;
    }
    if (Tools::LayerTools::HasLayer(Tools::LayerTools::AirportLayers(), collision.layer)) {
        Ui::InFlight::InFlightNotificationEvent("TAKEOFF", 0.2f).Call();
        SetFlag(FlightStatus::TookOff | FlightStatus::LeftDepartureAirport);
        Events::TakeOffEvent(Position()).Call();
    }
}

void FlightTracker::TouchDown(const ContactInfo& collision, bool inWater) {
    const FlightStatus entry = trackedStatus;
    Events::TouchDownStarted().Call();
    Ovreline::Tools::RoutineJobs::StopJob(takeOffWaiter);
    UnsetFlag(FlightStatus::Airborne);
    const FlightStatus firstTouchDownMask = FlightStatus::TookOff | FlightStatus::TouchedDown | FlightStatus::Crashed;
    if ((entry & firstTouchDownMask) == FlightStatus::TookOff) {
        SetFlag(FlightStatus::TouchedDown);
        Events::TouchDownEvent(Position(), IsAboveArrivalAirport()).Call();
    }
    const bool crashed = (entry & FlightStatus::Crashed) != FlightStatus::None;
    if (inWater) {
        if (!crashed) {
            SetFlag(FlightStatus::WaterLanded);
            Ui::InFlight::InFlightNotificationEvent("TOUCHDOWN", 0.2f).Call();
        }
        return;
    }
    if (!collision.hasChildren) {
        return;
    }
    if (Tools::LayerTools::IsLayer(collision.layer, "ArrivalAirport")) {
        SetFlag(FlightStatus::ReachedDestinationAirport);
        Ui::InFlight::InFlightNotificationEvent("TOUCHDOWN", 0.2f).Call();
    }
}

void FlightTracker::Crashed(bool inWater) {
    SetFlag(inWater ? FlightStatus::Crashed | FlightStatus::WaterLanded : FlightStatus::Crashed);
    Events::VehicleCrashedEvent(Position(), inWater).Call();
}

void FlightTracker::OnVehicleStopped() {
    const bool inDeparture = !HasTakenOff();
    SetFlag(FlightStatus::HasStopped);
    Events::VehicleStoppedEvent(inDeparture).Call();
}

void FlightTracker::OnVehicleStartedMoving() {
    const bool inDeparture = !HasTakenOff();
    UnsetFlag(FlightStatus::HasStopped);
    Events::VehicleStartedMovingEvent(inDeparture).Call();
}

void FlightTracker::OnVehicleFlipped(bool facingLeft) {
    SetFlag(FlightStatus::HasFlipped);
    Events::VehicleFlippedEvent(facingLeft).Call();
}

void FlightTracker::SetInCloud(bool inCloud) {
    if (inCloud == IsInCloud()) {
        return;
    }
    if (inCloud) {
        SetFlag(FlightStatus::InCloud);
    } else {
        UnsetFlag(FlightStatus::InCloud);
    }
    Events::VehicleInCloudEvent(inCloud).Call();
}

} // namespace Source::Aircrafts::Tracking
