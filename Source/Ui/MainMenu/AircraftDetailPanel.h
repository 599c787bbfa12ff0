#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Source/Data/AircraftData.h"
#include "Source/System/IUiGame.h"
#include "Source/Ui/ModalWindow.h"

#include <cstdint>
#include <string>

namespace Source::Ui::MainMenu {

class MainMenuManager;

/// The common part of the aircraft modals: picture, name, rarity and the stats block.
class AircraftDetailPanel : public ModalWindow {
public:
    Engine::Ref<Engine::Image> aircraftSprite;
    Engine::Ref<Engine::Label> aircraftNameText, rarityText, mechanicsText, comfortText, fuelText, cashBonusText,
        maxAltitudeText, maxSpeedText;
    Engine::Ref<Engine::Button> closeButton, statsInfoButton;
    Engine::Ref<Engine::SceneObject> statsInfoPanel;
    Engine::Ref<Engine::Button> closeStatInfoPanelButton;

    void LateBeginPlay() override;

    /// Shows `data`; the hangar calls it before every showing.
    virtual void SetupPanelDisplay(const Engine::Ref<Data::AircraftData>& data);
    virtual void UpdateLabels();
    /// The click, then the top modal closes.
    virtual void OnCloseButtonClick();
    void OnOpenStatPanelButtonClick();
    void OnCloseStatPanelButtonClick();
    void SetStatsPanelActive(bool active);

    const Engine::Ref<Data::AircraftData>& AircraftData() const { return aircraftData; }

    /// The stats texts, also for the upgrade popup's columns.
    static std::string PercentText(float value);
    static std::string GallonsText(float litres);
    /// Sets the text of a label the template may have left out.
    static void SetText(const Engine::Ref<Engine::Label>& label, const std::string& text);

protected:
    void OnDestroyed() override;
    System::IUiGame* GameMode();
    /// The main-menu root this modal is listed in; empty under another root.
    Engine::Ref<MainMenuManager> Root() const;

    System::UiGameRef gameMode;
    Engine::Ref<Data::AircraftData> aircraftData;

private:
    std::uint64_t closeListener = 0, infoListener = 0, closeInfoListener = 0;
};

} // namespace Source::Ui::MainMenu
