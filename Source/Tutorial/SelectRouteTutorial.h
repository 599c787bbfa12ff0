#pragma once

#include "Source/Data/CityData.h"
#include "Source/Tutorial/Tutorial.h"

#include <memory>
#include <string>

namespace Source::Tutorial {

/// The first day's lesson from the starting city: a route, Next, an aircraft, Fly. It ends on the fly button's
/// event with its background still shown, so the same tap loads the flight.
class SelectRouteTutorial : public Tutorial {
public:
    std::shared_ptr<Data::CityData> cityToFlyFrom;
    /// The element ids to lift: a route's arrival city as it shows, an aircraft's name.
    std::string routeHighlight;
    std::string aircraftHighlight;

    bool CanTrigger() const override;
    void Init() override;

protected:
    std::optional<StepPlan> PlanOf(std::int32_t step) const override;
};

} // namespace Source::Tutorial
