/*
 * Opens the crate shop or its suggestion from the main menu's cheats. Both cheats look their modal
 * up by interface among the components under the menu's root, so the concrete modal classes stay
 * unknown here.
 */
#include "Engine/Core/Log.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/System/ICrateShopModals.h"
#include "Source/System/InMenuCheats.h"
#include "Source/System/MainMenuGameMode.h"

namespace Source::System {

namespace {

/// The modal of the menu's root that answers I, shown or not; null (with a warning) without one.
template <class I>
I* MenuModal(const Engine::Ref<MainMenuGameMode>& gameMode, const char* what) {
    // A null game mode and a menu that was not spawned both end as an empty root and share the
    // warning below.
    const auto root = gameMode ? gameMode->MainMenuManager<Engine::Component>() : Engine::Ref<Engine::Component>();
    if (root) {
        for (const auto& component : root->GetSceneObject().GetComponentsInChildren<Engine::Component>(true)) {
            if (auto* modal = dynamic_cast<I*>(component.TryGet())) {
                return modal;
            }
        }
    }
    Engine::Log::Warning(std::string("the menu has no ") + what + "; the cheat does nothing");
    return nullptr;
}

} // namespace

void InMenuCheats::OpenCrateShop() {
    if (auto* shop = MenuModal<ICrateShopModal>(gameMode, "crate shop")) {
        shop->Open();
    }
}

void InMenuCheats::OpenCrateShopSuggestion() {
    auto* suggestion = MenuModal<ICrateShopSuggestionModal>(gameMode, "crate-shop suggestion");
    // A modal was found only if gameMode is set, so it needs no null check of its own here.
    if (suggestion && gameMode->AircraftData()) {
        suggestion->OpenFor(gameMode->AircraftData()->SelectedAircraftData());
    }
}

} // namespace Source::System
