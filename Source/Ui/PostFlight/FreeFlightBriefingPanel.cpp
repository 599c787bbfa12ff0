/*
 * Lets the shared debriefing fill the whole panel first and then overwrites the score label, with
 * the fuel left or a score out of ten, so the base call must stay first.
 */
#include "Source/Ui/PostFlight/FreeFlightBriefingPanel.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/System/FlightGameModeBase.h"

#include <cmath>

namespace Source::Ui::PostFlight {

void FreeFlightBriefingPanel::DoDebriefing(std::int32_t totalRouteCashReward, std::int32_t previousPbStars,
                                           std::int32_t starsReward, bool landingReward,
                                           const Tasks::DailyTaskResults& dailyTaskResults) {
    TransportBriefingPanel::DoDebriefing(totalRouteCashReward, previousPbStars, starsReward, landingReward,
                                         dailyTaskResults);
    std::int32_t percent = 0;
    if (const auto aircraft = gameMode ? gameMode->ActiveAircraft() : nullptr; aircraft && aircraft->Bcm()) {
        const auto& bcm = *aircraft->Bcm();
        if (bcm.FuelCapacity() > 0) {
            // Truncation drops the fraction: a ratio of 0.559 shows 55, not 56. Without a mode, an
            // aircraft, its module or a positive capacity, the percentage stays 0.
            percent = static_cast<std::int32_t>(std::trunc(bcm.Fuel() / bcm.FuelCapacity() * 100));
        }
    }
    const std::string text = Engine::Format("{0} %", percent);
    if (fuelLeftStatus) {
        fuelLeftStatus->SetText(text);
    }
    Engine::Log::Info("Fuel Status = " + text);
    // The base may just have offered the doubling for a paid flight that reached its destination;
    // this swaps it for the plain next button.
    DisableClaimTheRewardButtons();
}

void LandingChallengeBriefingPanel::DoDebriefing(std::int32_t totalRouteCashReward, std::int32_t previousPbStars,
                                                 std::int32_t starsReward, bool landingReward,
                                                 const Tasks::DailyTaskResults& dailyTaskResults) {
    TransportBriefingPanel::DoDebriefing(totalRouteCashReward, previousPbStars, starsReward, landingReward,
                                         dailyTaskResults);
    if (fuelLeftStatus) {
        // Integer division drops the last digit, so a quality of 87 shows 8 / 10, as 80 does.
        fuelLeftStatus->SetText(Engine::Format("{0} / 10", QualityInt() / 10));
    }
}

} // namespace Source::Ui::PostFlight
