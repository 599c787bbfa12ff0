/*
 * Fills the popup with the picture, name and collection power of the aircraft it was given, each
 * time it is shown.
 */
#include "Source/Ui/MainMenu/UnlockedPresentationPanel.h"

#include "Engine/Render/VectorSpriteRegistry.h"
#include "Source/Tools/NumberToStringCache.h"

namespace Source::Ui::MainMenu {

void UnlockedPresentationPanel::Show() {
    EncouragingPanel::Show();
    // The base Show has already run here, so a missing aircraft only leaves the widgets as they
    // were.
    if (!aircraftData) {
        return;
    }
    if (aircraftImage) {
        aircraftImage->SetSprite(Engine::VectorSpriteRegistry::Shared().Find(aircraftData->ThreeQuarterViewSprite()));
    }
    if (aircraftName) {
        aircraftName->SetText(aircraftData->vehicleName);
    }
    if (collectionPowerText) {
        collectionPowerText->SetText(*Tools::NumberToStringCache::GetFor(aircraftData->LevelCollectionPower()));
    }
}

} // namespace Source::Ui::MainMenu
