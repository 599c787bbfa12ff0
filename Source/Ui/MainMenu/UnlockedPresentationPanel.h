/*
 * Declares a popup that keeps one aircraft and copies its details into the widgets when shown.
 */
#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Source/Data/AircraftData.h"
#include "Source/Ui/EncouragingPanel.h"

namespace Source::Ui::MainMenu {

/// The popup that presents an aircraft just unlocked from its parts.
class UnlockedPresentationPanel : public EncouragingPanel {
public:
    Engine::Ref<Engine::Image> aircraftImage;
    Engine::Ref<Engine::Label> aircraftName, collectionPowerText;

    void Show() override;
    // Call this before Show, which is the only place that reads the aircraft into the widgets; a
    // later call does not redraw them.
    void SetAircraftData(const Engine::Ref<Data::AircraftData>& data) { aircraftData = data; }
    const Engine::Ref<Data::AircraftData>& AircraftData() const { return aircraftData; }

private:
    Engine::Ref<Data::AircraftData> aircraftData;
};

} // namespace Source::Ui::MainMenu
