#pragma once

#include "Source/Data/AircraftData.h"
#include "Source/Data/CityData.h"
#include "Source/Tutorial/Tutorial.h"

#include <memory>
#include <string>
#include <vector>

namespace Source::Tutorial {

/// Unlocking an aircraft from its parts once the quest line has paid them: a route, Next, the aircraft's tile.
class UnlockPlanesTutorial : public Tutorial {
public:
    std::shared_ptr<Data::CityData> cityToFlyFrom;
    std::shared_ptr<Data::AircraftData> aircraftToUnlock;
    /// The position of the quest in its line at which the parts have been paid.
    std::int32_t questIndex = 0;
    /// The route's arrival city as it may show, in each language.
    std::vector<std::string> routeHighlights;

    bool CanTrigger() const override;
    void Init() override;
    void EndStep(std::int32_t step) override;

protected:
    std::optional<StepPlan> PlanOf(std::int32_t step) const override;

private:
    /// Its first step lifts a route the player must be able to pick: a route still locked by stars would hold the
    /// map under the lesson for good, so the lesson waits until it opens.
    bool IsRouteOpen() const;
};

} // namespace Source::Tutorial
