#pragma once

#include "Source/Flight/FlightResult.h"

namespace Source::System {

/// The screen that closes a flight, as its mode opens it: it shows the applied result and changes nothing itself.
class IFlightBriefing {
public:
    virtual ~IFlightBriefing() = default;
    virtual void ShowResult(const Flight::FlightResult& result) = 0;
};

} // namespace Source::System
