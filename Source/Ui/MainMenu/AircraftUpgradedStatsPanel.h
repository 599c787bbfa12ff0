#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Source/Data/AircraftData.h"
#include "Source/Ui/EncouragingPanel.h"

namespace Source::Ui::MainMenu {

/// The popup of an upgrade: the stats of the current level beside those of the next. It shows before the level-up
/// takes place, so "current" is the level being left.
class AircraftUpgradedStatsPanel : public EncouragingPanel {
public:
    Engine::Ref<Engine::Image> aircraftImage;
    Engine::Ref<Engine::Label> aircraftName;
    Engine::Ref<Engine::Label> oldMechanicValueText, oldComfortValueText, oldFuelValuesText, oldCollectionPowerText,
        oldCashBonusValueText;
    Engine::Ref<Engine::Label> upgradedMechanicValueText, upgradedComfortValueText, upgradeFuelValueText,
        upgradeCollectionPowerText, upgradeCashBonusText;

    void Show() override;
    void SetAircraftData(const Engine::Ref<Data::AircraftData>& data) { aircraftData = data; }

private:
    Engine::Ref<Data::AircraftData> aircraftData;
};

} // namespace Source::Ui::MainMenu
