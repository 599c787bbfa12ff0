#include "Source/Purchasing/VornProduct.h"

#include "Engine/Core/Format.h"
#include "Engine/Data/JsonReader.h"
#include "Ovreline/Core/ClassName.h"
#include "Source/Purchasing/ResourceReward.h"

#include <typeinfo>

namespace Source::Purchasing {

void VornProduct::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.Read("productId", productId);
    fields.ReadObject("reward", [this](const Engine::JsonReader& item) {
        std::string kind;
        item.Read("kind", kind);
        if (kind != "ResourceReward") {
            item.Fail("kind", "the reward kinds are: ResourceReward");
        }
        auto resource = std::make_shared<ResourceReward>();
        resource->Read(item);
        reward = resource;
    });
}

void VornProduct::GrantPurchase(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState) const {
    if (!reward) {
        throw VornRewardingException(Engine::Format("Rewarding product {0} has no reward.", productId));
    }
    if (!reward->GrantReward(gameMode, hostState, true)) {
        const IReward& granted = *reward;
        throw VornRewardingException(
            Engine::Format("Rewarding product {0} has failed.", Ovreline::Core::ClassName(typeid(granted))));
    }
}

} // namespace Source::Purchasing
