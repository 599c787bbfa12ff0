#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Tools/Events/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Source::Data {
class CityData;
}
namespace Source::Purchasing {
class IReward;
}

namespace Source::Ui::MainMenu {

class AirlineIconWidget;
class AirlineIconColorWidget;

/// The airline was renamed; the name is stored already.
class AirlineRenamedEvent : public Ovreline::Tools::Events::Event<AirlineRenamedEvent> {
public:
    explicit AirlineRenamedEvent(std::string name) : newAirlineName(std::move(name)) {}
    const std::string& NewAirlineName() const { return newAirlineName; }

private:
    std::string newAirlineName;
};

/// An icon tile of the icon picker stored its icon.
class AirlineIconSelectedEvent : public Ovreline::Tools::Events::Event<AirlineIconSelectedEvent> {
public:
    explicit AirlineIconSelectedEvent(Engine::Ref<AirlineIconWidget> widget) : iconWidget(std::move(widget)) {}
    const Engine::Ref<AirlineIconWidget>& IconWidget() const { return iconWidget; }

private:
    Engine::Ref<AirlineIconWidget> iconWidget;
};

/// A colour tile of the icon picker stored its colour.
class AirlineIconColorSelectedEvent : public Ovreline::Tools::Events::Event<AirlineIconColorSelectedEvent> {
public:
    explicit AirlineIconColorSelectedEvent(Engine::Ref<AirlineIconColorWidget> widget)
        : colorWidget(std::move(widget)) {}
    const Engine::Ref<AirlineIconColorWidget>& ColorWidget() const { return colorWidget; }

private:
    Engine::Ref<AirlineIconColorWidget> colorWidget;
};

/// The map screen's hub-flight button asks to travel to a hub city.
class FlightToHubEvent : public Ovreline::Tools::Events::Event<FlightToHubEvent> {
public:
    explicit FlightToHubEvent(Engine::Ref<Data::CityData> city) : targetCity(std::move(city)) {}
    const Engine::Ref<Data::CityData>& TargetCity() const { return targetCity; }

private:
    Engine::Ref<Data::CityData> targetCity;
};

/// A rewarding panel (or the daily gift) closed over what it showed.
class RewardingCompletedEvent : public Ovreline::Tools::Events::Event<RewardingCompletedEvent> {
public:
    explicit RewardingCompletedEvent(std::vector<std::shared_ptr<Purchasing::IReward>> shown)
        : rewards(std::move(shown)) {}
    const std::vector<std::shared_ptr<Purchasing::IReward>>& Rewards() const { return rewards; }

private:
    std::vector<std::shared_ptr<Purchasing::IReward>> rewards;
};

/// The aircraft selection finished entering.
class AircraftSelectionEnteredEvent : public Ovreline::Tools::Events::Event<AircraftSelectionEnteredEvent> {};

/// An aircraft tile unlocked its aircraft with parts.
class AircraftUnlockedEvent : public Ovreline::Tools::Events::Event<AircraftUnlockedEvent> {};

/// The crate opening showed its summary.
class GachaCrateOpenedEvent : public Ovreline::Tools::Events::Event<GachaCrateOpenedEvent> {};

} // namespace Source::Ui::MainMenu
