#pragma once

#include "Engine/Physics/Collider.h"

namespace Engine {

/// A rectangle of `size` (world units before scale) around the offset.
class BoxCollider : public Collider {
public:
    Vec2 GetSize() const { return size; }
    void SetSize(Vec2 value) {
        size = value;
        ShapeChanged();
    }

protected:
    PhysicsShape MakeShape() const override { return BoxShape{size, GetOffset()}; }

private:
    Vec2 size{1, 1};
};

} // namespace Engine
