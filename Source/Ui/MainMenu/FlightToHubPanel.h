#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Data/CityData.h"
#include "Source/System/IUiGame.h"
#include "Source/Ui/MainMenu/YesNoPanel.h"
#include "Source/Ui/ModalWindow.h"

#include <cstdint>

namespace Source::Ui::MainMenu {

/// The confirmation of a flight to the hub city. Yes costs nothing: the hub becomes the active city and the menu
/// reloads there (the leaving game mode writes the save).
class FlightToHubPanel : public ModalWindow {
public:
    Engine::Ref<YesNoPanel> yesNoPanel;

    void LateBeginPlay() override;
    using ModalWindow::Setup;
    /// Asks about this city.
    void Setup(Engine::Ref<Data::CityData> targetCity);
    const Engine::Ref<Data::CityData>& TargetCity() const { return cityData; }

    void OnYesClicked();
    void OnNoClicked();
    /// The click, then the top modal closes.
    void CloseModal();

protected:
    void OnDestroyed() override;

private:
    System::UiGameRef gameMode;
    Engine::Ref<Data::CityData> cityData;
    std::uint64_t yesListener = 0;
    std::uint64_t noListener = 0;
};

} // namespace Source::Ui::MainMenu
