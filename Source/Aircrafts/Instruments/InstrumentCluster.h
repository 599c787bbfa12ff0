#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Aircrafts/Instruments/Instrument.h"

#include <vector>

namespace Source::Aircrafts::Instruments {

/// A cockpit: the actor over a layer of instruments. The aircraft spawns one per screen orientation, prepares
/// each once, shows one at a time and hands the shown one's state to the next.
class InstrumentCluster : public Ovreline::Core::Actor {
public:
    /// Every instrument below the cluster, inactive ones too, in hierarchy order, each prepared, then each
    /// given its settings.
    void PrepareInstruments(BodyControlModule& bcm);
    void UpdateInstruments();
    /// Each instrument takes its counterpart's state from `from`, then its settings.
    void TransferData(InstrumentCluster& from);
    /// The cockpit on the screen (its object active).
    bool IsShown() const;

    /// The first instrument, in hierarchy order, that is a T or derives from it; empty when none is.
    template <class T>
    ::Engine::Ref<T> GetInstrument() const {
        for (const auto& instrument : instruments) {
            if (auto match = instrument.template Cast<T>()) {
                return match;
            }
        }
        return {};
    }
    const std::vector<::Engine::Ref<Instrument>>& Instruments() const { return instruments; }

protected:
    void DestroyActor() override;

private:
    std::vector<::Engine::Ref<Instrument>> instruments;
};

} // namespace Source::Aircrafts::Instruments
