#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/CanvasScaler.h"

namespace Source::Map {

/// The menu the country map lies under, as the map pawn asks it: its canvas sets the map's size, and it says when a
/// drag moves the map.
class IMapMenu {
public:
    virtual ~IMapMenu() = default;
    virtual Engine::Ref<Engine::CanvasScaler> MapCanvasScaler() const = 0;
    /// No modal open and the flight selection shown.
    virtual bool TakesMapDrags() const = 0;
};

} // namespace Source::Map
