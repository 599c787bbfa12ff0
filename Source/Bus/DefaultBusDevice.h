#pragma once

#include "Source/Bus/IBusDevice.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>

namespace Source::Bus {

/// A device that queues what it receives for the consumer's own thread.
class DefaultBusDevice : public IBusDevice {
public:
    void Receive(std::shared_ptr<const IBusMessage> busMessage) override;
    /// The oldest message, taken from the queue; null when there is none.
    std::shared_ptr<const IBusMessage> Pop();
    bool HasNext() const;
    std::size_t QueueLength() const;

private:
    mutable std::mutex guard;
    std::deque<std::shared_ptr<const IBusMessage>> receiveQueue;
};

} // namespace Source::Bus
