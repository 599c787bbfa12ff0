/*
 * Finds an international route whose power lock the player now meets and announces it once.
 * CanShow and ShowPopup share the same search, so what the first promises is the route the second
 * names, as long as nothing changes in between.
 */
#include "Source/Ui/MainMenu/InternationalRouteUnlockedPanel.h"

#include "Ovreline/Core/World.h"
#include "Source/Data/MapManager.h"
#include "Source/Data/RouteCollection.h"
#include "Source/Tools/CurrencyType.h"

namespace Source::Ui::MainMenu {

void InternationalRouteUnlockedPanel::LateBeginPlay() {
    EncouragingPanel::LateBeginPlay();
    if (auto world = GetWorld()) {
        gameMode = System::UiGameRef(world->GetGameMode());
    }
}

std::shared_ptr<Data::RouteData> InternationalRouteUnlockedPanel::GetCurrentUnlockedRoute() const {
    auto* mode = gameMode.TryGet();
    // Each link from the game mode to the route collection may be missing; the answer is then no
    // route, and CanShow is false.
    if (mode == nullptr || !mode->MapManager() || !mode->MapManager()->ActiveMap() ||
        !mode->MapManager()->ActiveMap()->RouteCollection()) {
        return nullptr;
    }
    for (const auto& route : mode->MapManager()->ActiveMap()->RouteCollection()->AllRoutes()) {
        if (route && CanRouteBeShown(*route)) {
            return route;
        }
    }
    return nullptr;
}

bool InternationalRouteUnlockedPanel::CanRouteBeShown(const Data::RouteData& route) const {
    auto* mode = gameMode.TryGet();
    // Domestic routes carry power locks too; announcing one would name its city as the way abroad.
    return mode != nullptr && route.IsInternationalRoute() && route.CpLock() > 0 &&
           mode->HasResource(route.CpLock(), Tools::CurrencyType::CollectionPower) && !route.UnlockShown();
}

bool InternationalRouteUnlockedPanel::CanShow() {
    // This only looks and marks nothing, so it can be asked repeatedly without using up an
    // announcement.
    return GetCurrentUnlockedRoute() != nullptr;
}

void InternationalRouteUnlockedPanel::ShowPopup() {
    EncouragingPanel::ShowPopup();
    const auto route = GetCurrentUnlockedRoute();
    if (!route) {
        return;
    }
    if (routeDepartureText) {
        const auto departure = route->DefaultDepartureCity();
        routeDepartureText->SetText(departure ? departure->CityName() : std::string());
    }
    // The mark comes after the search and the label: once set, the route no longer passes
    // CanRouteBeShown, and the next showing finds the following one.
    route->SaveStatus()->unlockShown = true;
}

} // namespace Source::Ui::MainMenu
