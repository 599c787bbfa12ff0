#pragma once

#include "Engine/Physics/Collider.h"

namespace Engine {

/// A circle of `radius` around the offset.
class CircleCollider : public Collider {
public:
    float GetRadius() const { return radius; }
    void SetRadius(float value) {
        radius = value;
        ShapeChanged();
    }

protected:
    PhysicsShape MakeShape() const override { return CircleShape{radius, GetOffset()}; }

private:
    float radius = 0.5f;
};

} // namespace Engine
