/*
 * Shows small offer buttons that lead into the shop at a given group. CanShow tells whether an
 * offer still stands, read from the shop subsystem or the game, and GetTimeRemaining supplies the
 * countdown text that ProcessTick writes while the bubble is visible. Reading the starter pack's
 * countdown also starts it, so the order of the checks matters.
 */
#include "Source/Ui/Shop/OfferBubble.h"

#include "Ovreline/Core/World.h"
#include "Source/Purchasing/ShopSubsystem.h"
#include "Source/Season/SeasonPassSubsystem.h"
#include "Source/Tools/TimeSpanExtensions.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"

namespace Source::Ui::Shop {

namespace {

template <class T>
Engine::Ref<T> SubsystemOf(const OfferBubble& bubble) {
    const auto world = bubble.GetWorld();
    return world ? world->GetSubsystem<T>() : Engine::Ref<T>();
}

std::string Countdown(Engine::TimeSpan left) {
    return Tools::TimeSpanExtensions::ToLimitedString(left, 3, true);
}

} // namespace

void OfferBubble::BeginPlay() {
    ActorComponent::BeginPlay();
    if (auto world = GetWorld()) {
        gameMode = System::UiGameRef(world->GetGameMode());
    }
}

// The group travels in ShopStateArgs, from which IAPShopState takes the segment to scroll to.
// Without a menu above the bubble the tap does nothing.
void OfferBubble::OnClickButton() {
    // The bubbles sit on the map screen, below the menu's root.
    if (auto root = GetSceneObject().GetComponentInParent<MainMenu::MainMenuManager>(true)) {
        root->Shop(ShopStateArgs(group));
    }
}

void OfferBubble::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    ActorComponent::ProcessTick(deltaTime, tickGroup);
    if (!timerText) {
        // Nothing in this class switches ticking on again, so a timer label assigned after this
        // point stays unwritten.
        SetEnableTick(false);
        return;
    }
    // Hidden bubbles tick too; a hidden starter pack's read would start its countdown.
    if (!GetSceneObject().IsActiveInHierarchy()) {
        return;
    }
    timerText->SetText(GetTimeRemaining());
}

bool BundleOfferBubble::CanShow() const {
    const auto shop = SubsystemOf<Purchasing::ShopSubsystem>(*this);
    return shop && !shop->BoughtMegaBundle();
}

// Without a game the answer is no: a bubble stays hidden rather than advertise something that may
// already be owned.
bool DoubleCashOfferBubble::CanShow() const {
    const auto* game = gameMode.TryGet();
    return game != nullptr && !game->HasDoubleCash();
}

bool NoAdsOfferBubble::CanShow() const {
    const auto* game = gameMode.TryGet();
    return game != nullptr && !game->HasAdsFreeOffer();
}

bool SeasonPassOfferBubble::CanShow() const {
    const auto* game = gameMode.TryGet();
    return game != nullptr && game->SeasonPass() != nullptr && !game->SeasonPass()->HasGoldPass();
}

// Empty between seasons, which clears the label instead of leaving the last countdown on it.
std::string SeasonPassOfferBubble::GetTimeRemaining() const {
    const auto season = SubsystemOf<Season::SeasonPassSubsystem>(*this);
    return season && season->Season() ? Countdown(season->Season()->TimeLeft()) : std::string();
}

bool StarterPackOfferBubble::CanShow() const {
    const auto shop = SubsystemOf<Purchasing::ShopSubsystem>(*this);
    // Bought, the countdown is left alone: reading it would start it.
    return shop && !shop->BoughtStarterPack() && !shop->StarterPackCountdown().IsExpired();
}

// Starts the countdown if nothing has yet, and does not check for a bought pack, so call it only
// for a bubble that is showing.
std::string StarterPackOfferBubble::GetTimeRemaining() const {
    const auto shop = SubsystemOf<Purchasing::ShopSubsystem>(*this);
    return shop ? Countdown(shop->StarterPackCountdown().TimeLeft()) : std::string();
}

} // namespace Source::Ui::Shop
