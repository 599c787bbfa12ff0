/*
 * Checks how published events reach their subscribers: the order of calls, what a subscriber may
 * do while a dispatch is running, and what becomes of subscriptions whose target is gone. The
 * dispatch rules sit in one table, where letters name listeners and a string spells out the
 * expected calls. A parameterised test subscribes the listeners, publishes, and turns their shared
 * log back into such a string. Subscriptions live in the one dispatcher returned by Instance(), so
 * the fixture clears it before and after each test.
 */
#include "Ovreline/Tools/Events/Event.h"

#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Tools/Events/Callback.h"
#include "Ovreline/Tools/Events/EventDispatcher.h"
#include "tests/Support/CaseName.h"
#include "tests/Support/HeadlessEngine.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Ovreline::Tools::Events::Callback;
using Ovreline::Tools::Events::Event;
using Ovreline::Tools::Events::EventDispatcher;

struct PingEvent : Event<PingEvent> {
    int depth = 0;
};
// Declares no event base of its own, so Register and Call are inherited from Event<PingEvent> and
// act on PingEvent's subscriptions.
struct LoudPingEvent : PingEvent {};
struct OtherEvent : Event<OtherEvent> {};

class EventTest : public ::testing::Test {
protected:
    // Subscriptions stay in the shared dispatcher after a test ends while their targets are locals
    // of that test, so leftovers would add calls to the next one or reach dead objects.
    void SetUp() override { EventDispatcher::Instance().ClearAll(); }
    void TearDown() override { EventDispatcher::Instance().ClearAll(); }
};

enum class Action { None, Throw, UnregisterSelf, RegisterD, ClearAll, PublishNested };

struct Listener {
    std::string name;
    std::vector<std::string>* log = nullptr;
    Action action = Action::None;
    Listener* d = nullptr;
    // Keeps a second publish from subscribing D again, which would give it two calls in later
    // dispatches.
    bool registeredD = false;

    void OnPing(const PingEvent& event) {
        log->push_back(name);
        switch (action) {
        case Action::None:
            break;
        case Action::Throw:
            throw std::runtime_error(name + " threw");
        case Action::UnregisterSelf:
            PingEvent::Unregister(*this, &Listener::OnPing);
            break;
        case Action::RegisterD:
            if (!registeredD) {
                registeredD = true;
                PingEvent::Register(*d, &Listener::OnPing);
            }
            break;
        case Action::ClearAll:
            EventDispatcher::Instance().ClearAll();
            break;
        case Action::PublishNested:
            // Only the outer event, with depth 0, publishes again. For "ABC" the outer call logs
            // A, the nested dispatch logs A B C, the dotted entry marks the return to A, and B C
            // finish the outer dispatch.
            if (event.depth == 0) {
                PingEvent nested;
                nested.depth = 1;
                nested.Call();
                log->push_back(name + ".");
            }
            break;
        }
    }
};

struct DispatchCase {
    const char* name;
    const char* subscribers; // one letter per subscription, in order
    std::map<char, Action> actions;
    const char* unsubscribedBefore; // one letter per Unregister before publishing
    int publishes;
    const char* expected; // "|" between dispatches
    bool publisherThrows = false;
};

void PrintTo(const DispatchCase& c, std::ostream* out) {
    *out << c.name;
}

// D is missing from each subscribers string, so a D in the result can come only from RegisterD. A
// dispatch without calls leaves nothing after its bar, as in "A B C |".
const DispatchCase DispatchCases[] = {
    {"subscribers run in order of subscription", "ABC", {}, "", 1, "A B C"},
    {"a throwing subscriber stops the later ones and reaches the publisher",
     "ABC",
     {{'B', Action::Throw}},
     "",
     1,
     "A B",
     true},
    {"a subscriber unregistering itself still lets the later ones run",
     "ABC",
     {{'B', Action::UnregisterSelf}},
     "",
     2,
     "A B C | A C"},
    {"a subscription made while dispatching counts from the next dispatch",
     "AB",
     {{'A', Action::RegisterD}},
     "",
     2,
     "A B | A B D"},
    {"a subscriber registered twice runs twice", "AAB", {}, "", 1, "A A B"},
    {"one unregistration removes one of two subscriptions", "ABA", {}, "A", 1, "A B"},
    {"unregistering what was never registered changes nothing", "AB", {}, "C", 1, "A B"},
    {"ClearAll inside a dispatch ends only later dispatches", "ABC", {{'A', Action::ClearAll}}, "", 2, "A B C |"},
    {"a nested dispatch finishes before its publisher goes on",
     "ABC",
     {{'A', Action::PublishNested}},
     "",
     1,
     "A A B C A. B C"},
};

