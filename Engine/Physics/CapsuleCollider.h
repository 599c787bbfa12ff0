#pragma once

#include "Engine/Physics/Collider.h"

namespace Engine {

/// A capsule of `size` whose round ends lie along `direction`.
class CapsuleCollider : public Collider {
public:
    Vec2 GetSize() const { return size; }
    void SetSize(Vec2 value, CapsuleDirection capsuleDirection = CapsuleDirection::Vertical) {
        size = value;
        direction = capsuleDirection;
        ShapeChanged();
    }

protected:
    PhysicsShape MakeShape() const override { return CapsuleShape{size, direction, GetOffset()}; }

private:
    Vec2 size{0.5f, 1};
    CapsuleDirection direction = CapsuleDirection::Vertical;
};

} // namespace Engine
