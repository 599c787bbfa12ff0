/*
 * Shows one country and, when tapped, makes its map the travel target and reloads the scene. Setup
 * supplies the map and game mode that OnClick needs; without them a tap does nothing.
 */
#include "Source/Ui/MainMenu/CountryButton.h"

#include "Engine/Render/VectorSpriteRegistry.h"
#include "Ovreline/Core/LevelManager.h"
#include "Source/Data/MapManager.h"
#include "Source/Ui/ClickWiring.h"

namespace Source::Ui::MainMenu {

void CountryButton::Setup(Engine::Ref<Data::MapData> map, System::UiGameRef gm) {
    targetMap = std::move(map);
    gameMode = std::move(gm);
    if (countryImage && targetMap) {
        countryImage->SetSprite(Engine::VectorSpriteRegistry::Shared().Find(targetMap->FlagSprite()));
    }
    if (countryName && targetMap) {
        countryName->SetText(targetMap->LocalizedCountryName());
    }
    // Setup may run again with another map; the zero check keeps a single click listener, which
    // reads the map current at the tap.
    if (clickListener == 0) {
        clickListener = ListenToClicks(button, [self = Engine::Ref<CountryButton>(*this)] {
            if (self) {
                self->OnClick();
            }
        });
    }
}

void CountryButton::OnDestroyed() {
    Engine::Component::OnDestroyed();
    UnlistenClicks(button, clickListener);
}

void CountryButton::OnClick() {
    if (!gameMode || !gameMode->MapManager() || !targetMap) {
        return;
    }
    // The target is stored before the reload is requested, so the choice is already in place when
    // the scene starts again.
    gameMode->MapManager()->SetTravelTargetMap(targetMap);
    Ovreline::Core::LevelManager::ReloadActiveScene();
}

} // namespace Source::Ui::MainMenu
