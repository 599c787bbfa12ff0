#pragma once

#include <cmath>
#include <cstdint>

namespace Source::Flight {

class RunningFlight;

/// A flight's score in percent, between 0 and its mode's maximum. The running flight holds one; its mode resets it
/// when the aircraft spawns, lets it evaluate while the flight runs and reads `Quality` at the end.
class FlightQuality {
public:
    /// The score of a flight whose mode keeps none.
    static constexpr float DefaultMaximum = 100;

    virtual ~FlightQuality() = default;

    float Quality() const { return quality; }
    void SetQuality(float value) { quality = value; }
    float QualityFraction() const { return quality / 100; }
    /// Halves round to the even integer (72.5 reads 72, 73.5 reads 74).
    std::int32_t QualityInt() const { return static_cast<std::int32_t>(std::nearbyint(quality)); }

    /// Starts `flight`, whose aircraft has just been spawned.
    virtual void Reset(const RunningFlight& flight) = 0;
    virtual void OnDestroy() = 0;
    /// `elapsedSeconds` of scaled time since the last evaluation; what is charged by the physics step is charged
    /// per 1/60 s of it, so the frame rate does not change the score.
    virtual void Evaluate(float elapsedSeconds) = 0;

protected:
    float quality = 0;
};

} // namespace Source::Flight
