#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

/// The platform's in-app review flow, asked in two steps, here a local stand-in: the review information answers on
/// the next frame, with success or the set error; launching the flow records the call and completes on the next
/// frame. Every call is recorded ("RequestReviewInfo", "LaunchReviewFlow"). The state lives as long as the engine
/// that runs. Main thread only.
class ReviewService {
public:
    /// `error` is empty on success.
    using InfoDone = std::function<void(const std::string& error)>;

    static void RequestReviewInfo(InfoDone done);
    static void LaunchReviewFlow(std::function<void()> done);

    /// The next requests fail with `error` (empty: they succeed).
    static void SetError(std::string error);
    static const std::vector<std::string>& Calls();

    /// The platform's, at the end of every frame.
    static void Update(float realSeconds);
};

} // namespace Engine
