/*
 * Shows an aircraft's progress towards its next level and counts the parts of one draw up on
 * screen. SetupRewardCollectedDetailCard sets the starting picture from the record, then starts
 * AddOwnedParts, which raises previouslyOwnedParts one step at a time and redraws text and bar.
 * Starting counts and step totals come from the record, while level, requirement and readiness are
 * read from the aircraft, which already holds the granted parts.
 */
#include "Source/Ui/Crates/PartsAssignmentToAircraftCraftUi.h"

#include "Source/Tools/NumberToStringCache.h"
#include "Source/Ui/Crates/CardParts.h"

#include <algorithm>

namespace Source::Ui::Crates {

namespace {

std::string Number(std::int32_t value) {
    return *Tools::NumberToStringCache::GetFor(value);
}

} // namespace

void PartsAssignmentToAircraftCraftUi::Clear() {
    SetText(aircraftNameText, "");
    SetText(collectedPartsText, "");
    SetText(requiredPartsText, "");
    if (collectedRewardFillingImage) {
        collectedRewardFillingImage->SetFillAmount(0);
    }
}

// 30 of 40 parts fill the bar to 0.75, and 50 of 40 are held at 1.
void PartsAssignmentToAircraftCraftUi::SetFill(std::int32_t shown, std::int32_t required) {
    if (!collectedRewardFillingImage) {
        return;
    }
    // An aircraft that needs no parts for its next level has nothing to fill: the bar shows full.
    const float fill = required > 0 ? static_cast<float>(shown) / static_cast<float>(required) : 1.0f;
    collectedRewardFillingImage->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

void PartsAssignmentToAircraftCraftUi::SetupRewardCollectedDetailCard(const DrawRecord& record) {
    // The count of the previous card must end first, or it would go on raising
    // previouslyOwnedParts for the new aircraft.
    StopRoutine(countRoutine);
    countRoutine = {};
    GetSceneObject().SetActive(true);
    Clear();
    currentAircraftData = record.draw.ChosenAircraft();
    // A draw without an aircraft leaves the card active, with an empty bar and no name or part
    // counts.
    if (!currentAircraftData) {
        return;
    }
    const Data::AircraftData& aircraft = *currentAircraftData;
    previouslyOwnedParts = record.ownedBefore;
    const std::int32_t required = aircraft.NextLevelRequiredParts();
    SetFill(previouslyOwnedParts, required);

    SetText(aircraftNameText, aircraft.vehicleName);
    SetText(aircraftCurrentLevelText, Number(aircraft.CurrentLevel()));
    if (required > 0) {
        SetText(requiredPartsText, Number(required));
        // Going from 10 to 13 parts gives a difference of 3, so the card steps through 11, 12 and
        // 13.
        if (record.ownedAfter != previouslyOwnedParts) {
            countRoutine = StartRoutine(AddOwnedParts(record.ownedAfter - previouslyOwnedParts, required));
        }
    }

    const bool levelZero = aircraft.CurrentLevel() <= 0;
    if (aircraftCurrentLevelText) {
        aircraftCurrentLevelText->GetSceneObject().SetActive(!levelZero);
    }
    if (levelZeroLock) {
        levelZeroLock->GetSceneObject().SetActive(levelZero);
    }
    // Asked of the aircraft, not of the running count, so these marks can show before the count
    // reaches the requirement.
    SetShown(readyToUpgradedText, aircraft.CanBeUpgraded());
    SetShown(upgradeNotificationImage, aircraft.CanBeUpgraded());
    SetReadyToUpgradeActiveStatus();
}

void PartsAssignmentToAircraftCraftUi::HideCard() {
    StopRoutine(countRoutine);
    countRoutine = {};
    GetSceneObject().SetActive(false);
}

void PartsAssignmentToAircraftCraftUi::SetReadyToUpgradeActiveStatus() {
    if (!currentAircraftData) {
        return;
    }
    // An aircraft already unlocked no longer counts as ready, and its bar keeps the ordinary
    // progress colour.
    const bool readyToBeUnlocked = currentAircraftData->CanBeUnlocked() && !currentAircraftData->UnlockedAircraft();
    SetShown(readyToUnlock, readyToBeUnlocked);
    if (collectedRewardFillingImage) {
        collectedRewardFillingImage->SetColor(readyToBeUnlocked ? ReadyToUnlockColor : ProgressColor);
    }
}

Engine::Routine PartsAssignmentToAircraftCraftUi::AddOwnedParts(std::int32_t diff, std::int32_t required) {
    co_await Engine::WaitForSeconds{FirstStepDelay};
    // The first step comes after FirstStepDelay and the others StepDelay apart: three parts appear
    // at about 0.13, 0.43 and 0.73 seconds. A difference of zero or less takes no step.
    for (std::int32_t step = 0; step < diff; ++step) {
        ++previouslyOwnedParts;
        SetText(collectedPartsText, Number(previouslyOwnedParts));
        SetReadyToUpgradeActiveStatus();
        SetFill(previouslyOwnedParts, required);
        if (feedbackPlayer) {
            feedbackPlayer->Play();
        }
        co_await Engine::WaitForSeconds{StepDelay};
    }
}

} // namespace Source::Ui::Crates
