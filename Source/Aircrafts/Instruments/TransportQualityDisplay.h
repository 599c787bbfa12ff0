#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Aircrafts/Instruments/Instrument.h"

#include <memory>

namespace Engine {
class Image;
class Label;
class VectorSprite;
} // namespace Engine
namespace Source::Aircrafts {
class ITransportScoreReadout;
class IAircraftFlight;
} // namespace Source::Aircrafts

namespace Source::Aircrafts::Instruments {

/// A route flight's score in percent with its load (cargo or passengers) and a
/// warning while the score drops. A flight scored otherwise hides it.
class TransportQualityDisplay : public Instrument {
public:
    ::Engine::Ref<::Engine::Image> typeImage;
    std::shared_ptr<const ::Engine::VectorSprite> cargoTypeSprite;
    std::shared_ptr<const ::Engine::VectorSprite> passengerTypeSprite;
    ::Engine::Ref<::Engine::Image> qualityWarning;
    ::Engine::Ref<::Engine::Label> qualityLabel;
    ::Engine::Ref<::Engine::Label> amountLabel;

    void BeginPlay() override;
    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    /// The flight's transport score; null in a flight scored otherwise (or once
    /// the flight is gone).
    const ITransportScoreReadout* Quality() const;

private:
    void ShowQuality(const ITransportScoreReadout& score);

    ::Engine::Ref<IAircraftFlight> flight;
};

} // namespace Source::Aircrafts::Instruments
