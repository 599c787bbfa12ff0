#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Source/Aircrafts/Instruments/Instrument.h"

#include <string>

namespace Engine {
class Image;
class Label;
class RectTransform;
} // namespace Engine
namespace Source::Aircrafts::Tracking {
class FlightTracker;
}
namespace Source::Aircrafts::Tracking::Events {
class VehicleFlippedEvent;
}

namespace Source::Aircrafts::Instruments {

/// The route on a line: both airports where they lie in the level, the aircraft's mark where it is along the level
/// and the pseudo-miles still to fly. Without the precise-distance aid mark and miles move in coarse steps.
class FlightDistanceIndicator : public Instrument {
public:
    ::Engine::Ref<::Engine::RectTransform> progressIndicator;
    ::Engine::Ref<::Engine::RectTransform> trackStart;
    ::Engine::Ref<::Engine::RectTransform> trackEnd;
    ::Engine::Ref<::Engine::Label> totalMilesDisplay;
    ::Engine::Ref<::Engine::Label> departureAirportLabel;
    ::Engine::Ref<::Engine::Label> arrivalAirportLabel;
    /// As wide as the line from its start, filled to the airport's share of the level.
    ::Engine::Ref<::Engine::Image> departureAirportIndicator;
    ::Engine::Ref<::Engine::Image> arrivalAirportIndicator;
    ::Engine::Ref<::Engine::RectTransform> landingIcon;

    FlightDistanceIndicator();

    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    void UpdateSettings() override;
    void LateBeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    ::Engine::Vec2 GetPositionOnLine(float rate) const;
    static void SetTransformAnchoredX(::Engine::RectTransform& rect, float x);
    void SetAirportIndicatorPosition(::Engine::RectTransform& rect, float rate) const;
    void VehicleFlipped(const Tracking::Events::VehicleFlippedEvent& event);

    bool SnapDistance() const { return snapDistance; }
    const ::Engine::Ref<Tracking::FlightTracker>& Tracker() const { return tracker; }
    /// The miles text for `remaining` pseudo-miles: to steps of 5 when snapping, then whole, two places at least,
    /// in `translated` at its "{0}" (a translation without one shows as it is).
    static std::string MilesText(float remaining, bool snap, const std::string& translated);

protected:
    void OnDestroyed() override;

private:
    ::Engine::Ref<Tracking::FlightTracker> tracker;
    bool snapDistance = false;
    std::string translatedMiles;
    int shownMiles = -1;
    bool subscribed = false;
};

} // namespace Source::Aircrafts::Instruments
