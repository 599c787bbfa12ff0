#pragma once

#include "Engine/Core/Ref.h"

namespace Source::Data {
class AircraftData;
}

namespace Source::System {

/// The crate shop modal as the console opens it: no screen of the game opens it yet.
class ICrateShopModal {
public:
    virtual ~ICrateShopModal() = default;
    virtual void Open() = 0;
};

/// The crate-shop suggestion as the console opens it, for one aircraft.
class ICrateShopSuggestionModal {
public:
    virtual ~ICrateShopSuggestionModal() = default;
    virtual void OpenFor(Engine::Ref<Data::AircraftData> aircraft) = 0;
};

} // namespace Source::System
