#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Data/CityData.h"
#include "Source/Ui/ModalWindow.h"

namespace Source::Ui::MainMenu {

/// The confirmation of a flight to the hub city. Its face and the flight come with the hub-travel screens; no root
/// has one yet, so the map screen's request finds none.
class FlightToHubPanel : public ModalWindow {
public:
    using ModalWindow::Setup;
    void Setup(Engine::Ref<Data::CityData> city) { targetCity = std::move(city); }
    const Engine::Ref<Data::CityData>& TargetCity() const { return targetCity; }

private:
    Engine::Ref<Data::CityData> targetCity;
};

} // namespace Source::Ui::MainMenu
