/*
 * Records each request and queues its answer in timers that Update runs, so a callback comes after
 * the request has returned. The two steps are independent: launching the flow does not check that
 * the information was asked for.
 */
#include "Engine/Device/ReviewService.h"

#include "Engine/Device/StandInTimers.h"
#include "Engine/Loop/Runtime.h"

namespace Engine {

namespace {

struct ReviewState : IRuntimeState {
    StandInTimers timers;
    std::vector<std::string> calls;
    std::string error;

    // Drops callbacks still waiting, so they are not called afterwards.
    void End() override { timers.Clear(); }
};

ReviewState& State() {
    return Runtime::Current().StateOf<ReviewState>();
}

} // namespace

void ReviewService::RequestReviewInfo(InfoDone done) {
    ReviewState& state = State();
    state.calls.emplace_back("RequestReviewInfo");
    // The error is copied now, so SetError changes later requests and not this one.
    state.timers.After(0, [done = std::move(done), error = state.error] {
        if (done) {
            done(error);
        }
    });
}

void ReviewService::LaunchReviewFlow(std::function<void()> done) {
    ReviewState& state = State();
    state.calls.emplace_back("LaunchReviewFlow");
    state.timers.After(0, [done = std::move(done)] {
        if (done) {
            done();
        }
    });
}

void ReviewService::SetError(std::string error) {
    State().error = std::move(error);
}

const std::vector<std::string>& ReviewService::Calls() {
    return State().calls;
}

void ReviewService::Update(float realSeconds) {
    State().timers.Advance(realSeconds);
}

} // namespace Engine
