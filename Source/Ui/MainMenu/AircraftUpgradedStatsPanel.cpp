/*
 * Fills the upgrade popup by reading pairs of current and next-level values from one aircraft and
 * formatting them with the text helpers of AircraftDetailPanel. SetAircraftData has to come before
 * Show, which copies the values into labels once and does not follow later changes.
 */
#include "Source/Ui/MainMenu/AircraftUpgradedStatsPanel.h"

#include "Engine/Render/VectorSpriteRegistry.h"
#include "Source/Tools/NumberToStringCache.h"
#include "Source/Ui/MainMenu/AircraftDetailPanel.h"

namespace Source::Ui::MainMenu {

void AircraftUpgradedStatsPanel::Show() {
    EncouragingPanel::Show();
    if (!aircraftData) {
        return;
    }
    const Data::AircraftData& data = *aircraftData;
    // Penalties count from 100, so a malus of -15 is shown from 85, while the cash bonus is a
    // fraction, so 0.2 is shown from 20.
    const auto set = &AircraftDetailPanel::SetText;
    if (aircraftImage) {
        aircraftImage->SetSprite(Engine::VectorSpriteRegistry::Shared().Find(data.ThreeQuarterViewSprite()));
    }
    set(aircraftName, data.vehicleName);
    set(oldMechanicValueText, AircraftDetailPanel::PercentText(data.MechanicalFailMalus() + 100));
    set(oldComfortValueText, AircraftDetailPanel::PercentText(data.TransportQualityPenaltyMalus() + 100));
    set(oldFuelValuesText, AircraftDetailPanel::GallonsText(data.MaxFuelCapacity()));
    set(oldCollectionPowerText, *Tools::NumberToStringCache::GetFor(data.LevelCollectionPower()));
    set(oldCashBonusValueText, AircraftDetailPanel::PercentText(data.CashBonus() * 100));
    set(upgradedMechanicValueText, AircraftDetailPanel::PercentText(data.NextLevelMechanicalFailMalus() + 100));
    set(upgradedComfortValueText, AircraftDetailPanel::PercentText(data.NextLevelTransportQualityPenaltyMalus() + 100));
    // The full capacity already contains the current bonus, so that is taken out before the next
    // one goes in: 120 with a bonus of 20 gives 100, and a next bonus of 35 then shows 135.
    const float rawTank = data.MaxFuelCapacity() - data.FuelCapacityBonus();
    set(upgradeFuelValueText, AircraftDetailPanel::GallonsText(rawTank + data.NextLevelFuelCapacityBonus()));
    set(upgradeCollectionPowerText, *Tools::NumberToStringCache::GetFor(data.NextLevelCollectionPower()));
    set(upgradeCashBonusText, AircraftDetailPanel::PercentText(data.NextCashBonus() * 100));
}

} // namespace Source::Ui::MainMenu
