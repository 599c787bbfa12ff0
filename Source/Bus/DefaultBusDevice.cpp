/*
 * Passes messages from the bus thread to a consumer through a locked queue, oldest first.
 */
#include "Source/Bus/DefaultBusDevice.h"

namespace Source::Bus {

void DefaultBusDevice::Receive(std::shared_ptr<const IBusMessage> busMessage) {
    const std::lock_guard lock(guard);
    receiveQueue.push_back(std::move(busMessage));
}

std::shared_ptr<const IBusMessage> DefaultBusDevice::Pop() {
    const std::lock_guard lock(guard);
    if (receiveQueue.empty()) {
        return nullptr;
    }
    auto oldest = std::move(receiveQueue.front());
    receiveQueue.pop_front();
    return oldest;
}

bool DefaultBusDevice::HasNext() const {
    // Takes no lock here: QueueLength locks the same non-recursive mutex, and a second lock on
    // this thread would deadlock.
    return QueueLength() > 0;
}

std::size_t DefaultBusDevice::QueueLength() const {
    const std::lock_guard lock(guard);
    return receiveQueue.size();
}

} // namespace Source::Bus
