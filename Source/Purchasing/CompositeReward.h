#pragma once

#include "Source/Purchasing/NamedReward.h"

#include <memory>
#include <vector>

namespace Source::Purchasing {

/// Several rewards granted together, without panels of their own; its panel lists them all. All or nothing:
/// when one of them cannot be granted here, none is.
class CompositeReward : public NamedReward {
public:
    std::vector<std::shared_ptr<NamedReward>> rewards;

    /// The named fields and "rewards" (reward objects, each with its "kind").
    void Read(const Engine::JsonReader& fields) override;

    /// Every contained reward can be granted without showing.
    bool CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                  bool show) const override;
    bool GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState, bool show) override;
    std::vector<std::shared_ptr<IReward>> GetRewardsToShow() override;
};

} // namespace Source::Purchasing
