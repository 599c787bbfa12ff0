#include "Source/Ui/PreFlight/PreFlightPanelController.h"

#include "Engine/Core/Format.h"
#include "Engine/Localisation/TranslationService.h"

namespace Source::Ui::PreFlight {

void PreFlightPanelController::ShowAnimation(const std::string& startingAirport, std::int32_t days,
                                             const Environment::WeatherInfo& weather, Environment::TimeOfDay time,
                                             std::function<void()> completion) {
    const auto& translations = Engine::TranslationService::Instance();
    GetSceneObject().SetActive(true);
    if (dayLabel) {
        dayLabel->SetText(Engine::Format(translations.GetTranslation("DAY COUNTER"), days));
    }
    if (airportLabel) {
        airportLabel->SetText(startingAirport);
    }
    if (conditionsLabel) {
        // The weather's own indicator comes with the panel's pictures.
        (void)weather;
        conditionsLabel->SetText(
            translations.GetTranslation(time == Environment::TimeOfDay::Night ? "NIGHTTIME" : "DAYTIME"));
    }
    StartRoutine(HideAfter(*this, animationSeconds, std::move(completion)));
}

Engine::Routine PreFlightPanelController::HideAfter(Engine::Ref<PreFlightPanelController> panel, float seconds,
                                                    std::function<void()> completion) {
    co_await Engine::WaitForSeconds{seconds};
    if (!panel) {
        co_return;
    }
    panel->GetSceneObject().SetActive(false);
    if (completion) {
        completion();
    }
}

} // namespace Source::Ui::PreFlight
