#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Tasks/DailyTaskResults.h"

#include <cstdint>
#include <string>

namespace Source::Ui::PostFlight {

/// What a flight's end handed the briefing, and what it read of the flight then.
struct Debriefing {
    std::int32_t totalRouteCashReward = 0;
    std::int32_t previousPbStars = 0;
    std::int32_t starsReward = 0;
    bool landingReward = false;
    Tasks::DailyTaskResults dailyTaskResults;
    std::string outcome;     ///< "Crashed", "Sunken", "Water-landed", "Reached" or "Not reached"
    std::string arrivalCity; ///< the translated name, read before the flight moves the player
};

/// The briefing after a flight: the outcome, the score, the cash; its button goes back to the main menu.
class TransportBriefingPanel : public Ovreline::Core::Actor {
public:
    static constexpr const char* MainMenuScene = "MainMenu";

    // Set by the screen's template in Content/Templates/Ui.
    Engine::Ref<Engine::Label> outcomeLabel;
    Engine::Ref<Engine::Label> scoreLabel;
    Engine::Ref<Engine::Label> cashLabel;
    Engine::Ref<Engine::Button> continueButton;

    void BeginPlay() override;
    virtual void DoDebriefing(std::int32_t totalRouteCashReward, std::int32_t previousPbStars, std::int32_t starsReward,
                              bool landingReward, const Tasks::DailyTaskResults& dailyTaskResults);
    const Debriefing& LastDebriefing() const { return debriefing; }
    /// What the button does.
    void Continue();

private:
    Debriefing debriefing;
};

} // namespace Source::Ui::PostFlight
