/*
 * Reads a product from its data, rejects combinations of fields that could not be sold or granted
 * properly, and passes display and grant requests on to the reward. The reward may be null: the
 * display methods then work with empty text, CanGrantPurchase says false and both GrantPurchase
 * overloads throw. One overload serves direct grants and the other completed store purchases,
 * which must also match this product's id.
 */
#include "Source/Purchasing/VornProduct.h"

#include "Engine/Core/Format.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Localisation/TranslationService.h"
#include "Ovreline/Core/ClassName.h"
#include "Source/Purchasing/CompositeReward.h"
#include "Source/Purchasing/CrateReward.h"
#include "Source/Purchasing/RewardFactory.h"

#include <algorithm>

namespace Source::Purchasing {

namespace {

using Ui::MainMenu::MainMenuState;

// Searches nested composites to any depth. For a composite holding a ResourceReward and an inner
// composite with a CrateReward, the first child gives false, the second is searched in turn, and
// the result is true. An empty composite gives false.
bool HoldsCrate(const CompositeReward& composite) {
    return std::any_of(composite.rewards.begin(), composite.rewards.end(), [](const auto& child) {
        if (dynamic_cast<const CrateReward*>(child.get()) != nullptr) {
            return true;
        }
        const auto* inner = dynamic_cast<const CompositeReward*>(child.get());
        return inner != nullptr && HoldsCrate(*inner);
    });
}

} // namespace

void VornProduct::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.Read("productId", productId);
    fields.ReadEnum("productGroup", productGroup);
    fields.ReadEnum("subProductGroup", subProductGroup);
    fields.Read("isConsumable", isConsumable);
    fields.Read("isInAppPurchase", isInAppPurchase);
    fields.ReadObject("reward", [this](const Engine::JsonReader& item) { reward = RewardFactory::Read(item); });
    fields.ReadObject("productPrice", [this](const Engine::JsonReader& item) {
        item.Read("price", productPrice.price);
        item.ReadEnum("currencyType", productPrice.currencyType);
        // Zero is accepted and -1 is rejected.
        if (productPrice.price < 0) {
            item.Fail("price", "a price is 0 or more");
        }
    });
    // Falls back to the asset's name because the id may be empty, which is the very case the next
    // check reports.
    const std::string named = "product " + (productId.empty() ? GetName() : productId);
    if (isInAppPurchase && productId.empty()) {
        fields.Fail("productId", named + " is sold by the store and needs its store product id");
    }
    // The checks compare fields with each other, so they run after everything is read. Only a
    // crate inside a composite is refused; a CrateReward that is itself the product's reward
    // passes.
    if (const auto* composite = dynamic_cast<const CompositeReward*>(reward.get());
        composite && HoldsCrate(*composite)) {
        fields.Fail("reward", named + ": a CompositeReward may hold no CrateReward, which would never be opened");
    }
    // The rule runs one way: an Upgrades product needs one of these two sub-groups, but a product
    // of another group may carry them without failing here.
    const bool upgrade = subProductGroup == Purchasing::SubProductGroup::InstantRepairUpgrade ||
                         subProductGroup == Purchasing::SubProductGroup::DoubleCashUpgrade;
    if (productGroup == Purchasing::ProductGroup::Upgrades && !upgrade) {
        fields.Fail("subProductGroup", named + " is an upgrade: InstantRepairUpgrade or DoubleCashUpgrade");
    }
    if (productGroup == Purchasing::ProductGroup::SeasonPass &&
        subProductGroup != Purchasing::SubProductGroup::SeasonGoldPass) {
        fields.Fail("subProductGroup", named + " is the season pass: SeasonGoldPass");
    }
}

// Returns the untranslated term, which LocalizedProductName then looks up.
std::string VornProduct::ProductName() const {
    return reward ? reward->DisplayName() : std::string();
}

std::string VornProduct::LocalizedProductName() const {
    return Engine::TranslationService::Instance().GetTranslation(ProductName());
}

std::string VornProduct::Description() const {
    return reward ? Engine::TranslationService::Instance().GetTranslation(reward->Description()) : std::string();
}

std::string VornProduct::ProductSprite() const {
    return reward ? reward->DisplaySprite() : std::string();
}

bool VornProduct::CanGrantPurchase(const System::BaseGameMode* gameMode, MainMenuState hostState) const {
    return reward && reward->CanGrant(gameMode, hostState, true);
}

void VornProduct::GrantPurchase(System::BaseGameMode* gameMode, MainMenuState hostState) const {
    if (!reward) {
        throw VornRewardingException(Engine::Format("Rewarding product {0} has no reward.", productId));
    }
    // The check is repeated here even if the caller asked before, so a refusal comes before
    // GrantReward is called. A false from the grant itself is reported in the same way.
    if (!CanGrantPurchase(gameMode, hostState) || !reward->GrantReward(gameMode, hostState, true)) {
        // Applied to a reference to a polymorphic object, typeid gives the reward's actual class,
        // so the message names the concrete kind instead of IReward.
        const IReward& granted = *reward;
        throw VornRewardingException(
            Engine::Format("Rewarding product {0} has failed.", Ovreline::Core::ClassName(typeid(granted))));
    }
}

void VornProduct::GrantPurchase(System::BaseGameMode* gameMode, const Engine::StorePurchase& storeProduct,
                                bool show) const {
    // Compared before anything is granted, so a record for another product cannot hand out this
    // one's reward.
    if (storeProduct.productId != productId) {
        throw VornRewardingException(
            Engine::Format("Product ID Mismatch. Expected: {0}. Received: {1}", productId, storeProduct.productId));
    }
    // The host state is fixed to the shop, and the same show value goes to the check and the
    // grant, so both answer for the same situation.
    if (!reward || !reward->CanGrant(gameMode, MainMenuState::Shop, show) ||
        !reward->GrantReward(gameMode, MainMenuState::Shop, show)) {
        throw VornRewardingException(
            Engine::Format("Rewarding product {0} (store product {1}) failed. Transaction id:{2}", productId,
                           storeProduct.productId, storeProduct.transactionId));
    }
}

} // namespace Source::Purchasing
