#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Label.h"
#include "Source/Data/RouteData.h"
#include "Source/System/IUiGame.h"
#include "Source/Ui/EncouragingPanel.h"

#include <memory>

namespace Source::Ui::MainMenu {

/// The popup announcing the first route whose collection-power lock has newly been met, with its departure (the
/// hub) city; one route per showing, the next one at the next showing.
class InternationalRouteUnlockedPanel : public EncouragingPanel {
public:
    Engine::Ref<Engine::Label> routeDepartureText;

    void LateBeginPlay() override;

    /// The first such route in collection order, or null.
    std::shared_ptr<Data::RouteData> GetCurrentUnlockedRoute() const;
    std::shared_ptr<Data::RouteData> CurrentUnlockedRoute() const { return GetCurrentUnlockedRoute(); }
    /// A route abroad, power-locked above 0, the power held, not announced yet.
    bool CanRouteBeShown(const Data::RouteData& route) const;
    bool CanShow() override;
    /// Names the departure city and marks the route announced.
    void ShowPopup() override;

private:
    System::UiGameRef gameMode;
};

} // namespace Source::Ui::MainMenu
