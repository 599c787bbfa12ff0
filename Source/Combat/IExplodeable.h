#pragma once

namespace Source::Combat {

/// What a missile's blast calls on the objects inside it.
class IExplodeable {
public:
    virtual ~IExplodeable() = default;
    virtual void Explode() = 0;
};

} // namespace Source::Combat
