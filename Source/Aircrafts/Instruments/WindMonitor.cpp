/*
 * Shows the wind on a cockpit label: each tick takes the simulation's current wind and direction,
 * turns them into a cached text and sets it, doing nothing while the control module, the label or
 * the simulation is absent.
 */
#include "Source/Aircrafts/Instruments/WindMonitor.h"

#include "Engine/Ui/Label.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Environment/WindSim.h"

#include <cmath>

namespace Source::Aircrafts::Instruments {

std::string_view WindMonitor::FormatFor(Data::WindDirection direction) {
    return direction == Data::WindDirection::Right ? "{0:00} <<" : ">> {0:00}";
}

Tools::CachedText WindMonitor::TextFor(float wind, Data::WindDirection direction) {
    // The sign is dropped before rounding, so -7.4 and 7.4 both show as 7.
    return Tools::NumberToStringCache::GetFormattedFor(Tools::NumberToStringCache::ToNearestInt(std::fabs(wind)),
                                                       FormatFor(direction));
}

void WindMonitor::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    Instrument::ProcessTick(deltaTime, tickGroup);
    if (!Bcm() || !windStrengthLabel) {
        return;
    }
    auto wind = Bcm()->GetWindSim();
    if (!wind) {
        return;
    }
    windStrengthLabel->SetText(*TextFor(wind->CurrentWind(), wind->WindDirection()));
}

} // namespace Source::Aircrafts::Instruments
