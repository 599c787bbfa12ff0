#pragma once

#include "Source/Aircrafts/Instruments/SingleNeedleInstrument.h"

namespace Source::Aircrafts::Instruments {

/// A dial with a positive half from the zero angle to the maximum's and a negative half from the zero angle to
/// `minGaugeRotation`.
class DoubleHemisphericNeedleInstrument : public SingleNeedleInstrument {
public:
    /// The dial angle of the most negative value.
    float minGaugeRotation = 0;

    /// Labels of both halves, then markers of both halves; `minValue` is negative.
    void GenerateHemisphericLabels(float defaultValue, float maxValue, float minValue);
};

} // namespace Source::Aircrafts::Instruments
