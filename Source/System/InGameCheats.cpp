#include "Source/System/InGameCheats.h"

#include "Engine/Core/Log.h"
#include "Source/System/FlightGameModeBase.h"

namespace Source::System {

std::vector<IOptionContainer::Action> InGameCheats::Actions() {
    return {{"ForceLandAtTargetAirport", [this] { ForceLandAtTargetAirport(); }},
            {"AddMoney", [this] { AddMoney(); }},
            {"EmptyFuel", [this] { EmptyFuel(); }}};
}

void InGameCheats::ForceLandAtTargetAirport() {
    if (gameMode) {
        gameMode->ForceLandAtTargetAirport();
    }
}

void InGameCheats::AddMoney() {
    if (gameMode) {
        gameMode->GetEconomyHandler().AddResource(1000, Tools::CurrencyType::Cash, true, false);
        gameMode->SaveAfterGrant();
    }
}

void InGameCheats::EmptyFuel() {
    if (gameMode) {
        gameMode->EmptyActiveAircraftFuel();
    }
}

} // namespace Source::System
