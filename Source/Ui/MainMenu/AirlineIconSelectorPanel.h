#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Template.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/GridLayoutGroup.h"
#include "Source/Data/AirlineIconsData.h"
#include "Source/System/IUiGame.h"
#include "Source/Ui/MainMenu/AirlineIconWidget.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"
#include "Source/Ui/ModalWindow.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Source::Ui::MainMenu {

/// The icon picker over the profile: a grid of icon tiles previewed in the airline colour and a grid of colour
/// tiles; a tap stores the choice at once. The tiles are spawned once per scene.
class AirlineIconSelectorPanel : public ModalWindow {
public:
    std::shared_ptr<Data::AirlineIconsData> iconsData;
    const Engine::Template* iconWidgetTemplate = nullptr;
    const Engine::Template* iconColorWidgetTemplate = nullptr;
    Engine::Ref<Engine::GridLayoutGroup> iconGrid, colorGrid;
    Engine::Ref<Engine::Button> closeButton;

    const std::vector<Engine::Ref<AirlineIconWidget>>& IconWidgets() const { return iconWidgets; }
    const std::vector<Engine::Ref<AirlineIconColorWidget>>& ColorWidgets() const { return colorWidgets; }
    const Engine::Ref<AirlineIconWidget>& CurrentIconSelection() const { return currentIconSelection; }
    const Engine::Ref<AirlineIconColorWidget>& CurrentColorSelection() const { return currentColorSelection; }

    void LateBeginPlay() override;
    void ClosePanel();

protected:
    void OnDestroyed() override;

private:
    void OnIconSelected(const AirlineIconSelectedEvent& event);
    void OnIconColorSelected(const AirlineIconColorSelectedEvent& event);
    void TintIcons(Engine::Color color);

    System::UiGameRef gameMode;
    std::vector<Engine::Ref<AirlineIconWidget>> iconWidgets;
    std::vector<Engine::Ref<AirlineIconColorWidget>> colorWidgets;
    Engine::Ref<AirlineIconWidget> currentIconSelection;
    Engine::Ref<AirlineIconColorWidget> currentColorSelection;
    std::uint64_t closeListener = 0;
    bool subscribed = false;
};

} // namespace Source::Ui::MainMenu
