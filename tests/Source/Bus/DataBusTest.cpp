/*
 * Checks a message bus on which writers fill one queue per channel while a single bus thread takes
 * at most one message from each channel per pass and hands it to that channel's devices. Recording
 * devices store what arrives under a mutex and wake the test, which waits for a count before it
 * compares. Devices have to be added while the bus is stopped, and stopping it waits for the
 * thread, after which the queues stay as they are.
 */
#include "Source/Bus/DataBus.h"

#include "Source/Bus/DefaultBusDevice.h"
#include "tests/Support/LogCapture.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using Source::Bus::Channel;
using Source::Bus::DataBus;
using Source::Bus::IBusMessage;

class Message : public IBusMessage {
public:
    explicit Message(std::int32_t id) : id(id) {}
    std::int32_t Id() const override { return id; }

private:
    std::int32_t id;
};

std::shared_ptr<const IBusMessage> Msg(std::int32_t id) {
    return std::make_shared<Message>(id);
}

/// Records what reaches it, and on which thread, and lets the test wait (bounded) for a number of messages.
class RecordingDevice : public Source::Bus::IBusDevice {
public:
    explicit RecordingDevice(int channelTag = 0) : tag(channelTag) {}
    void Receive(std::shared_ptr<const IBusMessage> message) override {
        // Linux limits a thread name to 15 characters and a terminator, so 16 bytes hold any;
        // "Data Bus Thread" uses all 15.
        std::array<char, 16> name{};
        pthread_getname_np(pthread_self(), name.data(), name.size());
        const std::lock_guard lock(guard);
        // The tag marks the device in the number: id 2 on tag 3 gives 3002, and tag 0 leaves the
        // id as it is.
        received.push_back(tag * 1000 + message->Id());
        threadName = name.data();
        arrived.notify_all();
    }
    /// True when `count` messages have arrived within 10 s.
    bool WaitFor(std::size_t count) {
        std::unique_lock lock(guard);
        // The condition is tested before waiting and after each wake-up, so messages that came
        // earlier count, and a bus that delivers too little ends in false instead of a hang.
        return arrived.wait_for(lock, std::chrono::seconds(10), [&] { return received.size() >= count; });
    }
    std::vector<int> Received() {
        // Returns a copy made under the lock, as the bus thread may still be appending.
        const std::lock_guard lock(guard);
        return received;
    }
    std::string ThreadName() {
        const std::lock_guard lock(guard);
        return threadName;
    }

private:
    int tag;
    std::mutex guard;
    std::condition_variable arrived;
    std::vector<int> received;
    std::string threadName;
};

TEST(DataBus, EachPassHandsOneMessagePerChannelInChannelOrderAndDropsThoseOfChannelsWithoutDevices) {
    DataBus bus;
    auto engine = std::make_shared<RecordingDevice>(1);
    auto mechanical = std::make_shared<RecordingDevice>(3);
    ASSERT_TRUE(bus.AddDevice(Channel::Engine, engine));
    ASSERT_TRUE(bus.AddDevice(Channel::Mechanical, mechanical));
    // Both record into one list, to see the order across channels.
    auto both = std::make_shared<RecordingDevice>();
    // Joins each channel after the tagged device. The test waits for this one alone, which relies
    // on devices being served in the order they were added.
    ASSERT_TRUE(bus.AddDevice(Channel::Engine, both));
    ASSERT_TRUE(bus.AddDevice(Channel::Mechanical, both));
    for (int id = 1; id <= 3; ++id) {
        bus.Write(Channel::Engine, Msg(id));
    }
    bus.Write(Channel::Mechanical, Msg(7));
    bus.Write(Channel::FuelSystem, Msg(9)); // no device listens
    // Started only once everything is queued, which fixes the passes: 1 and 7, then 2, then 3. A
    // running bus could take messages between the writes.
    bus.StartBus();
    ASSERT_TRUE(both->WaitFor(4));
    EXPECT_EQ(both->Received(), (std::vector<int>{1, 7, 2, 3})) << "engine, mechanical, then engine alone";
    EXPECT_EQ(engine->Received(), (std::vector<int>{1001, 1002, 1003}));
    EXPECT_EQ(mechanical->Received(), (std::vector<int>{3007}));
    EXPECT_EQ(both->ThreadName(), "Data Bus Thread");
    bus.KillBus();
    EXPECT_EQ(bus.Queued(Channel::FuelSystem), 0u) << "taken in the first pass and dropped";
}

TEST(DataBus, AStoppedBusDeliversNothingUntilStartedAgainOnANewThreadAndTakesDevicesOnlyWhileStopped) {
    Tests::LogCapture log;
    DataBus bus;
    auto device = std::make_shared<RecordingDevice>();
    ASSERT_TRUE(bus.AddDevice(Channel::Error, device));
    bus.StartBus();
    EXPECT_FALSE(bus.AddDevice(Channel::Error, std::make_shared<RecordingDevice>())) << "refused while driving";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "devices are added only while the bus is stopped"));
    bus.Write(Channel::Error, Msg(1));
    // Without this wait the stop could come before message 1 is taken, and two messages would be
    // queued below instead of one.
    ASSERT_TRUE(device->WaitFor(1));
    bus.StopBus();
    // The stopped thread is waited for here: from now on nothing takes the queue.
    ASSERT_TRUE(bus.AddDevice(Channel::Error, device));
    bus.Write(Channel::Error, Msg(2));
    EXPECT_EQ(bus.Queued(Channel::Error), 1u);
    bus.StartBus();
    ASSERT_TRUE(device->WaitFor(3));
    EXPECT_EQ(device->Received(), (std::vector<int>{1, 2, 2})) << "the device was added twice";
    bus.KillBus();
    bus.KillBus(); // nothing left to wait for
    EXPECT_FALSE(bus.IsDriving());
}

TEST(DataBus, WritesFromFourThreadsAllArriveInEachWritersOrder) {
    DataBus bus;
    auto device = std::make_shared<Source::Bus::DefaultBusDevice>();
    auto counter = std::make_shared<RecordingDevice>();
    for (const Channel channel : Source::Bus::AllChannels) {
        ASSERT_TRUE(bus.AddDevice(channel, device));
        ASSERT_TRUE(bus.AddDevice(channel, counter));
    }
    bus.StartBus();
    constexpr int PerWriter = 250;
    std::vector<std::thread> writers;
    for (int writer = 0; writer < 4; ++writer) {
        writers.emplace_back([&bus, writer] {
            for (int i = 0; i < PerWriter; ++i) {
                // Each writer has its own channel and block of ids: writer 2 sends 500 to 749 on
                // the third channel. One queue thus holds one writer's messages, whose order must
                // survive.
                bus.Write(Source::Bus::AllChannels[static_cast<std::size_t>(writer)], Msg(writer * PerWriter + i));
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    // Joined writers have only queued their messages, so delivery may still be going on. The
    // counter follows the other device on each channel, so its last message has reached both.
    ASSERT_TRUE(counter->WaitFor(4 * PerWriter));
    bus.KillBus();
    EXPECT_EQ(device->QueueLength(), static_cast<std::size_t>(4 * PerWriter));
    // An id divided by 250 gives its writer, as in 623 / 250 = 2. Starting at -1 lets writer 0's
    // first id, 0, pass the strict comparison.
    std::array<int, 4> last{-1, -1, -1, -1};
    while (device->HasNext()) {
        const int id = device->Pop()->Id();
        int& previous = last[static_cast<std::size_t>(id / PerWriter)];
        EXPECT_GT(id, previous);
        previous = id;
    }
    EXPECT_EQ(device->Pop(), nullptr);
}

} // namespace
