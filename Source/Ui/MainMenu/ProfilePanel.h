#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Source/AdsEvents.h"
#include "Source/Data/AirlineIconsData.h"
#include "Source/System/IUiGame.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"
#include "Source/Ui/ModalWindow.h"

#include <memory>
#include <string>

namespace Source::Ui::MainMenu {

/// The airline's profile: name, icon and statistics, current at every opening, with the rename and the icon picker.
class ProfilePanel : public ModalWindow {
public:
    std::shared_ptr<Data::AirlineIconsData> icons;
    Engine::Ref<Engine::Label> airLineNameText, totalMilesFlownText, totalStars, successfulFlightsText,
        successfulWaterLandsText, dailyTasksText;
    Engine::Ref<Engine::Image> iconImage;

    /// The nearest whole number of miles (halves away from zero), empty below 0.5.
    static std::string MilesText(float miles);

    void LateBeginPlay() override;
    void Show() override;

    void Close();
    void ChangeAirlineName();
    void OpenAirlineIconSelector();

protected:
    void OnDestroyed() override;

private:
    void FillDisplay();
    void OnChangeAirlineNameAd(const ChangeAirlineNameAdEvent& event);
    void OnIconSelected(const AirlineIconSelectedEvent& event);
    void OnIconColorSelected(const AirlineIconColorSelectedEvent& event);

    System::UiGameRef gameMode;
    bool subscribed = false;
};

} // namespace Source::Ui::MainMenu
