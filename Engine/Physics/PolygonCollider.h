#pragma once

#include "Engine/Physics/Collider.h"

#include <utility>
#include <vector>

namespace Engine {

/// One or more closed outlines; the default is a unit square.
class PolygonCollider : public Collider {
public:
    void SetPaths(std::vector<Outline> value) {
        paths = std::move(value);
        ShapeChanged();
    }

protected:
    PhysicsShape MakeShape() const override { return PolygonShape{paths, GetOffset()}; }

private:
    std::vector<Outline> paths{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

} // namespace Engine
