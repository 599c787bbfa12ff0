#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Template.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Source/Data/RouteData.h"
#include "Source/System/IUiGame.h"
#include "Source/Ui/EncouragingPanel.h"

#include <memory>
#include <vector>

namespace Source::Ui::MainMenu {

/// The popup listing the active map's domestic routes that the pilot stars have newly opened, one line each;
/// listing a route marks its unlock announced (saved with the map's routes).
class RouteUnlockedPanel : public EncouragingPanel {
public:
    Engine::Ref<Engine::LayoutGroup> routesLayoutGroup;
    Engine::Ref<Engine::SceneObject> routesParent;
    const Engine::Template* routeTextTemplate = nullptr; ///< one line, with a label

    void BeginPlay() override;

    /// In collection order; a new list on every call.
    std::vector<std::shared_ptr<Data::RouteData>> GetRoutesToBeShown() const;
    std::vector<std::shared_ptr<Data::RouteData>> RoutesToBeShown() const { return GetRoutesToBeShown(); }
    /// Domestic, Discovered, star-locked above 0, the lock met, not announced yet.
    bool CanRouteBeShown(const Data::RouteData& route) const;
    bool CanShow() override;
    /// Replaces the lines of an earlier showing with this one's.
    void ShowPopup() override;

    const std::vector<Engine::Ref<Engine::SceneObject>>& RouteLines() const { return routeLines; }

private:
    System::UiGameRef gameMode;
    std::vector<Engine::Ref<Engine::SceneObject>> routeLines;
};

} // namespace Source::Ui::MainMenu
