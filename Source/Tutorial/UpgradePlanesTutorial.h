#pragma once

#include "Engine/Ui/Button.h"
#include "Source/Data/AircraftData.h"
#include "Source/Data/CityData.h"
#include "Source/Tutorial/Tutorial.h"

#include <cstdint>
#include <memory>

namespace Source::Tutorial {

/// Upgrading an aircraft for cash: a route, Next, the aircraft, its upgrade. A player short of the cash is not
/// held at the last step: a tap on the tap-to-continue button ends it instead.
class UpgradePlanesTutorial : public Tutorial {
public:
    Engine::Ref<Engine::Button> tapToContinueButton;
    std::shared_ptr<Data::CityData> cityToFlyFrom;
    std::shared_ptr<Data::CityData> cityToFlyTo;
    std::shared_ptr<Data::AircraftData> aircraftToSelect;

    bool CanTrigger() const override;
    void Init() override;
    void StartStep(std::int32_t step) override;
    void EndStep(std::int32_t step) override;
    void Hide() override;

protected:
    std::optional<StepPlan> PlanOf(std::int32_t step) const override;
    void OnDestroyed() override;

private:
    void TappedAnywhere();
    void StopListeningForTaps();

    std::uint64_t tapListener = 0;
};

} // namespace Source::Tutorial
