#pragma once

#include "Engine/Data/Nbt/NbtCompound.h"

#include <memory>
#include <string_view>

namespace Source::Saves::Data {

/// What the save-data view needs of a country map to keep its routes' progress in "mapData".
class ISaveableMap {
public:
    virtual ~ISaveableMap() = default;

    /// The map's id: the name of its compound in "mapData".
    virtual std::string_view MapId() const = 0;
    /// Gives the map's routes their progress from the map's saved compound.
    virtual void RestoreRouteProgress(const Engine::NbtCompound& saved) = 0;
    /// A new compound of the routes' progress, not yet in any compound; the view names it by the map's id.
    virtual std::shared_ptr<Engine::NbtCompound> StoreRouteProgress() const = 0;
};

} // namespace Source::Saves::Data
