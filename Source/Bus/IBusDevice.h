#pragma once

#include "Source/Bus/IBusMessage.h"

#include <memory>

namespace Source::Bus {

/// A listener on a channel of the data bus; it receives on the bus's own thread.
class IBusDevice {
public:
    virtual ~IBusDevice() = default;
    virtual void Receive(std::shared_ptr<const IBusMessage> busMessage) = 0;
};

} // namespace Source::Bus
