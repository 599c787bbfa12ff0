/*
 * Offers four failure actions to the console, each binding one BodyDamageModule method through a
 * shared helper.
 */
#include "Source/System/DamageTestControls.h"

#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/BodyDamageModule.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/System/FlightGameModeBase.h"

namespace Source::System {

std::vector<IOptionContainer::Action> DamageTestControls::Actions() {
    using Aircrafts::BodyDamageModule;
    const auto on = [this](void (BodyDamageModule::*force)()) {
        // The aircraft is looked up when the action runs, not when the list is built, so it hits
        // the one flown at that moment. If any link from game mode to damage module is null,
        // nothing happens.
        return [this, force] {
            const auto aircraft = gameMode ? gameMode->Flight().Aircraft() : nullptr;
            const auto bcm = aircraft ? aircraft->Bcm() : nullptr;
            if (const auto damage = bcm ? bcm->GetDamage() : nullptr) {
                (damage.Get()->*force)();
            }
        };
    };
    return {{"ForceEngineFail", on(&BodyDamageModule::ForceEngineFail)},
            {"ForceFuelLeak", on(&BodyDamageModule::ForceFuelLeak)},
            {"ForceFlapsFail", on(&BodyDamageModule::ForceFlapsFail)},
            {"ForceLandingGearFail", on(&BodyDamageModule::ForceLandingGearFail)}};
}

} // namespace Source::System
