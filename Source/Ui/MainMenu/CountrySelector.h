#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Template.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/RectTransform.h"
#include "Source/Data/MapData.h"
#include "Source/System/IUiGame.h"
#include "Source/Ui/MainMenu/CountryButton.h"
#include "Source/Ui/ModalWindow.h"

#include <cstdint>
#include <vector>

namespace Source::Ui::MainMenu {

/// The modal listing the country maps the save has unlocked, built once when the root registers it (the list
/// cannot change within a scene). Its map-screen button shows only once a second country is open.
class CountrySelector : public ModalWindow {
public:
    const Engine::Template* countryButtonTemplate = nullptr;
    Engine::Ref<Engine::Button> mapSelectorButton;
    Engine::Ref<Engine::RectTransform> countryListTransform;
    Engine::Ref<Engine::Button> closeButton;

    void BeginPlay() override;
    /// Rebuilds the buttons: the first country, then the second and the third when unlocked, in that order.
    void OnModalRegistered(std::shared_ptr<ModalWindowManager> mwm, Engine::Ref<UiState> owningUiState) override;
    /// A button for the map; a map that is not there is skipped with a warning.
    void SetupMap(const Engine::Ref<Data::MapData>& mapData, const System::UiGameRef& gameMode);
    void OpenSelector();
    void CloseSelector();

    const std::vector<Engine::Ref<CountryButton>>& ButtonInstances() const { return buttonInstances; }

protected:
    void OnDestroyed() override;

private:
    std::vector<Engine::Ref<CountryButton>> buttonInstances;
    std::uint64_t openListener = 0;
    std::uint64_t closeListener = 0;
};

} // namespace Source::Ui::MainMenu
