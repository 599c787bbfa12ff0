/*
 * Keeps the hub and cluster an instrument is prepared with, and maps readings onto clamped needle
 * angles or control values. CockpitShown combines both references with the cluster's visibility.
 */
#include "Source/Aircrafts/Instruments/Instrument.h"

#include "Engine/Core/MathTools.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"

namespace Source::Aircrafts::Instruments {

void Instrument::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    bcm = ::Engine::Ref<BodyControlModule>(bodyControlModule);
    cluster = ::Engine::Ref<InstrumentCluster>(preparingCluster);
}

void Instrument::TransferData(InstrumentCluster& from) {
    (void)from;
}

float Instrument::GetNeedleControlRotation(float currentValue, float maxValue, float minAngle, float maxAngle) {
    // Clamping stops the needle at the scale's ends: from 20 to 340, 25 of 100 gives 100 and 150
    // gives 340.
    return minAngle + (maxAngle - minAngle) * ::Engine::MathTools::Clamp01(currentValue / maxValue);
}

float Instrument::GetLinearControlValue(float control, float min, float max) {
    return min + (max - min) * ::Engine::MathTools::Clamp01(control);
}

bool Instrument::CockpitShown() const {
    return bcm && cluster && cluster->IsShown();
}

} // namespace Source::Aircrafts::Instruments
