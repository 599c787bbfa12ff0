/*
 * Runs a state machine over animation clips: Advance looks for a transition, moves the clock,
 * applies the tracks, fires the events passed and looks again. Every change of state goes through
 * Enter, which restarts the clock and raises the entry counter. Event listeners may call back in
 * and change the state, so code that fires events compares that counter with an earlier copy and
 * stops when it differs. States are referred to by their index in the list, which only grows.
 */
#include "Engine/Ui/Animator.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/SceneObject.h"

#include <cmath>

namespace Engine {

int Animator::Find(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Animator::AddState(std::string name, AnimationClip clip) {
    if (Find(name) >= 0) {
        throw EngineError(
            fmt::format("the animator on '{}' already has a state named '{}'; give each state its own name",
                        GetSceneObject().GetName(), name));
    }
    states.push_back({std::move(name), std::move(clip)});
    // The first state becomes current even while the animator is inactive; OnActivated then enters
    // it later.
    if (current < 0) {
        current = 0;
        if (IsActiveAndEnabled()) {
            Enter(0);
        }
    }
}

void Animator::AddTransition(std::string_view from, std::string_view to, std::vector<Condition> conditions) {
    int fromIndex = from == AnyState ? -1 : Find(from);
    int toIndex = Find(to);
    // Find gives -1 for an unknown name, which is also the mark for any state, so the name itself
    // has to be checked again to tell them apart.
    if ((fromIndex < 0 && from != AnyState) || toIndex < 0) {
        throw EngineError(fmt::format("the animator on '{}' has no state '{}'; add the states before their transitions",
                                      GetSceneObject().GetName(), toIndex < 0 ? to : from));
    }
    transitions.push_back({fromIndex, toIndex, std::move(conditions)});
}

void Animator::SetTrigger(std::string_view name) {
    triggers[std::string(name)] = true;
}

void Animator::ResetTrigger(std::string_view name) {
    triggers[std::string(name)] = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    bools[std::string(name)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    // Looking up with find leaves the map unchanged, and a name never set reads as false.
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    auto it = triggers.find(name);
    return it != triggers.end() && it->second;
}

void Animator::Play(std::string_view state) {
    int index = Find(state);
    if (index < 0) {
        Log::Warning(fmt::format("the animator on '{}' has no state '{}' to play", GetSceneObject().GetName(), state));
        return;
    }
    // Naming the state that is already current restarts it.
    Enter(index);
}

void Animator::Rebind() {
    // Parameters are cleared before entering, so values set by listeners of the first state's
    // opening events survive.
    triggers.clear();
    bools.clear();
    if (!states.empty()) {
        Enter(0);
    }
}

const std::string& Animator::GetCurrentState() const {
    static const std::string none;
    return current >= 0 ? states[static_cast<size_t>(current)].name : none;
}

void Animator::Enter(int state) {
    current = state;
    stateSeconds = 0;
    // Counting entries, rather than comparing state indices, also reveals a restart of the same
    // state. It must grow before the events fire, so that an outer FireEvents notices.
    ++entries;
    Apply();
    FireEvents(0, 0, true);
}

bool Animator::Holds(const Condition& condition) const {
    switch (condition.kind) {
    case Condition::Kind::Trigger:
        return IsTriggerSet(condition.parameter);
    case Condition::Kind::IsTrue:
        return GetBool(condition.parameter);
    case Condition::Kind::IsFalse:
        return !GetBool(condition.parameter);
    case Condition::Kind::AtEnd: {
        const AnimationClip& clip = states[static_cast<size_t>(current)].clip;
        // A looping clip never counts as ended, even with length 0. The comparison can rely on
        // Advance stopping the clock exactly at the length.
        return !clip.IsLooping() && stateSeconds >= clip.Length();
    }
    }
    return false;
}

bool Animator::TryTransition() {
    for (const Transition& transition : transitions) {
        // An any-state transition skips its own target, which would otherwise restart on every
        // look while its conditions hold. A transition with a named source may lead back to that
        // same state.
        bool from = transition.from == current || (transition.from < 0 && transition.to != current);
        if (!from) {
            continue;
        }
        // A transition without conditions holds at once.
        bool holds = true;
        for (const Condition& condition : transition.conditions) {
            holds = holds && Holds(condition);
        }
        if (!holds) {
            continue;
        }
        // Only the transition taken uses up its triggers. This happens before Enter, so a trigger
        // set again by a listener during entry is kept.
        for (const Condition& condition : transition.conditions) {
            if (condition.kind == Condition::Kind::Trigger) {
                triggers[condition.parameter] = false;
            }
        }
        Enter(transition.to);
        return true;
    }
    return false;
}

void Animator::Apply() {
    const AnimationClip& clip = states[static_cast<size_t>(current)].clip;
    for (const AnimationClip::Track& track : clip.Tracks()) {
        if (track.apply) {
            float value = track.curve.Evaluate(stateSeconds);
            Shield("animation track", this, [&] { track.apply(value); });
        }
    }
}

bool Animator::FireEvents(float from, float to, bool includeStart) {
    unsigned entry = entries;
    // The events are copied because a listener may change the state or add states, which could
    // move the clip's own list in memory.
    auto list = states[static_cast<size_t>(current)].clip.Events();
    for (const AnimationClip::Event& event : list) {
        // The start is normally excluded, since the previous step already fired events at that
        // time. includeStart lets events at time 0 fire on entry and on each new round.
        bool reached = event.seconds > from || (includeStart && event.seconds >= from);
        if (reached && event.seconds <= to) {
            events.Invoke("animation event listener", event.name);
            if (entries != entry) {
                return false;
            }
        }
    }
    return true;
}

void Animator::Advance(float seconds) {
    // Written as a negated comparison so that NaN is turned away along with negative steps.
    if (current < 0 || !(seconds >= 0)) {
        return;
    }
    TryTransition();
    // Taken after the first look for a transition, so only changes made by this step's events
    // count.
    unsigned entry = entries;
    const AnimationClip& clip = states[static_cast<size_t>(current)].clip;
    float length = clip.Length();
    float from = stateSeconds;
    float to = from + seconds;
    if (clip.IsLooping() && length > 0) {
        // With length 2, a step of 3 from 1.5 gives 4.5: the clock wraps to 0.5 and the first
        // events fired are those after 1.5 up to 2. Tracks are applied once, at the final time,
        // before any event fires.
        float end = std::min(to, length);
        stateSeconds = std::fmod(to, length);
        Apply();
        if (!FireEvents(from, end, false)) {
            return;
        }
        // Each time round the events fire again, from the clip's start.
        for (float left = to - length; left >= 0 && entries == entry; left -= length) {
            if (!FireEvents(0, std::min(left, length), true)) {
                return;
            }
            if (left < length) {
                break;
            }
        }
    } else {
        // Once the clock rests at the end, the range is empty and later steps fire nothing.
        stateSeconds = std::min(to, length);
        Apply();
        if (!FireEvents(from, stateSeconds, false)) {
            return;
        }
    }
    if (entries == entry) {
        TryTransition();
    }
}

void Animator::OnActivated() {
    if (!states.empty()) {
        Enter(0);
    }
}

void Animator::OnFrame() {
    Advance(unscaledTime ? Time::UnscaledDelta() : Time::Delta());
}

} // namespace Engine
