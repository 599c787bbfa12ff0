#pragma once

#include <memory>

namespace Source::Data {

class MapManager;

/// The running game's map state (the active map and city, the selected route), as the country map's parts read
/// it. The base game mode answers; outside a game there is none.
class IMapState {
public:
    virtual ~IMapState() = default;
    /// Null when the game has no map manager.
    virtual const std::shared_ptr<Data::MapManager>& MapManager() const = 0;
};

} // namespace Source::Data
