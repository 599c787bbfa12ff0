#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Animator.h"
#include "Engine/Ui/Image.h"
#include "Source/Data/RewardTypeMapping.h"
#include "Source/Tools/RewardType.h"
#include "Source/Ui/Flyers/Flyer.h"

#include <memory>

namespace Source::Ui::Flyers {

/// One reward icon of a flight: it pops (its animator's "Start"), waits, then flies to the counter.
class RewardFlyer : public Flyer {
public:
    static constexpr const char* StartTrigger = "Start";

    std::shared_ptr<Data::RewardTypeMapping> rewardTypes;
    Engine::Ref<Engine::Image> rewardIcon;
    /// May be empty.
    Engine::Ref<Engine::Animator> animator;
    float afterAnimationDelay = 0.15f;

    void SetIcon(Tools::RewardType rewardType);
    void StartFly(Engine::Vec2 target) override;
    void OnDeactivated() override;
    /// The icon was launched.
    bool Launched() const { return launched; }

private:
    Engine::Routine FlyRoutine(Engine::Vec2 target);

    Engine::RoutineHandle flyRoutine;
    bool launched = false;
};

} // namespace Source::Ui::Flyers
