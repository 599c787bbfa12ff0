/*
 * Plays the part of a rewarded-ad network with nothing but timers and flags. Initialize, Load and
 * Show record the call and queue timers; Update moves these on, and the ones that fall due change
 * the flags and run the stored callbacks. A full round goes Load, loaded, Show, displayed, then
 * reward, revenue and hidden. All of it works on one AdState per running engine, whose loading,
 * ready and playing flags are shared by all ad units. Stored callbacks are looked up when they are
 * due, so a later SetCallbacks also counts for loads and shows under way.
 */
#include "Engine/Device/AdService.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/StandInTimers.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiFactory.h"

#include <fmt/format.h>
#include <thread>

namespace Engine {

namespace {

constexpr int CardSortingOrder = 30000;

using Callbacks = AdService::Callbacks;

// nextEnding is used up by one Show; loadsFail, the two durations and rewardOnWorker hold until
// they are set again.
struct AdState : IRuntimeState {
    Callbacks callbacks;
    StandInTimers timers;
    std::vector<std::string> calls;
    bool initialized = false;
    bool loading = false;
    bool ready = false;
    bool playing = false;
    AdService::Ending nextEnding = AdService::Ending::Completes;
    bool loadsFail = false;
    float loadSeconds = 1;
    float watchSeconds = 2;
    bool rewardOnWorker = false;
    Ref<SceneObject> card;

