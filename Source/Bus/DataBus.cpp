/*
 * Carries messages from writers on any thread to the devices of a channel through one bus thread.
 * Write appends to a channel's queue under the lock and wakes the thread, which takes at most one
 * message per channel, releases the lock and delivers them. The device lists have no lock of their
 * own: AddDevice changes them only after the thread has been stopped and joined. Stopping only
 * asks the thread to leave; KillBus, the destructor, StartBus and AddDevice also wait for it.
 */
#include "Source/Bus/DataBus.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <pthread.h>
#include <string>
#include <system_error>
#include <utility>

namespace Source::Bus {

DataBus::DataBus() {
    for (const Channel channel : AllChannels) {
        // Indexing creates the empty entry, so later lookups for these channels find one.
        sendQueue[channel];
        deviceList[channel];
    }
}

DataBus::~DataBus() {
    StopBus();
    if (busThread.joinable()) {
        try {
            busThread.join();
        } catch (const std::system_error&) {
            // A thread left joinable here would end the process.
            busThread.detach();
        }
    }
}

void DataBus::StartBus() {
    if (busIsDriving) {
        return;
    }
    // Assigning over a thread that was not waited for would end the process.
    if (!JoinThread("StartBus could not wait for the stopped thread; the bus stays stopped. Message: ")) {
        return;
    }
    {
        const std::lock_guard lock(guard);
        // Set before the thread exists; a thread that started first would see false and return at
        // once.
        busIsDriving = true;
    }
    busThread = std::thread([this] {
        pthread_setname_np(pthread_self(), "Data Bus Thread");
        SendQueuedEvents();
    });
}

void DataBus::StopBus() {
    {
        // Under the lock, so that a thread about to wait sees it.
        const std::lock_guard lock(guard);
        busIsDriving = false;
    }
    queued.notify_all();
}

void DataBus::KillBus() {
    StopBus();
    JoinThread("KillBus caused an exception. Thread was likely not terminated. Message: ");
}

bool DataBus::JoinThread(const char* failure) {
    if (!busThread.joinable()) {
        return true;
    }
    try {
        busThread.join();
        return true;
    } catch (const std::system_error& error) {
        Engine::Log::Error(std::string(failure) + error.what());
        return false;
    }
}

void DataBus::Write(Channel channel, std::shared_ptr<const IBusMessage> message) {
    {
        const std::lock_guard lock(guard);
        sendQueue[channel].push_back(std::move(message));
    }
    queued.notify_one();
}

std::size_t DataBus::Queued(Channel channel) const {
    const std::lock_guard lock(guard);
    const auto found = sendQueue.find(channel);
    return found != sendQueue.end() ? found->second.size() : 0;
}

void DataBus::SendMessage(Channel channel, const std::shared_ptr<const IBusMessage>& message) {
    const auto found = deviceList.find(channel);
    if (found == deviceList.end()) {
        return;
    }
    // Runs on the calling thread: the bus thread for queued messages, the caller's own when called
    // directly.
    for (const auto& device : found->second) {
        device->Receive(message);
    }
}

bool DataBus::AddDevice(Channel channel, std::shared_ptr<IBusDevice> device) {
    if (device == nullptr) {
        Engine::Log::Error("DataBus: no device to add");
        return false;
    }
    // After StopBus the thread may still be reading the lists in its last pass, so the flag alone
    // is not enough and the join must succeed too.
    if (busIsDriving || !JoinThread("DataBus could not wait for the stopped thread. Message: ")) {
        Engine::Log::Error("DataBus: devices are added only while the bus is stopped");
        return false;
    }
    deviceList[channel].push_back(std::move(device));
    return true;
}

void DataBus::SendQueuedEvents() {
    std::vector<std::pair<Channel, std::shared_ptr<const IBusMessage>>> pass;
    while (true) {
        pass.clear();
        {
            std::unique_lock lock(guard);
            // The predicate is checked before sleeping, so messages queued before the thread
            // started are not missed.
            queued.wait(lock, [this] {
                return !busIsDriving || std::any_of(sendQueue.begin(), sendQueue.end(),
                                                    [](const auto& entry) { return !entry.second.empty(); });
            });
            if (!busIsDriving) {
                // Messages still queued stay there for the next StartBus.
                return;
            }
            // With a and b queued on Engine and c on Error, the first pass takes a and c, the
            // second b, so a long queue cannot hold up the other channels.
            for (auto& [channel, queue] : sendQueue) {
                if (!queue.empty()) {
                    pass.emplace_back(channel, std::move(queue.front()));
                    queue.pop_front();
                }
            }
        }
        // Delivered without the lock, so a device may call Write from Receive without deadlock.
        for (const auto& [channel, message] : pass) {
            SendMessage(channel, message);
        }
    }
}

} // namespace Source::Bus
