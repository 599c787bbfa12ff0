#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Source/AdsEvents.h"
#include "Source/Crates/CrateConfiguration.h"
#include "Source/System/ICrateShopModals.h"
#include "Source/System/IUiGame.h"
#include "Source/Ui/CurrencyButton.h"
#include "Source/Ui/ModalWindow.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Source::Ui::MainMenu {
class MainMenuManager;
}

namespace Source::Ui::Shop {

/// One crate sold over any menu screen, for its price or for a series of watched crate ads. Only the ads this
/// modal asked for while it shows fill its bar; a second after the last one the crate opens, even when the modal
/// was closed in that second.
class CrateShopUi : public ModalWindow, public System::ICrateShopModal {
public:
    static constexpr double InsufficientCashSeconds = 1.5;
    static constexpr double RewardCrateDelaySeconds = 1.0;

    std::shared_ptr<Source::Crates::CrateConfiguration> crateConfig;
    Engine::Ref<CurrencyButton> currencyButton;
    Engine::Ref<Engine::Label> inSufficientCashText;
    /// At least 1.
    std::int32_t adsRequiredToGetCrate = 3;
    /// Its parent object is the bar's frame.
    Engine::Ref<Engine::Image> adsProgressFillerImage;
    std::string inSufficientCashMessage;
    Engine::Ref<Engine::Button> buyCrateButton;
    Engine::Ref<Engine::Button> crateForAdButton;
    Engine::Ref<Engine::Button> closeButton;

    void BeginPlay() override;
    void Setup() override;
    /// The configuration's price on the currency button; the short-of-cash text hidden. Ads earned for a crate
    /// that could not open then open it now.
    void Show() override;
    /// Stops a pending hide of the short-of-cash text; a pending crate still opens.
    void Hide() override;
    void Open() override;

    /// The price in the configuration's currency; nothing is taken when no crate modal can open it here.
    void OnBuyCrateClick();
    void OnCrateForAdClick();
    void OnCrateForAdsRewardGranted(const RewardCrateForAdEvent& hook);
    /// The bar back to empty, then the crate opened; with nowhere to open it the ads stay earned.
    void RewardCrate();
    void ShowCrateAnimationModal();
    void ShowInsufficientCashMessage();
    void HideInsufficientCashMessage();
    void ResetSeenAdsProgress();
    void UpdateSeenAdsProgress();
    void SetCrateForAdsSlider(bool isActive);
    void OnCloseButtonClick();

    float NumberOfAdsSeen() const { return numberOfAdsSeen; }

protected:
    void OnDestroyed() override;

private:
    void AddListeners();
    void RemoveListeners();
    /// The crate can be drawn and the screen shown now has a crate modal to open it in.
    bool CanOpenCrate() const;
    Engine::Ref<MainMenu::MainMenuManager> MenuRoot() const;
    void ScheduleRewardCrate();

    System::UiGameRef game;
    float numberOfAdsSeen = 0;
    /// This modal asked for the crate ad now answering.
    bool adAsked = false;
    /// A RewardCrate call waits.
    bool rewardPending = false;
    bool subscribed = false;
    std::uint64_t buyListener = 0, adListener = 0, closeListener = 0;
    Engine::RoutineHandle hideMessageCall;
    Engine::RoutineHandle rewardCrateCall;
};

} // namespace Source::Ui::Shop
