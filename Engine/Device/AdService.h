#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

/// The rewarded-ad service, here a local stand-in that needs no network: initialising completes on the next frame;
/// a load answers Loaded after `loadSeconds` of real time, or LoadFailed while loads fail; the loaded ad is ready
/// until it is shown; a shown ad is Displayed, plays a full-screen card ("AdStandIn/Card", reading "Rewarded ad:
/// <placement>") for `watchSeconds` of real time and then ends as set: by default ReceivedReward, RevenuePaid
/// (0.01, network "Local") and Hidden; or Hidden without a reward; or DisplayFailed at once. A shown ad is used up.
/// Every call is recorded. The callbacks come on the main thread, at the end of a frame; only the reward may be
/// asked to come from a worker thread. The state lives as long as the engine that runs. Main thread only.
class AdService {
public:
    /// How the next shown ad ends.
    enum class Ending { Completes, Skipped, FailsToShow };

    struct Callbacks {
        std::function<void(const std::string& adUnitId)> loaded;
        std::function<void(const std::string& adUnitId, const std::string& error)> loadFailed;
        std::function<void(const std::string& adUnitId)> displayed;
        std::function<void(const std::string& adUnitId, const std::string& error)> displayFailed;
        std::function<void(const std::string& adUnitId)> clicked;
        std::function<void(const std::string& adUnitId)> hidden;
        std::function<void(const std::string& adUnitId)> receivedReward;
        std::function<void(const std::string& adUnitId, double revenue, const std::string& network,
                           const std::string& placement)>
            revenuePaid;
    };

    static void SetSdkKey(const std::string& key);
    static void SetDataProcessingOptions(const std::vector<std::string>& options);
    /// `done` runs on the next frame.
    static void Initialize(std::function<void()> done);
    static bool IsInitialized();
    static void ShowMediationDebugger();
    static void SetCallbacks(Callbacks callbacks);
    /// What was set, for tests that play the service's side (two rewards in one frame).
    static const Callbacks& CurrentCallbacks();

    static bool IsReady(const std::string& adUnitId);
    static void Load(const std::string& adUnitId);
    /// Shows the ready ad under `placement`; without one it fails to display.
    static void Show(const std::string& adUnitId, const std::string& placement);
    /// An ad plays (its card shows).
    static bool IsPlaying();

    // The stand-in's outcomes (standins.json, the "StandIns" console actions, tests).
    static void SetNextEnding(Ending ending);
    static void SetLoadsFail(bool fail);
    static void SetLoadSeconds(float seconds);
    static void SetWatchSeconds(float seconds);
    /// The reward callback runs on a worker thread (the main thread waits for it), as some services do.
    static void SetRewardOnWorkerThread(bool worker);

    /// Every call, oldest first: "SetSdkKey <key>", "Initialize", "Load <unit>", "Show <unit> <placement>", ...
    static const std::vector<std::string>& Calls();
    static void ClearCalls();

    /// The platform's, at the end of every frame: time moves on by the frame's real seconds.
    static void Update(float realSeconds);
};

} // namespace Engine
