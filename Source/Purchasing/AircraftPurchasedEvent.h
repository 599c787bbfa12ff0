#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Tools/Events/Event.h"
#include "Source/Data/AircraftData.h"

namespace Source::Purchasing {

/// A store purchase granted an aircraft (published by the rewards once the aircraft is unlocked).
class AircraftPurchasedEvent : public Ovreline::Tools::Events::Event<AircraftPurchasedEvent> {
public:
    explicit AircraftPurchasedEvent(Engine::Ref<Data::AircraftData> aircraft)
        : purchasedAircraft(std::move(aircraft)) {}
    const Engine::Ref<Data::AircraftData>& PurchasedAircraft() const { return purchasedAircraft; }

private:
    Engine::Ref<Data::AircraftData> purchasedAircraft;
};

} // namespace Source::Purchasing