class EventDispatch : public EventTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(EventDispatch, DispatchesAsTabled) {
    const DispatchCase& c = GetParam();
    std::vector<std::string> log;
    std::map<char, Listener> listeners;
    // The std::string matters: looping over the bare literal would also visit its closing zero
    // character and make a fifth listener.
    for (char letter : std::string("ABCD")) {
        // Map nodes do not move when later letters are inserted, so the address of D taken for A
        // stays valid, as do the targets registered below.
        Listener& listener = listeners[letter];
        listener.name = std::string(1, letter);
        listener.log = &log;
        listener.d = &listeners['D'];
        if (auto found = c.actions.find(letter); found != c.actions.end()) {
            listener.action = found->second;
        }
    }
    for (const char* at = c.subscribers; *at != '\0'; ++at) {
        PingEvent::Register({listeners[*at], &Listener::OnPing});
    }
    for (const char* at = c.unsubscribedBefore; *at != '\0'; ++at) {
        PingEvent::Unregister({listeners[*at], &Listener::OnPing}); // built anew: equal by target and method
    }
    std::string dispatches;
    for (int i = 0; i < c.publishes; ++i) {
        log.clear();
        bool threw = false;
        try {
            PingEvent().Call();
        } catch (const std::runtime_error&) {
            threw = true;
        }
        EXPECT_EQ(threw, c.publisherThrows);
        std::string line;
        for (const auto& entry : log) {
            line += (line.empty() ? "" : " ") + entry;
        }
        // A bar separates publishes, with a space after it only when calls follow: "A B C" and
        // then "A C" give "A B C | A C".
        dispatches += (i == 0 ? "" : (line.empty() ? " |" : " | ")) + line;
    }
    EXPECT_EQ(dispatches, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Event, EventDispatch, ::testing::ValuesIn(DispatchCases),
                         [](const auto& row) { return Tests::CaseName(row.param.name); });

TEST_F(EventTest, ClearAllDropsEverySubscriptionUntilHandlersRegisterAgain) {
    std::vector<std::string> log;
    Listener a{"A", &log};
    PingEvent::Register(a, &Listener::OnPing);
    // The unary plus turns the lambda into a plain function pointer. If this handler outlived
    // ClearAll, its logic_error would trip EXPECT_NO_THROW, so clearing is checked for a second
    // event type too.
    OtherEvent::Register(+[](const OtherEvent&) { throw std::logic_error("must not run"); });

    EventDispatcher::Instance().ClearAll();
    PingEvent().Call();
    EXPECT_NO_THROW(OtherEvent().Call());
    EXPECT_TRUE(log.empty());

    PingEvent::Register(a, &Listener::OnPing);
    PingEvent().Call();
    EXPECT_EQ(log, std::vector<std::string>{"A"});
}

TEST_F(EventTest, ADerivedEventReachesTheSubscribersOfItsBaseOnly) {
    std::vector<std::string> log;
    Listener a{"A", &log};
    PingEvent::Register(a, &Listener::OnPing);
    LoudPingEvent().Call();
    EXPECT_EQ(log, std::vector<std::string>{"A"});
    EXPECT_EQ(EventDispatcher::Instance().Count<LoudPingEvent>(), 0u);
}

TEST(Callback, EqualsByTargetAndMethod) {
    struct Target {
        void First(const PingEvent&) {}
        void Second(const PingEvent&) {}
    };
    Target one, two;
    auto free = +[](const PingEvent&) {};
    // Each side is built separately, so equality has to come from the target and method held, not
    // from being the same object.
    EXPECT_EQ(Callback<PingEvent>(one, &Target::First), Callback<PingEvent>(one, &Target::First));
    EXPECT_FALSE(Callback<PingEvent>(one, &Target::First) == Callback<PingEvent>(one, &Target::Second));
    EXPECT_FALSE(Callback<PingEvent>(one, &Target::First) == Callback<PingEvent>(two, &Target::First));
    EXPECT_EQ(Callback<PingEvent>(free), Callback<PingEvent>(free));
    EXPECT_FALSE(Callback<PingEvent>(free) == Callback<PingEvent>(one, &Target::First));
}

class Subscriber final : public Engine::Component {
public:
    int calls = 0;
    void OnPing(const PingEvent&) { ++calls; }
};

TEST_F(EventTest, ASubscriberDestroyedWithoutUnsubscribingIsNeverCalled) {
    Tests::HeadlessEngine engine;
    auto kept = engine.Create("kept")->AddComponent<Subscriber>();
    auto gone = engine.Create("gone")->AddComponent<Subscriber>();
    PingEvent::Register(*kept, &Subscriber::OnPing);
    PingEvent::Register(*gone, &Subscriber::OnPing);

    Engine::Destroy(gone->GetSceneObject());
    PingEvent().Call(); // destroyed, memory still there
    // Must be read before the frame step, since gone points to released memory afterwards.
    EXPECT_EQ(gone->calls, 0);
    engine.StepFrames(1); // memory released
    PingEvent().Call();
    EXPECT_EQ(kept->calls, 2);

    PingEvent::Register(*kept, &Subscriber::OnPing); // the next subscription drops the dead one
    // Two because kept is now subscribed twice; with the dead entry of gone still in place the
    // count would be 3.
    EXPECT_EQ(EventDispatcher::Instance().Count<PingEvent>(), 2u);
}

} // namespace
