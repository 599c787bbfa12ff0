#include "Content/Templates/MapTemplates.h"

#include "Content/Templates/GameModeTemplates.h"
#include "Content/Templates/Ui/QuestScreens.h"
#include "Content/Templates/Ui/SharedModals.h"
#include "Engine/Data/Resources.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/Map/CityView.h"
#include "Source/Map/FlightMapPawn.h"
#include "Source/Map/LocationIndicator.h"
#include "Source/Map/MapMovementComponent.h"
#include "Source/Map/RouteView.h"
#include "Source/Purchasing/StoreListener.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Ui/MainMenu/MapIndicatorManager.h"

#include <memory>

namespace Content::Templates {

namespace {

using Engine::Ref;
using Engine::SceneObject;

// The map is drawn 1,000 world units across; these sizes read well on it at the menu's zoom.
constexpr float LabelSize = 22;

Ref<Engine::SpriteRenderer> Sprite(SceneObject& parent, const char* name, const char* sprite, int order) {
    auto object = SceneObject::Create(name, Ref<SceneObject>(parent));
    auto renderer = object->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(Engine::VectorSpriteRegistry::Shared().Find(sprite));
    renderer->SetSortingLayerName("Default");
    renderer->SetSortingOrder(order);
    return renderer;
}

Engine::Template CityTemplate(const char* name, const char* dot) {
    return Engine::Template(name, [dot](SceneObject& root) {
        auto view = root.AddComponent<Source::Map::CityView>();
        view->cityDot = Sprite(root, "Dot", dot, 5);
        view->panel = Sprite(root, "Panel", "CityLabelPanel", 6);
        view->hubIndicator = Sprite(root, "Hub", "HubMarker", 8);
        auto label = SceneObject::Create("Name", Ref<SceneObject>(root));
        view->nameLabel = label->AddComponent<Engine::TextRenderer>();
        view->nameLabel->size = LabelSize;
        view->nameLabel->face = Engine::FontFace::SansBold;
        view->nameLabel->color = Engine::Color::FromRgb(0x1B2430);
        view->nameLabel->SetSortingOrder(7);
        view->hubScaleRate = 1.2f;
        view->hubIndicatorPositionDiff = 4;
    });
}

std::shared_ptr<Engine::Material> RouteMaterial(const char* name, std::uint32_t rgb) {
    auto material = std::make_shared<Engine::Material>(name);
    material->SetColor(Engine::Color::FromRgb(rgb));
    return material;
}

} // namespace

void RegisterMapTemplates() {
    Engine::TemplateLibrary::Register(CityTemplate("SmallCityView", "CityDotSmall"));
    Engine::TemplateLibrary::Register(CityTemplate("MediumCityView", "CityDotMedium"));
    Engine::TemplateLibrary::Register(CityTemplate("LargeCityView", "CityDotLarge"));

    auto completed = RouteMaterial("RouteCompleted", 0x2EBD59);
    auto travelled = RouteMaterial("RouteTravelled", 0x2E7DF6);
    auto discovered = RouteMaterial("RouteDiscovered", 0xFFFFFF);
    auto selected = RouteMaterial("RouteSelected", 0xF5A623);
    Engine::TemplateLibrary::Register(
        Engine::Template("RouteView", [completed, travelled, discovered, selected](SceneObject& root) {
            auto view = root.AddComponent<Source::Map::RouteView>();
            view->line = root.AddComponent<Engine::LineRenderer>();
            view->line->SetSortingLayerName("Default");
            view->completedMaterial = completed;
            view->traveledMaterial = travelled;
            view->discoveredMaterial = discovered;
            view->selectedMaterial = selected;
            view->lineWidth = 5.5f;
        }));

    Engine::TemplateLibrary::Register(Engine::Template(FlightMapPawnTemplate, [](SceneObject& root) {
        auto pawn = root.AddComponent<Source::Map::FlightMapPawn>();
        // The landscape strip between the header and the route panel shows half of Greece's height, enough for
        // an island city and the ends of its routes; 131 raises the origin to that strip's middle (header and
        // pills 248 from the top, the panel's top 510 from the bottom, in either orientation).
        pawn->worldUnitsPerUiUnit = 1.2f;
        pawn->originRaise = 131;
        auto movement = root.AddComponent<Source::Map::MapMovementComponent>();
        movement->spriteBoundsExtension = 100;
        // A drag's input is in screen fractions and glides out over about a third of a second: this speed moves
        // the map about as far as the finger went on a map 1,000 units across.
        movement->movementSpeed = 6000;
        movement->inertia = 3;
        movement->ignoreMovementInput = true; // until the map is drawn
        auto parent = SceneObject::Create("Map", Ref<SceneObject>(root));
        pawn->mapParent = parent;
        movement->mapParent = parent;
        auto country = SceneObject::Create("Country", Ref<SceneObject>(root));
        pawn->mapSprite = country->AddComponent<Engine::SpriteRenderer>();
        pawn->mapSprite->SetSortingOrder(0);
        movement->mapSprite = pawn->mapSprite;
        auto indicatorObject = SceneObject::Create("LocationIndicator", parent);
        auto arrow = indicatorObject->AddComponent<Engine::SpriteRenderer>();
        arrow->SetSprite(Engine::VectorSpriteRegistry::Shared().Find("LocationArrow"));
        arrow->SetSortingOrder(9);
        pawn->locationIndicator = indicatorObject->AddComponent<Source::Map::LocationIndicator>();
        // Over the city where the daily gift waits, above the city's own marks.
        auto markers = root.AddComponent<Source::Ui::MainMenu::MapIndicatorManager>();
        auto gift = Sprite(*parent, "DailyRewardIndicator", "GiftMarker", 10);
        markers->dailyRewardIndicator.indicatorObject = Ref<SceneObject>(gift->GetSceneObject());
        gift->GetSceneObject().SetActive(false);
        auto name = SceneObject::Create("CountryName", parent);
        pawn->mapNameLabel = name->AddComponent<Engine::TextRenderer>();
        pawn->mapNameLabel->size = 34;
        pawn->mapNameLabel->face = Engine::FontFace::SansBold;
        // Hung below the map's upper-left corner, where it is placed, past the open sea above the land: in the
        // sea left of Thessaloniki, clear of the menu's header when the north is in view.
        pawn->mapNameLabel->pivot = {0, 9};
        pawn->mapNameLabel->SetSortingOrder(9);
        auto find = [](const char* n) { return *Engine::TemplateLibrary::Find(n); };
        pawn->smallCityTemplate = Ovreline::Core::ActorTemplate<Source::Map::CityView>(find("SmallCityView"));
        pawn->mediumCityTemplate = Ovreline::Core::ActorTemplate<Source::Map::CityView>(find("MediumCityView"));
        pawn->largeCityTemplate = Ovreline::Core::ActorTemplate<Source::Map::CityView>(find("LargeCityView"));
        pawn->routeViewTemplate = Ovreline::Core::ActorTemplate<Source::Map::RouteView>(find("RouteView"));
    }));

    Engine::TemplateLibrary::Register(Engine::Template(MainMenuGameModeTemplate, [](SceneObject& root) {
        auto mode = root.AddComponent<Source::System::MainMenuGameMode>();
        SetServiceTemplates(*mode);
        mode->flyerManager = Ovreline::Core::ActorTemplate<Source::Ui::Flyers::FlyerManager>(
            *Engine::TemplateLibrary::Find(FlyerManagerTemplate));
        mode->aircraftData = Engine::Resources::Load<Source::Data::AircraftLibrary>("AircraftLibrary");
        mode->mapManager = Engine::Resources::Load<Source::Data::MapManager>("MapManager");
        mode->defaultPlayerPawnType = Ovreline::Core::ActorTemplate<Ovreline::Gameplay::Pawn>(
            *Engine::TemplateLibrary::Find(FlightMapPawnTemplate));
        if (const auto* menu = Engine::TemplateLibrary::Find("MainMenuManager")) {
            mode->mainMenuManagerTemplate = Ovreline::Core::ActorTemplate<Source::Ui::MainMenu::MainMenuManager>(*menu);
        }
        if (const auto* gift = Engine::TemplateLibrary::Find(Ui::GiftBoxPanelTemplate)) {
            mode->giftBoxPanelTemplate = *gift;
        }
        Ui::AddSaveLoadErrorPanel(root);
        mode->storeListenerTemplate = Ovreline::Core::ActorTemplate<Source::Purchasing::StoreListener>(
            Engine::Template("StoreListener", [](SceneObject& listener) {
                listener.AddComponent<Source::Purchasing::StoreListener>()->productDatabase =
                    Engine::Resources::Load<Source::Purchasing::ProductDatabase>("ProductDatabase");
            }));
    }));
}

} // namespace Content::Templates
