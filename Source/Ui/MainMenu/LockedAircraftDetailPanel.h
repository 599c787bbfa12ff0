#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Source/AdsEvents.h"
#include "Source/Purchasing/ProductGroup.h"
#include "Source/Ui/MainMenu/AircraftDetailPanel.h"

#include <cstdint>
#include <memory>

namespace Source::Season {
class ISeasonPassSubsystem;
}

namespace Source::Ui::MainMenu {

/// An aircraft not owned yet: a test flight for a rewarded ad (once per ticket interval) and the way to the shop
/// group where it, its season pass or its parts are sold. Holds one subscription to the test-flight reward, only
/// while it is shown.
class LockedAircraftDetailPanel : public AircraftDetailPanel {
public:
    Engine::Ref<Engine::Button> iapButton, testFlightAdButton;
    Engine::Ref<Engine::Image> adIconImage;
    Engine::Ref<Engine::Label> remainingTime;
    Engine::Ref<Engine::SceneObject> unclaimedInSeasonObject, unavailableObject;
    Engine::Ref<Engine::Label> textCollectionPower;

    void LateBeginPlay() override;
    void SetupPanelDisplay(const Engine::Ref<Data::AircraftData>& data) override;
    void UpdateLabels() override;
    void CheckForFlightAvailability();
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;
    void Show() override;
    void Hide() override;

    void OnAdButtonClick();
    /// Stamps the test flight, selects this panel's aircraft and loads the test flight.
    void OnTestFlightTicketAdTriggered(const TestFlightTicketForAdEvent& event);
    void IapButtonClicked();
    /// The shop group that sells this aircraft, its season pass or its parts.
    Purchasing::ProductGroup ShopGroup() const;

protected:
    void OnDestroyed() override;

private:
    void Subscribe(bool on);

    std::shared_ptr<Season::ISeasonPassSubsystem> seasonPassSubsystem;
    std::uint64_t adListener = 0, iapListener = 0;
    bool subscribed = false;
};

} // namespace Source::Ui::MainMenu
