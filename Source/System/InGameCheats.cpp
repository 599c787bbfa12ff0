/*
 * Turns the debug console's entries for a flight into calls on the running game mode. Actions()
 * and Properties() hand out lambdas that capture this object, so it must outlive the lists the
 * console holds. The lambdas look the mode up at each use and test the handle first, which makes
 * an entry do nothing once the mode is gone.
 */
#include "Source/System/InGameCheats.h"

#include "Engine/Core/Log.h"
#include "Engine/Localisation/TranslationService.h"
#include "Source/System/FlightGameModeBase.h"
#include "Source/System/TransporterGameMode.h"

namespace Source::System {

std::vector<IOptionContainer::Action> InGameCheats::Actions() {
    return {{"RefuelPlane", [this] { RefuelPlane(); }},
            {"EmptyFuel", [this] { EmptyFuel(); }},
            {"AddMoney", [this] { AddMoney(); }},
            {"ForceLandAtTargetAirport", [this] { ForceLandAtTargetAirport(); }},
            {"ShowRatingPanel", [this] { ShowRatingPanel(); }},
            {"German", [this] { German(); }},
            {"English", [this] { English(); }}};
}

// Getter and setter fetch the score anew at each call, because a mode may have none; reading then
// gives 100 and a typed value is dropped.
std::vector<IOptionContainer::Property> InGameCheats::Properties() {
    return {Property::Int(
                "Stars", [this] { return gameMode ? gameMode->PilotStarsRating() : 0; },
                [this](int stars) {
                    if (gameMode) {
                        gameMode->SetPilotStarsRating(stars);
                    }
                }),
            Property::Float(
                "FlightQuality",
                [this] {
                    const auto* score = gameMode ? gameMode->FlightQuality() : nullptr;
                    return score != nullptr ? score->Quality() : 100.0f;
                },
                [this](float quality) {
                    if (auto* score = gameMode ? gameMode->FlightQuality() : nullptr) {
                        score->SetQuality(quality);
                    }
                })};
}

void InGameCheats::RefuelPlane() {
    if (gameMode) {
        gameMode->RefillActiveAircraftFuel();
    }
}

void InGameCheats::EmptyFuel() {
    if (gameMode) {
        gameMode->EmptyActiveAircraftFuel();
    }
}

void InGameCheats::AddMoney() {
    if (gameMode) {
        gameMode->GetEconomyHandler().AddResource(1000, Tools::CurrencyType::Cash, true, false);
        // The grant changes the balance in the economy, and this call gets it written to the save.
        gameMode->SaveAfterGrant();
    }
}

void InGameCheats::ForceLandAtTargetAirport() {
    if (gameMode) {
        gameMode->ForceLandAtTargetAirport();
    }
}

void InGameCheats::ShowRatingPanel() {
    // The handle is typed to the base flight mode, so the cast decides whether there is a review
    // prompt to show; an empty handle also ends in the warning.
    const auto transporter = gameMode.Cast<TransporterGameMode>();
    if (!transporter) {
        Engine::Log::Warning("Rating Panel is only available in Transporter Game Mode!");
        return;
    }
    if (const auto& reviewer = transporter->InAppReviewPanel()) {
        // Cleared before the start, so that an answer given earlier does not count against showing
        // the prompt again.
        reviewer->reviewed = false;
        reviewer->StartReviewProcess();
    }
}

void InGameCheats::German() {
    Engine::TranslationService::Instance().SetLanguageAndCode("German", "de");
}

void InGameCheats::English() {
    Engine::TranslationService::Instance().SetLanguageAndCode("English", "en");
}

} // namespace Source::System
