#pragma once

#include "Source/Bus/Channel.h"
#include "Source/Bus/IBusDevice.h"
#include "Source/Bus/IBusMessage.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Source::Bus {

/// A small message bus: one queue per channel, and a thread of its own ("Data Bus Thread") that hands the queued
/// messages to the devices of their channel, one message per channel per pass, in channel order. It waits while
/// every queue is empty. Nothing in the game makes one: it is the only class that would start a thread.
class DataBus {
public:
    /// Every channel with an empty queue and no devices.
    DataBus();
    /// Stops the thread and waits for it.
    ~DataBus();
    DataBus(const DataBus&) = delete;
    DataBus& operator=(const DataBus&) = delete;

    /// Starts a new thread, after waiting for one that was stopped; does nothing while the bus drives.
    void StartBus();
    /// The thread leaves its loop after the pass it is in.
    void StopBus();
    /// Stops the thread and waits for it to end (a thread is never ended from outside); a wait that fails is
    /// logged.
    void KillBus();
    bool IsDriving() const { return busIsDriving; }

    /// Queues the message on the channel; from any thread.
    void Write(Channel channel, std::shared_ptr<const IBusMessage> message);
    /// The messages queued on the channel and not yet taken.
    std::size_t Queued(Channel channel) const;
    /// Hands the message to every device of the channel, in the order they were added.
    void SendMessage(Channel channel, const std::shared_ptr<const IBusMessage>& message);

    /// Adds a device to the channel, only while the bus is stopped (the thread is waited for), so that the lists
    /// never change while the thread reads them; false (logged) while it drives, or without a device.
    bool AddDevice(Channel channel, std::shared_ptr<IBusDevice> device);

private:
    void SendQueuedEvents();
    /// Waits for a thread that was stopped; false (logged after `failure`) when that fails.
    bool JoinThread(const char* failure);

    std::map<Channel, std::deque<std::shared_ptr<const IBusMessage>>> sendQueue;
    std::map<Channel, std::vector<std::shared_ptr<IBusDevice>>> deviceList;
    std::atomic<bool> busIsDriving{false};
    std::thread busThread;
    /// Guards the queues; the thread waits on `queued` while they are all empty.
    mutable std::mutex guard;
    std::condition_variable queued;
};

} // namespace Source::Bus
