#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Template.h"
#include "Ovreline/Core/ActorTemplate.h"
#include "Source/System/BaseGameMode.h"

#include <memory>

namespace Source::Ui::MainMenu {
class MainMenuManager;
}
namespace Source::Purchasing {
class StoreListener;
}

namespace Source::System {

class InMenuCheats;

/// The main menu's game mode: the base game mode's restore, then the menu's screens opened at the first one a
/// player should see, and the country map drawn by the scene's map pawn. Every visit starts with no route
/// selected.
class MainMenuGameMode : public BaseGameMode {
public:
    // Set by the mode's template in Content/Templates/GameModeTemplates.cpp.
    Ovreline::Core::ActorTemplate<Ui::MainMenu::MainMenuManager> mainMenuManagerTemplate;
    /// The daily gift's popup; empty until the daily gift exists, which leaves GiftBoxPanel empty.
    Engine::Template giftBoxPanelTemplate;
    /// The store's listener, spawned after the menu (flight scenes have no store); empty: no store.
    Ovreline::Core::ActorTemplate<Purchasing::StoreListener> storeListenerTemplate;

    void BeginPlay() override;
    void LateBeginPlay() override;

    /// Opens the first screen and has the map pawn draw the active map.
    void LateInitGame();

    const Engine::Ref<Engine::SceneObject>& GiftBoxPanel() const { return giftBoxPanel; }
    /// The menu's screens spawned from their template, as their own type (the caller names it); empty without.
    template <class T = Ui::MainMenu::MainMenuManager>
    Engine::Ref<T> MainMenuManager() const {
        return mainMenuManager ? mainMenuManager->GetComponent<T>() : Engine::Ref<T>();
    }

protected:
    /// The base game mode's save at the destruction, then the menu's cheats leave the console.
    void OnDestroyed() override;

private:
    Engine::Ref<Engine::SceneObject> giftBoxPanel;
    std::shared_ptr<InMenuCheats> cheats;
    Engine::Ref<Engine::SceneObject> mainMenuManager;
};

} // namespace Source::System
