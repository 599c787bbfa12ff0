#pragma once

#include "Engine/Physics/Collider.h"

namespace Engine {

/// Merges the colliders below it marked "used by composite" into one seamless surface (a runway of
/// several tiles), made when GenerateGeometry is called: later changes to those colliders need another call.
class CompositeCollider : public Collider {
public:
    void GenerateGeometry();

protected:
    PhysicsShape MakeShape() const override { return CompositeShape{outlines}; }
    bool ScalesWithObject() const override { return false; }

private:
    std::vector<Outline> outlines;
};

} // namespace Engine
