#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/System/IUiGame.h"

namespace Source::Ui::MainMenu {

/// The header's bar of the map screen: the active country and city and the map's stars.
class ActiveMapDetailsUi : public Ovreline::Core::Components::ActorComponent {
public:
    Engine::Ref<Engine::Label> activeCountryName, activeCityName, mapAcquiredStars, mapTotalStars;

    /// Shows or hides the bar and refreshes it either way.
    void SetFrameActive(bool isActive);

private:
    System::UiGameRef gameMode;
};

} // namespace Source::Ui::MainMenu
