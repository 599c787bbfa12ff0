/*
 * Announces domestic routes that the pilot stars have opened. CanShow and ShowPopup each build the
 * list afresh through GetRoutesToBeShown, which filters with CanRouteBeShown, so nothing is cached
 * between the two calls. ShowPopup marks what it lists, which keeps those routes out of later
 * lists. BeginPlay has to run first, because without a game mode the list is empty.
 */
#include "Source/Ui/MainMenu/RouteUnlockedPanel.h"

#include "Engine/Ui/Label.h"
#include "Ovreline/Core/World.h"
#include "Source/Data/MapManager.h"
#include "Source/Data/RouteCollection.h"

namespace Source::Ui::MainMenu {

namespace {

std::string NameOf(const std::shared_ptr<Data::CityData>& city) {
    return city ? city->CityName() : std::string();
}

} // namespace

void RouteUnlockedPanel::BeginPlay() {
    EncouragingPanel::BeginPlay();
    if (auto world = GetWorld()) {
        gameMode = System::UiGameRef(world->GetGameMode());
    }
}

std::vector<std::shared_ptr<Data::RouteData>> RouteUnlockedPanel::GetRoutesToBeShown() const {
    std::vector<std::shared_ptr<Data::RouteData>> routes;
    auto* mode = gameMode.TryGet();
    // Checked from the outside in, as each link is reached through the one before. A gap gives an
    // empty list, which makes CanShow false.
    if (mode == nullptr || !mode->MapManager() || !mode->MapManager()->ActiveMap() ||
        !mode->MapManager()->ActiveMap()->RouteCollection()) {
        return routes;
    }
    for (const auto& route : mode->MapManager()->ActiveMap()->RouteCollection()->AllRoutes()) {
        if (route && CanRouteBeShown(*route)) {
            routes.push_back(route);
        }
    }
    return routes;
}

// A star lock of 20 passes from a rating of 20 upwards, while a lock of 0 is refused because no
// stars were needed to open that route.
bool RouteUnlockedPanel::CanRouteBeShown(const Data::RouteData& route) const {
    auto* mode = gameMode.TryGet();
    // A route abroad has its own popup, after the aircraft queues.
    return mode != nullptr && !route.IsInternationalRoute() && route.Status(*mode) == Data::RouteStatus::Discovered &&
           route.StarLock() > 0 && mode->PilotStarsRating() >= route.StarLock() && !route.UnlockShown();
}

bool RouteUnlockedPanel::CanShow() {
    return !GetRoutesToBeShown().empty();
}

void RouteUnlockedPanel::ShowPopup() {
    EncouragingPanel::ShowPopup();
    // Lines left from an earlier showing would announce those routes again as new.
    for (auto& line : routeLines) {
        if (line) {
            // Destroy takes effect at the frame's end, so the old line is hidden now to keep it
            // from showing beside the new ones.
            line->SetActive(false);
            Engine::Destroy(*line);
        }
    }
    routeLines.clear();
    const auto lineParent =
        routesLayoutGroup ? Engine::Ref<Engine::SceneObject>(routesLayoutGroup->GetSceneObject()) : routesParent;
    // The loop runs over its own list, so setting the mark below does not disturb it.
    for (const auto& route : GetRoutesToBeShown()) {
        if (routeTextTemplate != nullptr && routesParent) {
            auto line = Engine::Instantiate(*routeTextTemplate, routesParent);
            if (auto label = line->GetComponentInChildren<Engine::Label>(true)) {
                label->SetText(NameOf(route->DefaultDepartureCity()) + " - " + NameOf(route->DefaultArrivalCity()));
            }
            // The line is created under routesParent and moved only when the layout group is a
            // different object.
            if (lineParent && lineParent != routesParent) {
                line->SetParent(lineParent, false);
            }
            line->SetActive(true);
            routeLines.push_back(line);
        }
        // CanRouteBeShown refuses a route once its unlock has been shown, so this ends its
        // announcements.
        route->SaveStatus()->unlockShown = true;
    }
}

} // namespace Source::Ui::MainMenu
