#pragma once

#include "Engine/Physics/Collider.h"

#include <utility>
#include <vector>

namespace Engine {

/// An open chain of points: a surface with no inside, such as a ground line.
class EdgeCollider : public Collider {
public:
    void SetPoints(std::vector<Vec2> value) {
        points = std::move(value);
        ShapeChanged();
    }

protected:
    PhysicsShape MakeShape() const override { return EdgeChainShape{points, GetOffset()}; }

private:
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
};

} // namespace Engine
