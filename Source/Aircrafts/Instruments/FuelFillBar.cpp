#include "Source/Aircrafts/Instruments/FuelFillBar.h"

#include "Engine/Ui/Slider.h"
#include "Source/Aircrafts/BodyControlModule.h"

namespace Source::Aircrafts::Instruments {

FuelFillBar::FuelFillBar() {
    ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::Tick);
    ComponentTick().SetStartWithTickEnabled(true);
}

void FuelFillBar::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    Instrument::ProcessTick(deltaTime, tickGroup);
    if (Bcm() && fuelSlider && Bcm()->FuelCapacity() > 0) {
        fuelSlider->SetValue(Bcm()->Fuel() / Bcm()->FuelCapacity());
    }
}

} // namespace Source::Aircrafts::Instruments
