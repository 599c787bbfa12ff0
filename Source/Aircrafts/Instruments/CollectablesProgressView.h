#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Aircrafts/IAircraftFlight.h"
#include "Source/Aircrafts/Instruments/Instrument.h"
#include "Source/Combat/Events/FlightObjectiveCollectedEvent.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Image;
class Label;
} // namespace Engine
namespace Source::Ui::Stars {
class FlightStar;
}

namespace Source::Aircrafts::Instruments {

/// The shooter flight's collection: a bar of the score, the count collected, and stars that light one by one on
/// the way to the required count and stay lit.
class CollectablesProgressView : public Instrument {
public:
    ::Engine::Ref<::Engine::Image> progressBar; ///< filled
    std::vector<::Engine::Ref<Ui::Stars::FlightStar>> stars;
    ::Engine::Ref<::Engine::Label> collectedObjectsCount;

    const std::vector<bool>& StarShineStatus() const { return starShineStatus; }
    /// Objectives to collect for star `index`: its share of the required count, rounded up, and at least one.
    std::int32_t StarThreshold(std::size_t index) const;
    /// The same for `required` objectives over `starCount` stars.
    static std::int32_t StarThreshold(std::int32_t required, std::size_t starCount, std::size_t index);

    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    void TransferData(InstrumentCluster& from) override;
    void DestroyInstrument() override;
    void OnFlightObjectiveCollected(const Combat::Events::FlightObjectiveCollectedEvent& event);
    void UpdateUi();

protected:
    void OnDestroyed() override;

private:
    const ICollectionScoreReadout* Quality() const { return flight ? flight->CollectionScore() : nullptr; }
    void ResetStars();
    void UpdateImageProgress();
    void UpdateStarStatus();
    void Unsubscribe();

    ::Engine::Ref<IAircraftFlight> flight;
    std::vector<bool> starShineStatus;
    bool subscribed = false;
};

} // namespace Source::Aircrafts::Instruments
