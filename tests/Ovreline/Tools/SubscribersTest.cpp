/*
 * Adds member functions and lambdas to Subscribers lists, invokes them and compares what was
 * heard, in order. A subscriber is known by its target and member function or by the id that Add
 * returns, and Remove accepts either. Invoke works on the subscribers present when it began, and
 * an exception ends it at once. A destroyed engine object is skipped.
 */
#include "Ovreline/Tools/Subscribers.h"

#include "tests/Support/HeadlessEngine.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using Ovreline::Tools::Subscribers;

namespace {

struct Listener {
    std::vector<std::string>* heard;
    std::string name;
    void Hear(int value) { heard->push_back(name + std::to_string(value)); }
};

struct ObjectListener : Engine::Component {
    std::vector<std::string>* heard = nullptr;
    void Hear(int value) { heard->push_back("object" + std::to_string(value)); }
};

} // namespace

TEST(Subscribers, RemovalTakesOutTheLastEqualSubscriber) {
    std::vector<std::string> heard;
    Listener a{&heard, "a"};
    Listener b{&heard, "b"};
    Subscribers<int> list;
    list.Add(a, &Listener::Hear);
    auto function = list.Add([&](int v) { heard.push_back(std::string("f").append(std::to_string(v))); });
    list.Add(b, &Listener::Hear);
    list.Add(a, &Listener::Hear);
    list.Invoke(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "f1", "b1", "a1"})) << "in order, twice when added twice";

    heard.clear();
    EXPECT_TRUE(list.Add(b, &Listener::Hear) != 0);
    // The list is now a, f, b, a, b. Removing a leaves a, f, b, b; removing b leaves a, f, b;
    // removing the function leaves a, b.
    EXPECT_TRUE(list.Remove(a, &Listener::Hear));
    EXPECT_TRUE(list.Remove(b, &Listener::Hear));
    EXPECT_TRUE(list.Remove(function));
    EXPECT_FALSE(list.Remove(function));
    list.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a2", "b2"})) << "the later a and the later b went";

    Listener other{&heard, "a"};
    EXPECT_FALSE(list.Remove(other, &Listener::Hear)) << "an equal-looking target is another subscriber";
}

TEST(Subscribers, ThrowingSubscriberStopsTheLaterOnesAndReachesTheCaller) {
    std::vector<std::string> heard;
    Subscribers<int> list;
    list.Add([&](int) { heard.push_back("first"); });
    auto thrower = list.Add([](int) { throw std::runtime_error("subscriber failed"); });
    list.Add([&](int) { heard.push_back("after"); });
    EXPECT_THROW(list.Invoke(0), std::runtime_error);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});

    // Changes made during a call count from the next call.
    heard.clear();
    list.Remove(thrower);
    list.Add([&](int) {
        heard.push_back("adder");
        // Runs while Invoke is under way, so the new subscriber is not heard in this call. Each
        // further Invoke would add one more.
        list.Add([&](int) { heard.push_back("added"); });
    });
    list.Invoke(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "after", "adder"}));
}

TEST(Subscribers, DestroyedObjectIsNeverCalled) {
    Tests::HeadlessEngine engine;
    std::vector<std::string> heard;
    auto listener = engine.Create("listener")->AddComponent<ObjectListener>();
    listener->heard = &heard;
    Subscribers<int> list;
    list.Add(*listener.Get(), &ObjectListener::Hear);
    list.Invoke(1);
    Engine::Destroy(listener);
    // No frame has passed since Destroy, yet the listener must already be skipped; the third call
    // checks the same after a frame.
    list.Invoke(2);
    engine.StepFrames(1);
    list.Invoke(3);
    EXPECT_EQ(heard, std::vector<std::string>{"object1"});
}

namespace {

// The int gives this base a size, which moves the Hearing part behind it.
struct Tag {
    int tag = 0;
};
struct Hearing {
    std::vector<std::string>* heard = nullptr;
    void Hear(int value) { heard->push_back("hearing" + std::to_string(value)); }
};
// Hearing is not the first base, so its part lies at another address than the whole listener.
struct TaggedListener : Tag, Hearing {};

} // namespace

TEST(Subscribers, ATargetIsTheSameWhicheverOfItsClassesNamesIt) {
    std::vector<std::string> heard;
    TaggedListener listener;
    listener.heard = &heard;
    Subscribers<int> list;
    // Added through the whole listener and removed through its Hearing part. The two addresses
    // differ, so Remove finds the entry only if both are brought to the same target.
    list.Add(listener, &Hearing::Hear);
    list.Add(+[](int) {}); // a plain function pointer is a function, known by its id
    EXPECT_TRUE(list.Remove(static_cast<Hearing&>(listener), &Hearing::Hear));
    list.Invoke(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(list.Count(), 1u);
}
