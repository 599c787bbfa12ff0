#pragma once

namespace Source::System {

/// Whether the player owns the permanent double-cash bonus: the shop's flag, which the game mode forwards.
class IDoubleCashBonus {
public:
    virtual ~IDoubleCashBonus() = default;
    virtual bool HasDoubleCash() const = 0;
};

} // namespace Source::System
