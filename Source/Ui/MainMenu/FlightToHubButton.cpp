/*
 * Shows a button for flying to the active map's hub city, with a flag for each country reachable
 * from there, and raises an event when it is tapped. UpdateDisplay does the drawing: it gathers
 * the target maps from the international routes, decides on visibility, fills the city name into
 * the label and rebuilds the flags. It has to be called again after the active city or the routes
 * change, since nothing here listens for that. The click handler looks the hub up afresh and
 * leaves opening the confirmation to the event's listener.
 */
#include "Source/Ui/MainMenu/FlightToHubButton.h"

#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Ui/Image.h"
#include "Ovreline/Core/World.h"
#include "Source/Data/InternationalRouteData.h"
#include "Source/Data/MapManager.h"
#include "Source/Data/RouteCollection.h"
#include "Source/System/IUiGame.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"

#include <algorithm>
#include <string>

namespace Source::Ui::MainMenu {

namespace {
constexpr std::string_view HubPlaceholder = "HubCity";
}

// The fallback lookup serves calls made before BeginPlay has cached the game mode. Its result is
// not stored, as the method is const.
System::IUiGame* FlightToHubButton::GameMode() const {
    return gameMode ? gameMode.TryGet() : System::UiGameRef(GetGameMode<Ovreline::Core::Actor>()).TryGet();
}

void FlightToHubButton::BeginPlay() {
    ActorComponent::BeginPlay();
    gameMode = System::UiGameRef(GetGameMode<Ovreline::Core::Actor>());
    clickListener = ListenToClicks(button, [self = Engine::Ref<FlightToHubButton>(*this)] {
        if (self) {
            self->OnClicked();
        }
    });
}

void FlightToHubButton::OnDestroyed() {
    ActorComponent::OnDestroyed();
    UnlistenClicks(button, clickListener);
}

std::shared_ptr<Data::CityData> FlightToHubButton::HubCity() const {
    auto* mode = GameMode();
    if (!mode || !mode->MapManager() || !mode->MapManager()->ActiveMap()) {
        return nullptr;
    }
    return mode->MapManager()->ActiveMap()->GetHubCity();
}

std::vector<Engine::Ref<Data::MapData>> FlightToHubButton::GetTargetMaps() const {
    std::vector<Engine::Ref<Data::MapData>> targets;
    auto* mode = GameMode();
    if (!mode || !mode->MapManager() || !mode->MapManager()->ActiveMap() ||
        !mode->MapManager()->ActiveMap()->RouteCollection()) {
        // Callers get an empty list, not an error, and so treat a missing map or route collection
        // like a map without targets.
        return targets;
    }
    for (const auto& route : mode->MapManager()->ActiveMap()->RouteCollection()->GetAllInternationalRoutes()) {
        // Flyable means both locks held: an unseen route counts as undiscovered exactly while they are, so its
        // status alone would offer the hub for a star-locked route and hide it once the route opens.
        const auto* international = dynamic_cast<const Data::InternationalRouteData*>(route.get());
        if (international == nullptr || !route->IsLocked(*mode) || !international->TargetMap()) {
            continue;
        }
        // Several routes may lead to the same map; it is kept once, in the order of its first
        // route, so each country gets a single flag.
        if (std::find(targets.begin(), targets.end(), international->TargetMap()) == targets.end()) {
            targets.push_back(international->TargetMap());
        }
    }
    return targets;
}

void FlightToHubButton::UpdateDisplay() {
    auto* mode = GameMode();
    const auto hub = HubCity();
    // Without a hub only the button is hidden; its label and flags stay as they were, since they
    // are out of sight.
    if (!hub || !mode || !mode->MapManager()) {
        if (hubButtonObject) {
            hubButtonObject->SetActive(false);
        }
        return;
    }
    const auto targets = GetTargetMaps();
    const auto& active = mode->MapManager()->ActiveCity();
    // Cities are compared by id, not by object. With no active city the player counts as being
    // away from the hub.
    const bool atHub = active && active->CityId() == hub->CityId();
    if (hubButtonObject) {
        // Both conditions are needed: a hub without targets leads nowhere further, and a player
        // already there has no flight to make.
        hubButtonObject->SetActive(!targets.empty() && !atHub);
    }
    if (textButton) {
        std::string text = textButton->GetText();
        const std::string name = hub->CityName();
        // The search resumes behind the inserted name, so a name that itself contains the
        // placeholder cannot loop forever. In "Fly to HubCity" the match is at 7; with "Athens"
        // put in, the next search starts at 13.
        for (auto at = text.find(HubPlaceholder); at != std::string::npos;
             at = text.find(HubPlaceholder, at + name.size())) {
            text.replace(at, HubPlaceholder.size(), name);
        }
        textButton->SetText(text);
    }
    if (!flagLayoutGroup) {
        return;
    }
    Engine::SceneObject& flags = flagLayoutGroup->GetSceneObject();
    // Walking by index relies on destroyed children staying in the list for now; if they left at
    // once, every other flag would be skipped.
    for (std::size_t i = 0; i < flags.GetChildCount(); ++i) {
        auto old = flags.GetChild(i);
        // Hidden now so a refresh in the same frame never shows both.
        old->SetActive(false);
        Engine::Destroy(*old);
    }
    // Tested after the clearing, so a missing template leaves no flags instead of outdated ones.
    if (!imageTemplate) {
        return;
    }
    for (const auto& map : targets) {
        auto flag = Engine::Instantiate(*imageTemplate, Engine::Ref<Engine::SceneObject>(flags));
        if (auto image = flag->GetComponent<Engine::Image>()) {
            image->SetSprite(Engine::VectorSpriteRegistry::Shared().Find(map->FlagSprite()));
        }
    }
}

// With no hub the event still goes out, carrying an empty city handle, so listeners must be ready
// for one.
void FlightToHubButton::OnClicked() {
    const auto hub = HubCity();
    FlightToHubEvent(hub ? Engine::Ref<Data::CityData>(*hub) : Engine::Ref<Data::CityData>()).Call();
}

} // namespace Source::Ui::MainMenu
