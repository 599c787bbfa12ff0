#pragma once

#include <cstdint>
#include <string>

namespace Engine {

/// Surface properties shared by any number of colliders (hold it in a `std::shared_ptr`). A change
/// reaches every collider using it, including contacts already touching, at the next physics step.
/// Two touching surfaces combine as the square root of the product of their frictions and the larger
/// bounciness.
class FrictionMaterial {
public:
    static constexpr float DefaultFriction = 0.4f;

    explicit FrictionMaterial(std::string name = {}, float friction = DefaultFriction, float bounciness = 0);

    const std::string& Name() const { return name; }
    float Friction() const { return friction; }
    /// Negative or non-finite values are refused with a warning.
    void SetFriction(float value);
    /// 0 (no bounce) to 1 (keeps its speed); refused with a warning outside that range.
    float Bounciness() const { return bounciness; }
    void SetBounciness(float value);
    /// Counts changes to any material, so a world re-applies materials only after one changed.
    static std::uint64_t ChangeCount();

private:
    std::string name;
    float friction = DefaultFriction;
    float bounciness = 0;
};

} // namespace Engine
