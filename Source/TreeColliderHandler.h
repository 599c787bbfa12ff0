#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Scene/Component.h"

#include <vector>

namespace Source {

/// Trees collide only while on screen: their capsules are switched on when the tree's drawing comes into view and
/// off when it leaves, so a long strip's forests cost the physics nothing far from the aircraft.
class TreeColliderHandler : public Engine::Component {
public:
    /// The capsules on this object, looked up at each change.
    std::vector<Engine::Ref<Engine::CapsuleCollider>> capsules;

    void OnBecameShown() override;
    void OnBecameHidden() override;

private:
    void SetCapsulesEnabled(bool enabled);
};

} // namespace Source
