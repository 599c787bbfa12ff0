#pragma once

#include "Engine/Core/CallbackList.h"
#include "Engine/Scene/Component.h"
#include "Engine/Ui/AnimationClip.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A small state machine of named states, each playing a clip, moved by triggers and booleans. The first state
/// added is where it starts: whenever it becomes active it enters that state afresh (parameters keep their
/// values), and Rebind also clears the parameters. Each frame (scaled time unless set otherwise) it first
/// takes the first transition whose conditions all hold, then advances the clip, applies its tracks and fires
/// the events whose times it passed (the events of time 0 on entering a state), then looks again for a
/// transition (a clip that reached its end). A trigger stays set until a transition uses it. Event listeners
/// hear the event's name; they may set parameters or change the state.
class Animator final : public Component {
public:
    struct Condition {
        enum class Kind {
            Trigger, ///< the trigger is set (and is used up)
            IsTrue,  ///< the boolean is true
            IsFalse, ///< the boolean is false
            AtEnd,   ///< the state's clip (not looping) has played to its end
        };
        Kind kind = Kind::Trigger;
        std::string parameter;

        static Condition Trigger(std::string name) { return {Kind::Trigger, std::move(name)}; }
        static Condition IsTrue(std::string name) { return {Kind::IsTrue, std::move(name)}; }
        static Condition IsFalse(std::string name) { return {Kind::IsFalse, std::move(name)}; }
        static Condition AtEnd() { return {Kind::AtEnd, {}}; }
    };
    /// For AddTransition: from whatever state is current.
    static constexpr std::string_view AnyState = "*";

    /// Adds a state; a name used twice throws EngineError.
    void AddState(std::string name, AnimationClip clip = AnimationClip());
    /// A transition to `to` (from `from`, or AnyState: then never into the state it is already in). Transitions
    /// are tried in the order added. Unknown state names throw EngineError.
    void AddTransition(std::string_view from, std::string_view to, std::vector<Condition> conditions);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool IsTriggerSet(std::string_view name) const;

    /// Enters `state` now, from its start. Unknown names log a warning and change nothing.
    void Play(std::string_view state);
    /// Back to the first state from its start, every trigger cleared and every boolean false.
    void Rebind();

    /// The current state's name (empty before any state is added).
    const std::string& GetCurrentState() const;
    /// Seconds into the current state.
    float GetStateTime() const { return stateSeconds; }
    bool GetUseUnscaledTime() const { return unscaledTime; }
    void SetUseUnscaledTime(bool value) { unscaledTime = value; }

    CallbackList<const std::string&>& Events() { return events; }

    /// Moves the animation on by `seconds` (the frame callback does this with the frame's time).
    void Advance(float seconds);

    void OnActivated() override;
    void OnFrame() override;

private:
    struct State {
        std::string name;
        AnimationClip clip;
    };
    struct Transition {
        int from = -1; // -1: any state
        int to = 0;
        std::vector<Condition> conditions;
    };

    int Find(std::string_view name) const;
    void Enter(int state);
    bool TryTransition();
    bool Holds(const Condition& condition) const;
    void Apply();
    /// Fires the events in (from, to]; false when a listener changed the state.
    bool FireEvents(float from, float to, bool includeStart);

    std::vector<State> states;
    std::vector<Transition> transitions;
    std::map<std::string, bool, std::less<>> triggers;
    std::map<std::string, bool, std::less<>> bools;
    int current = -1;
    float stateSeconds = 0;
    unsigned entries = 0; // grows with every state entry, so a listener's change of state is seen
    bool unscaledTime = false;
    CallbackList<const std::string&> events;
};

} // namespace Engine
