#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Template.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Data/CityData.h"
#include "Source/Data/MapData.h"
#include "Source/System/IUiGame.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Source::Ui::MainMenu {

/// Offers travel to the active map's hub city, with a flag per country reachable from there, once an
/// international route can be flown from it.
class FlightToHubButton : public Ovreline::Core::Components::ActorComponent {
public:
    Engine::Ref<Engine::LayoutGroup> flagLayoutGroup;
    const Engine::Template* imageTemplate = nullptr; ///< one flag image
    Engine::Ref<Engine::SceneObject> hubButtonObject;
    Engine::Ref<Engine::Label> textButton; ///< its text names the hub as "HubCity"
    Engine::Ref<Engine::Button> button;

    void BeginPlay() override;
    void OnDestroyed() override;

    /// The active map's hub city; null when it has none.
    std::shared_ptr<Data::CityData> HubCity() const;
    /// Shown away from the hub while a target map is open; the flags rebuilt in target order.
    void UpdateDisplay();
    /// The maps of the active map's international routes whose two locks the player holds, first occurrence kept.
    std::vector<Engine::Ref<Data::MapData>> GetTargetMaps() const;
    /// Asks for the flight to the hub: FlightToHubEvent. Nothing is charged.
    void OnClicked();

private:
    System::IUiGame* GameMode() const;

    System::UiGameRef gameMode;
    std::uint64_t clickListener = 0;
};

} // namespace Source::Ui::MainMenu
