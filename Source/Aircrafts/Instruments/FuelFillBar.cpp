#include "Source/Aircrafts/Instruments/FuelFillBar.h"

#include "Engine/Ui/Slider.h"
#include "Source/Aircrafts/BodyControlModule.h"

#include <cmath>

namespace Source::Aircrafts::Instruments {

FuelFillBar::FuelFillBar() {
    ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::Tick);
    ComponentTick().SetStartWithTickEnabled(true);
}

void FuelFillBar::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    Instrument::ProcessTick(deltaTime, tickGroup);
    if (!Bcm() || !fuelSlider || !(Bcm()->FuelCapacity() > 0)) {
        return;
    }
    // A bar a few hundred pixels wide moves by less than a pixel for a smaller change, and every move lays the
    // cockpit out again: the burn of a single tick is left until it shows. Empty and full always show.
    constexpr float VisibleStep = 1.0f / 512;
    const float share = Bcm()->Fuel() / Bcm()->FuelCapacity();
    if (std::abs(share - shownShare) >= VisibleStep || (share != shownShare && (share <= 0 || share >= 1))) {
        shownShare = share;
        fuelSlider->SetValue(share);
    }
}

} // namespace Source::Aircrafts::Instruments
