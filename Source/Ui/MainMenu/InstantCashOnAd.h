#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/AdsEvents.h"
#include "Source/Purchasing/VornProduct.h"
#include "Source/System/IUiGame.h"

#include <cstdint>
#include <memory>

namespace Source::Ui::MainMenu {

/// Cash for a watched ad, once a day: the button comes on an even day of the flight calendar and stays, across
/// odd days too, until its ad is watched; then it is gone for the rest of that day.
class InstantCashOnAd : public Ovreline::Core::Components::ActorComponent {
public:
    std::shared_ptr<Purchasing::VornProduct> cashProduct;
    Engine::Ref<Engine::SceneObject> adIcon;
    Engine::Ref<Engine::Button> button;

    void BeginPlay() override;
    void OnDestroyed() override;

    /// The ad mark, unless the no-ads offer is owned.
    void UpdateAdIconStatus();
    void UpdateInstantAdButtonStatus();
    /// Stores that the button is available when it first comes.
    bool IsInstantAdButtonDisplayable() const;
    void OnClick();
    /// Marks today's ad watched, then grants the cash over the map screen (a failed grant is logged).
    void OnInstantCashOnAdEventTriggered(const InstantCashRewardOnAdEvent& event);

private:
    System::IUiGame* GameMode() const;

    System::UiGameRef gameMode;
    std::uint64_t clickListener = 0;
    bool subscribed = false;
};

} // namespace Source::Ui::MainMenu
