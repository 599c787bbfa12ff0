#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Tools/Events/Event.h"
#include "Source/Data/AircraftData.h"

// The rewards of the rewarded ads, published by the ads manager once an ad was watched.

namespace Source {

/// The repair-skipping ad was watched for `Aircraft`.
class RepairAircraftAdsEvent : public Ovreline::Tools::Events::Event<RepairAircraftAdsEvent> {
public:
    explicit RepairAircraftAdsEvent(Engine::Ref<Data::AircraftData> aircraft) : aircraft(std::move(aircraft)) {}
    const Engine::Ref<Data::AircraftData>& Aircraft() const { return aircraft; }

private:
    Engine::Ref<Data::AircraftData> aircraft;
};

/// The test-flight ticket ad was watched.
class TestFlightTicketForAdEvent : public Ovreline::Tools::Events::Event<TestFlightTicketForAdEvent> {};

/// The refuel ad was watched.
class RefuelAircraftAdEvent : public Ovreline::Tools::Events::Event<RefuelAircraftAdEvent> {};

/// The briefing's double-route-reward ad was watched.
class DoubleRouteRewardAdEvent : public Ovreline::Tools::Events::Event<DoubleRouteRewardAdEvent> {};

/// The instant-cash ad was watched: the map screen grants its cash.
class InstantCashRewardOnAdEvent : public Ovreline::Tools::Events::Event<InstantCashRewardOnAdEvent> {};

} // namespace Source
