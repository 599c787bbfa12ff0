#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Tools/Events/Event.h"
#include "Source/Data/AircraftData.h"

#include <cstdint>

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

/// The crate ad was watched.
class RewardCrateForAdEvent : public Ovreline::Tools::Events::Event<RewardCrateForAdEvent> {};

/// An unlock-aircraft ad was watched; no placement asks for one yet.
class UnlockAircraftOnAdEvent : public Ovreline::Tools::Events::Event<UnlockAircraftOnAdEvent> {};

/// The reshuffle ad of the daily task `TaskIndex` was watched.
class RefreshTaskAdEvent : public Ovreline::Tools::Events::Event<RefreshTaskAdEvent> {
public:
    explicit RefreshTaskAdEvent(std::int32_t taskIndex) : taskIndex(taskIndex) {}
    std::int32_t TaskIndex() const { return taskIndex; }

private:
    std::int32_t taskIndex;
};

/// The profile's rename was asked for; it needs no ad.
class ChangeAirlineNameAdEvent : public Ovreline::Tools::Events::Event<ChangeAirlineNameAdEvent> {};

} // namespace Source
