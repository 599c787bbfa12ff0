#pragma once

#include <optional>
#include <string>

namespace Source::Aircrafts::Camera {

/// The player's airline as the aircraft's livery reads it from the running game mode.
class IAirlineLivery {
public:
    virtual ~IAirlineLivery() = default;
    virtual std::optional<std::string> AirlineName() const = 0;
    virtual std::optional<std::string> AirlineIcon() const = 0;
    virtual std::optional<std::string> AirlineIconColor() const = 0;
};

} // namespace Source::Aircrafts::Camera
