#pragma once

#include "Engine/Data/DataAsset.h"
#include "Source/Purchasing/IReward.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Source::Purchasing {

/// A product grant that failed; the message gives the reason.
class VornRewardingException : public std::runtime_error {
public:
    explicit VornRewardingException(const std::string& reason) : std::runtime_error(reason) {}
};

/// Something the game sells or hands out, and the reward it grants.
class VornProduct : public Engine::DataAsset {
public:
    // Read from its data file in Content/Data.
    std::string productId;
    std::shared_ptr<IReward> reward;

    /// "productId" and "reward" (an object with "kind": "ResourceReward" and that kind's fields).
    void Read(const Engine::JsonReader& fields) override;

    const std::string& ProductId() const { return productId; }
    const std::shared_ptr<IReward>& Reward() const { return reward; }

    /// Grants the reward with its rewarding panel shown over `hostState`; throws VornRewardingException when it
    /// could not be granted (a currency outside the main menu, no reward).
    void GrantPurchase(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState) const;
};

} // namespace Source::Purchasing
