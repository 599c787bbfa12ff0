#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Purchasing/ProductGroup.h"
#include "Source/Purchasing/SubProductGroup.h"
#include "Source/System/IUiGame.h"

#include <string>

namespace Source::Ui::Shop {

/// A small advertising button of the main menu for one shop offer; a tap opens the shop at its group. With a
/// timer text it counts down every tick; without one it stops ticking at its first tick.
class OfferBubble : public Ovreline::Core::Components::ActorComponent {
public:
    Purchasing::ProductGroup group = Purchasing::ProductGroup::None;
    /// Not read by the game.
    Purchasing::SubProductGroup subGroup = Purchasing::SubProductGroup::None;
    Engine::Ref<Engine::Label> timerText;

    virtual bool CanShow() const = 0;
    virtual std::string GetTimeRemaining() const { return {}; }

    void OnClickButton();

    void BeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

protected:
    System::UiGameRef gameMode;
};

/// Until the mega bundle is bought, or every store aircraft is unlocked.
class BundleOfferBubble : public OfferBubble {
public:
    bool CanShow() const override;
};

class DoubleCashOfferBubble : public OfferBubble {
public:
    bool CanShow() const override;
};

class NoAdsOfferBubble : public OfferBubble {
public:
    bool CanShow() const override;
};

/// Until the season's gold pass is active; counts down the season.
class SeasonPassOfferBubble : public OfferBubble {
public:
    bool CanShow() const override;
    std::string GetTimeRemaining() const override;
};

/// Until the starter pack is bought or its countdown runs out. Asking starts that countdown, which the shop's
/// starter-pack segment reads too.
class StarterPackOfferBubble : public OfferBubble {
public:
    bool CanShow() const override;
    std::string GetTimeRemaining() const override;
};

} // namespace Source::Ui::Shop
