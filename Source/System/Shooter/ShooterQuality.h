#pragma once

#include "Source/Aircrafts/IAircraftFlight.h"
#include "Source/Combat/Events/FlightObjectiveCollectedEvent.h"
#include "Source/Flight/FlightQuality.h"

#include <cstdint>
#include <functional>

namespace Source::System::Shooter {

/// The shooter flight's score: the share of the required objectives collected, in percent. With nothing
/// required, any objective collected scores 100 and none 0.
class ShooterQuality : public Flight::FlightQuality, public Aircrafts::ICollectionScoreReadout {
public:
    /// `required` answers the mode's required count at each reset; without one nothing is required.
    explicit ShooterQuality(std::function<std::int32_t()> required = {}) : requiredSource(std::move(required)) {}
    ShooterQuality(const ShooterQuality&) = delete;
    ShooterQuality& operator=(const ShooterQuality&) = delete;
    ~ShooterQuality() override;

    std::int32_t RequiredObjectives() const override { return requiredObjectives; }
    void SetRequiredObjectives(std::int32_t value) { requiredObjectives = value; }
    std::int32_t CollectedObjectives() const override { return collectedObjectives; }
    void SetCollectedObjectives(std::int32_t value) { collectedObjectives = value; }
    float CollectionPercent() const override { return Quality(); }

    /// Listens for collected objectives (once, however often reset) and takes the required count.
    void Reset(const Flight::RunningFlight& flight) override;
    void OnDestroy() override;
    void Evaluate(float elapsedSeconds) override;
    void OnObjectiveCollected(const Combat::Events::FlightObjectiveCollectedEvent& event);

    /// The score of `collected` of `required`, 0..100.
    static float Score(std::int32_t collected, std::int32_t required);

private:
    std::function<std::int32_t()> requiredSource;
    std::int32_t requiredObjectives = 0;
    std::int32_t collectedObjectives = 0;
};

} // namespace Source::System::Shooter