    // The timers go first, so no pending load or watch is left to fire. The card was kept out of
    // scene changes, so it has to be removed here.
    void End() override {
        timers.Clear();
        if (card) {
            DestroyImmediate(*card);
        }
    }
};

AdState& State() {
    return Runtime::Current().StateOf<AdState>();
}

void Record(std::string call) {
    State().calls.push_back(std::move(call));
}

template <class F, class... Args>
void Call(const F& callback, Args&&... args) {
    // Calling an empty std::function throws, so a callback that was not set is skipped.
    if (callback) {
        callback(std::forward<Args>(args)...);
    }
}

void ShowCard(const std::string& placement) {
    AdState& state = State();
    Ref<Canvas> canvas = UiFactory::CreateCanvas("AdStandIn", CardSortingOrder);
    // A scene change during the ad would otherwise take the card away while playing is still true.
    SceneManager::DontDestroyOnLoad(canvas->GetSceneObject());
    Ref<Image> card = UiFactory::CreateBackdrop(canvas->GetSceneObject(), "Card");
    card->SetColor(Color::FromRgb(0x101822));
    Ref<Label> text = UiFactory::CreateLabel(card->GetSceneObject(), "Text", fmt::format("Rewarded ad: {}", placement),
                                             UiLook::HeadingSize, FontFace::SansBold, UiLook::TextLight, {1600, 0});
    text->SetAlignment(Alignment::Center);
    // This is the canvas's object, not the backdrop's, so HideCard and End remove the card from
    // its root.
    state.card = canvas->GetSceneObject();
}

void HideCard() {
    AdState& state = State();
    if (state.card) {
        Destroy(*state.card);
    }
    state.card = {};
}

void GiveReward(const std::string& adUnitId) {
    AdState& state = State();
    if (!state.rewardOnWorker) {
        Call(state.callbacks.receivedReward, adUnitId);
        return;
    }
    std::function<void(const std::string&)> reward = state.callbacks.receivedReward;
    // The worker uses only its own copies and never reads State(). The join keeps the order, with
    // the reward callback finished before revenuePaid and hidden run; that callback must not wait
    // for the main thread, which is blocked here.
    std::thread worker([reward, adUnitId] { Call(reward, adUnitId); });
    worker.join();
}

void EndWatch(const std::string& adUnitId, const std::string& placement, AdService::Ending ending) {
    AdState& state = State();
    // The flag and the card are cleared before the callbacks, so these already see IsPlaying as
    // false and can start the next Load.
    state.playing = false;
    HideCard();
    if (ending == AdService::Ending::Completes) {
        GiveReward(adUnitId);
        Call(state.callbacks.revenuePaid, adUnitId, 0.01, std::string("Local"), placement);
    }
    Call(State().callbacks.hidden, adUnitId);
}

} // namespace

void AdService::SetSdkKey(const std::string& key) {
    Record("SetSdkKey " + key);
}

void AdService::SetDataProcessingOptions(const std::vector<std::string>& options) {
    Record(fmt::format("SetDataProcessingOptions {}", options.size()));
}

void AdService::Initialize(std::function<void()> done) {
    Record("Initialize");
    State().timers.After(0, [done = std::move(done)] {
        State().initialized = true;
        Call(done);
    });
}

bool AdService::IsInitialized() {
    return State().initialized;
}

void AdService::ShowMediationDebugger() {
    Record("ShowMediationDebugger");
}

void AdService::SetCallbacks(Callbacks callbacks) {
    State().callbacks = std::move(callbacks);
}

const Callbacks& AdService::CurrentCallbacks() {
    return State().callbacks;
}

bool AdService::IsReady(const std::string& adUnitId) {
    (void)adUnitId;
    return State().ready;
}

void AdService::Load(const std::string& adUnitId) {
    AdState& state = State();
    Record("Load " + adUnitId);
    if (state.loading) {
        return; // the load under way answers this one too
    }
    state.loading = true;
    // The duration is fixed now, but loadsFail is read when the time is up: with 1 second set,
    // SetLoadsFail(true) after half a second still fails this load.
    state.timers.After(state.loadSeconds, [adUnitId] {
        AdState& now = State();
        // Cleared before the callbacks, or a Load made from loadFailed would be taken for a
        // duplicate and dropped.
        now.loading = false;
        if (now.loadsFail) {
            Call(now.callbacks.loadFailed, adUnitId, std::string("No fill (the stand-in's loads fail)"));
            return;
        }
        now.ready = true;
        Call(now.callbacks.loaded, adUnitId);
    });
}

void AdService::Show(const std::string& adUnitId, const std::string& placement) {
    AdState& state = State();
    Record(fmt::format("Show {} {}", adUnitId, placement));
    const Ending ending = state.nextEnding;
    // Reset before the checks, so a chosen ending counts for this Show only, even if it fails for
    // want of a ready ad.
    state.nextEnding = Ending::Completes;
    if (!state.ready || state.playing || ending == Ending::FailsToShow) {
        // A failed show uses up the loaded ad too, so the caller has to load again. The answer
        // goes through a timer so that displayFailed does not run inside Show.
        state.ready = false;
        state.timers.After(0, [adUnitId] {
            Call(State().callbacks.displayFailed, adUnitId, std::string("The ad could not be shown"));
        });
        return;
    }
    state.ready = false;
    state.playing = true;
    ShowCard(placement);
    state.timers.After(0, [adUnitId] { Call(State().callbacks.displayed, adUnitId); });
    state.timers.After(state.watchSeconds, [adUnitId, placement, ending] { EndWatch(adUnitId, placement, ending); });
    Log::Info(fmt::format("ad stand-in: playing \"{}\" for {} s", placement, state.watchSeconds));
}

bool AdService::IsPlaying() {
    return State().playing;
}

void AdService::SetNextEnding(Ending ending) {
    State().nextEnding = ending;
}

void AdService::SetLoadsFail(bool fail) {
    State().loadsFail = fail;
}

void AdService::SetLoadSeconds(float seconds) {
    State().loadSeconds = seconds;
}

void AdService::SetWatchSeconds(float seconds) {
    State().watchSeconds = seconds;
}

void AdService::SetRewardOnWorkerThread(bool worker) {
    State().rewardOnWorker = worker;
}

const std::vector<std::string>& AdService::Calls() {
    return State().calls;
}

void AdService::ClearCalls() {
    State().calls.clear();
}

void AdService::Update(float realSeconds) {
    State().timers.Advance(realSeconds);
}

} // namespace Engine
