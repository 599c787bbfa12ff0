#pragma once

namespace Source::Combat {

/// What a gun hit calls on the object it reaches.
class IHitable {
public:
    virtual ~IHitable() = default;
    virtual void Hit() = 0;
};

} // namespace Source::Combat
