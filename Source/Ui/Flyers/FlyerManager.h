#pragma once

#include "Ovreline/Core/Actor.h"
#include "Source/Ui/Flyers/RewardFlyerArgs.h"

#include <deque>

namespace Source::Ui::Flyers {

/// The actor of the flying reward icons, spawned by the game mode at every scene start: one queue of flights,
/// first in first out. The icons themselves come with the reward screens; until then a flight lands at once, its
/// counter showing the new total when it is queued, and the queue only fills.
class FlyerManager : public Ovreline::Core::Actor {
public:
    void AddFlyer(RewardFlyerArgs args) {
        if (args.resourceUpdater) {
            args.resourceUpdater->UpdateResource(true);
        }
        waitingFlyerArgs.push_back(std::move(args));
    }
    const std::deque<RewardFlyerArgs>& WaitingFlyers() const { return waitingFlyerArgs; }

private:
    std::deque<RewardFlyerArgs> waitingFlyerArgs;
};

} // namespace Source::Ui::Flyers
