#pragma once

#include <cstdint>

namespace Source::Bus {

/// A message on the data bus.
class IBusMessage {
public:
    virtual ~IBusMessage() = default;
    virtual std::int32_t Id() const = 0;
};

} // namespace Source::Bus
