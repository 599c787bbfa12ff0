/*
 * Fills the end-of-flight panel from the flight's result and the game mode, then handles the cash
 * doubling and the way back to the menu. ShowResult unpacks the result into the virtual
 * DoDebriefing, which reads parts, outcome and route and keeps a record of them in debriefing.
 * BeginPlay has to run first, because it finds the game mode; without one the parts read as
 * missing and the outcome as not reached. A click on the ad button only requests the ad, and the
 * cash changes when the granted event arrives.
 */
#include "Source/Ui/PostFlight/TransportBriefingPanel.h"

#include "Engine/Core/Format.h"
#include "Engine/Localisation/TranslationService.h"
#include "Engine/Render/Screen.h"
#include "Ovreline/Core/LevelManager.h"
#include "Source/Aircrafts/IIntegrityAwareComponent.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/IAdsManager.h"
#include "Source/Season/ISeasonPassSubsystem.h"
#include "Source/System/FlightGameModeBase.h"
#include "Source/Tools/OrientationChangedEvent.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/Flyers/FlyerManager.h"

#include <cmath>
#include <optional>

namespace Source::Ui::PostFlight {

namespace {

using Aircrafts::ComponentIntegrity;
using Aircrafts::ComponentType;

std::string Translate(std::string_view term) {
    return Engine::TranslationService::Instance().GetTranslation(std::string(term));
}

// A crash outranks the rest, and water outranks the destination: a flight that lands in water at
// its destination still gives Water-landed. The strings serve both as translation terms and as the
// value DoDebriefing compares with Reached, so rewording one affects both uses.
std::string OutcomeOf(const Flight::FlightOutcome& outcome) {
    if (outcome.crashed) {
        return outcome.waterLanded ? "Sunken" : "Crashed";
    }
    if (outcome.waterLanded) {
        return "Water-landed";
    }
    return outcome.reachedDestination ? "Reached" : "Not reached";
}

/// The state of the aircraft's part of that type; none when it has no such part.
std::optional<ComponentIntegrity> StateOf(const Engine::Ref<Aircrafts::VehicleController>& aircraft,
                                          ComponentType type) {
    if (!aircraft) {
        return std::nullopt;
    }
    for (const auto& component : aircraft->GetSceneObject().GetComponentsInChildren<Engine::Component>(true)) {
        // The cast picks out the components that report integrity. The first one of the wanted
        // type decides, so with two engines the state of the second is not looked at.
        if (const auto* part = dynamic_cast<const Aircrafts::IIntegrityAwareComponent*>(component.Get());
            part != nullptr && part->Type() == type) {
            return part->CurrentState();
        }
    }
    return std::nullopt;
}

std::string StateTerm(std::optional<ComponentIntegrity> state) {
    if (!state) {
        return "Missing";
    }
    switch (*state) {
    case ComponentIntegrity::Operational:
        return "Operational";
    case ComponentIntegrity::Failed:
        return "Failed";
    case ComponentIntegrity::Destroyed:
        return "Destroyed";
    }
    // Reached when the state matches none of the cases above; it then reads like an absent part.
    return "Missing";
}

void SetText(const Engine::Ref<Engine::Label>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (button) {
        button->GetSceneObject().SetActive(shown);
    }
}

} // namespace

void TransportBriefingPanel::BeginPlay() {
    Actor::BeginPlay();
    gameMode = GetGameMode<System::FlightGameModeBase>();
    // Without a game mode the icon stays shown.
    SetShown(adIcon, !(gameMode && gameMode->HasAdsFreeOffer()));
    // Dropping an earlier registration first keeps it to a single one should BeginPlay run again,
    // so that one grant is not handled twice.
    UnregisterEvents();
    RegisterEvents();
    const Engine::Ref<TransportBriefingPanel> self(*this);
    adClick = ListenToClicks(doubleRouteRewardAdButton, [self] {
        if (self) {
            self->OnDoubleRouteRewardButtonClick();
        }
    });
    // Both next buttons lead to QuitToMap, but each keeps its own click id, because OnDestroyed
    // removes each listener from its own button. The address of the slot tells which button the id
    // belongs to.
    for (auto* slot : {&nextClick, &smallNextClick}) {
        const auto& button = slot == &nextClick ? routeRewardAdReplacementNextButton : smallNextButton;
        *slot = ListenToClicks(button, [self] {
            if (self) {
                self->QuitToMap();
            }
        });
    }
}

void TransportBriefingPanel::OnDestroyed() {
    Actor::OnDestroyed();
    UnregisterEvents();
    UnlistenClicks(doubleRouteRewardAdButton, adClick);
    UnlistenClicks(routeRewardAdReplacementNextButton, nextClick);
    UnlistenClicks(smallNextButton, smallNextClick);
}

void TransportBriefingPanel::RegisterEvents() {
    DoubleRouteRewardAdEvent::Register(*this, &TransportBriefingPanel::OnDoubleCashRewardGranted);
}

void TransportBriefingPanel::UnregisterEvents() {
    DoubleRouteRewardAdEvent::Unregister(*this, &TransportBriefingPanel::OnDoubleCashRewardGranted);
}

void TransportBriefingPanel::ShowResult(const Flight::FlightResult& result) {
    DoDebriefing(result.cash, result.previousBestStars, result.stars, result.landingBonus, result.dailyTasks);
}

void TransportBriefingPanel::DoDebriefing(std::int32_t totalRouteCashReward, std::int32_t previousPbStars,
                                          std::int32_t starsReward, bool landingReward,
                                          const Tasks::DailyTaskResults& dailyTaskResults) {
    // The briefing stands upright; the menu comes back the way the player held the screen.
    if (!orientationBeforeBriefing) {
        // Stored by the first debriefing only. A second one would read the portrait orientation
        // requested below and lose the one the player had.
        orientationBeforeBriefing = Engine::Screen::RequestedOrientation();
    }
    // The aircraft turns its cockpit too: the one seen dimmed behind the briefing is the upright one.
    Tools::OrientationChangedEvent::Turn(Engine::ScreenOrientation::Portrait);
    routeCashReward = totalRouteCashReward;
    // The last two fields, outcome and arrival city, start empty and are filled further down, so
    // the record is complete only after the city has been looked up.
    debriefing = {totalRouteCashReward, previousPbStars, starsReward, landingReward, dailyTaskResults, {}, {}};

    // Free, test and tutorial flights may have no score and no route.
    const bool scored = gameMode && gameMode->HasFlightQuality();
    // The 0 never reaches the star display, which is hidden for a flight without a score.
    const float quality = scored ? gameMode->FlightQualityValue() : 0.0f;
    if (flightStarProgress && scored) {
        flightStarProgress->ShowRewardedStars(previousPbStars, starsReward, quality);
    } else if (flightStarProgress) {
        flightStarProgress->GetSceneObject().SetActive(false);
    }

    const auto aircraft = gameMode ? gameMode->ActiveAircraft() : Engine::Ref<Aircrafts::VehicleController>();
    // A missing aircraft or part passes through as an empty state and becomes the term Missing, so
    // these two labels get a text in either case.
    SetText(engineStatus, Translate(StateTerm(StateOf(aircraft, ComponentType::Engine))));
    SetText(wingFlapsStatus, Translate(StateTerm(StateOf(aircraft, ComponentType::Flaps))));
    const auto gear = StateOf(aircraft, ComponentType::LandingGear);
    // Unlike the engine and the flaps, an absent landing gear does not read Missing: its slot and
    // label are hidden.
    SetShown(gearSlotSceneObject, gear.has_value());
    if (landingGearStatus) {
        landingGearStatus->GetSceneObject().SetActive(gear.has_value());
        landingGearStatus->SetText(gear ? Translate(StateTerm(gear)) : std::string());
    }

    debriefing.outcome = gameMode ? OutcomeOf(gameMode->CurrentOutcome()) : "Not reached";
    // Only the label gets the translation. The record keeps the untranslated term, so the
    // comparison below works in every language.
    SetText(targetAirportReachedStatus, Translate(debriefing.outcome));
    // Nothing to double after a flight that paid nothing (a test flight, the tutorial).
    if (debriefing.outcome == "Reached" && totalRouteCashReward > 0) {
        EnableClaimTheRewardButtons();
    } else {
        DisableClaimTheRewardButtons();
    }
    // The label named for fuel holds the score here; the free flight's panel replaces it with the
    // fuel percentage after this call.
    SetText(fuelLeftStatus, Engine::Format("{0} %", QualityInt()));

    // The flight's own direction: the player may have moved to the arrival city already.
    auto direction = gameMode ? gameMode->Flight().Direction() : nullptr;
    // The map's selection is only a fallback for a flight without a direction of its own. If
    // neither gives an arrival city, the name stays empty and the label is cleared.
    if (direction == nullptr && gameMode && gameMode->MapManager() != nullptr) {
        direction = gameMode->MapManager()->SelectedDirection();
    }
    if (direction != nullptr && direction->ArrivalCity() != nullptr) {
        debriefing.arrivalCity = Translate(direction->ArrivalCity()->CityName());
    }
    SetText(targetAirportName, debriefing.arrivalCity);

    if (gameMode) {
        SetText(currentCash, Engine::Format("{0}", gameMode->GetEconomyHandler().GetAmount(Tools::CurrencyType::Cash)));
    }
    SetText(earnedCash, Engine::Format("+{0}", totalRouteCashReward));
    SetShown(earnedCash2xMark, gameMode && gameMode->HasDoubleCash());
    SetupDailyTaskDisplay(dailyTaskResults);
    SetupRewardTokens(landingReward);
}

std::int32_t TransportBriefingPanel::QualityInt() const {
    if (!gameMode || !gameMode->HasFlightQuality()) {
        return 0;
    }
    // Halves go to the even neighbour: 86.5 gives 86 and 87.5 gives 88.
    return static_cast<std::int32_t>(std::nearbyint(gameMode->FlightQualityValue()));
}

void TransportBriefingPanel::SetupDailyTaskDisplay(const Tasks::DailyTaskResults& results) {
    const auto& completed = results.CompletedTasks();
    // Completed tasks alone are not enough: the season pass must exist and be active too. The same
    // test guards front() below, since past the early return the list holds at least one task.
    const bool shown =
        !completed.empty() && gameMode && gameMode->SeasonPass() != nullptr && gameMode->SeasonPass()->IsActive();
    SetShown(taskCompletedPanel, shown);
    if (!shown) {
        return;
    }
    // The translated text is itself the format pattern and receives a slot number. With several
    // tasks only the first one's slot is passed, while the reward below is the sum over the
    // results.
    SetText(taskCompletedText,
            Engine::Format(Translate(completed.size() > 1 ? "MULTI TASK COMPLETED" : "TASK COMPLETED"),
                           completed.front().slotNumber));
    SetText(dailyTaskRewardText, Engine::Format("+{0}", results.SumOfRewards()));
}

// The flag decides only whether the bonus is visible. The amount comes from the catalog and is
// written even while the object is hidden; without a catalog the label keeps its text.
void TransportBriefingPanel::SetupRewardTokens(bool landingReward) {
    if (!landingBonusObject) {
        return;
    }
    landingBonusObject->SetActive(landingReward);
    if (rewardCatalog != nullptr) {
        SetText(landingBonusRewardAmount, Engine::Format("+ {0}", rewardCatalog->ManualLandingReward()));
    }
}

void TransportBriefingPanel::QuitToMap() {
    PlayClickSound();
    // If no debriefing has run, nothing was stored and the orientation is left as it is.
    if (orientationBeforeBriefing) {
        Engine::Screen::SetOrientation(*orientationBeforeBriefing);
    }
    Ovreline::Core::LevelManager::LoadLevelAsync(MainMenuScene);
}

void TransportBriefingPanel::OnDoubleRouteRewardButtonClick() {
    PlayClickSound();
    // Without an ads service the press makes its click sound and nothing else.
    if (const auto ads = Tools::ServiceInstance<IAdsManager>::Get()) {
        ads->ShowDoubleRouteRewardAd();
    }
}

void TransportBriefingPanel::OnDoubleCashRewardGranted(const DoubleRouteRewardAdEvent&) {
    // The offer pays once.
    UnregisterEvents();
    if (earnedCashFeedback) {
        earnedCashFeedback->Play();
    }
    // Shows the new total, not the extra: with a multiplier of 2 and a reward of 150 it reads
    // +300. The multiplier serves this text only and is not passed to PayCashDouble.
    SetText(earnedCash, Engine::Format("+{0}", rewardMultiplier * routeCashReward));
    if (gameMode) {
        gameMode->PayCashDouble();
    }
    DisableClaimTheRewardButtons();
    // The mode has been asked to pay before the cash is animated. With a flyer manager the cash
    // starts at the icon, or at a default position without one, and the updater travels with the
    // flyer; otherwise the updater is refreshed directly.
    if (gameMode && gameMode->FlyerManager()) {
        gameMode->FlyerManager()->AddFlyer({cashIcon ? cashIcon->GetPosition() : Engine::Vec2{},
                                            Engine::Ref<Engine::SceneObject>(GetSceneObject()), Tools::RewardType::Cash,
                                            cashUpdater});
    } else if (cashUpdater) {
        cashUpdater->UpdateResource(true);
    }
}

// The two layouts exclude each other: the ad button comes with the small next button, while the
// replacement button stands alone. Both methods set all three buttons, so they may be called
// repeatedly and in any order, and the last call wins.
void TransportBriefingPanel::EnableClaimTheRewardButtons() {
    SetShown(doubleRouteRewardAdButton, true);
    SetShown(routeRewardAdReplacementNextButton, false);
    SetShown(smallNextButton, true);
}

void TransportBriefingPanel::DisableClaimTheRewardButtons() {
    SetShown(doubleRouteRewardAdButton, false);
    SetShown(routeRewardAdReplacementNextButton, true);
    SetShown(smallNextButton, false);
}

} // namespace Source::Ui::PostFlight
