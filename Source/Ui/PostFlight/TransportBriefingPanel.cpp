#include "Source/Ui/PostFlight/TransportBriefingPanel.h"

#include "Engine/Core/Format.h"
#include "Engine/Localisation/TranslationService.h"
#include "Engine/Render/Screen.h"
#include "Ovreline/Core/LevelManager.h"
#include "Source/System/FlightGameModeBase.h"

#include <cmath>

namespace Source::Ui::PostFlight {

namespace {

std::string OutcomeOf(const System::FlightOutcome& outcome) {
    if (outcome.crashed) {
        return outcome.waterLanded ? "Sunken" : "Crashed";
    }
    if (outcome.waterLanded) {
        return "Water-landed";
    }
    return outcome.reachedDestination ? "Reached" : "Not reached";
}

} // namespace

void TransportBriefingPanel::BeginPlay() {
    Actor::BeginPlay();
    if (continueButton) {
        continueButton->Clicked().Add([self = Engine::Ref<TransportBriefingPanel>(*this)] {
            if (self) {
                self->Continue();
            }
        });
    }
}

void TransportBriefingPanel::DoDebriefing(std::int32_t totalRouteCashReward, std::int32_t previousPbStars,
                                          std::int32_t starsReward, bool landingReward,
                                          const Tasks::DailyTaskResults& dailyTaskResults) {
    const auto& translations = Engine::TranslationService::Instance();
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
    debriefing = {totalRouteCashReward, previousPbStars, starsReward, landingReward, dailyTaskResults, {}, {}};
    float quality = 0;
    if (const auto mode = GetGameMode<System::FlightGameModeBase>()) {
        debriefing.outcome = OutcomeOf(mode->CurrentOutcome());
        quality = mode->FlightQualityValue();
        if (mode->MapManager() != nullptr) {
            if (const auto direction = mode->MapManager()->SelectedDirection();
                direction != nullptr && direction->ArrivalCity() != nullptr) {
                debriefing.arrivalCity = translations.GetTranslation(direction->ArrivalCity()->CityName());
            }
        }
    }
    if (outcomeLabel) {
        outcomeLabel->SetText(translations.GetTranslation(debriefing.outcome));
    }
    if (scoreLabel) {
        scoreLabel->SetText(Engine::Format("{0} %", static_cast<int>(std::lround(quality))));
    }
    if (cashLabel) {
        cashLabel->SetText(Engine::Format(translations.GetTranslation("X CASH"), totalRouteCashReward));
    }
}

void TransportBriefingPanel::Continue() {
    Ovreline::Core::LevelManager::LoadLevelAsync(MainMenuScene);
}

} // namespace Source::Ui::PostFlight
