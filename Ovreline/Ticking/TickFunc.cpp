/*
 * Holds the settings and run state of one tick registration and calls its target. startTickEnabled
 * is the authored state and tickEnabled the live one, which Read and OnReset set back to it. The
 * target is fetched through the guarded pointer at each use, so a destroyed engine object is not
 * called.
 */
#include "Ovreline/Ticking/TickFunc.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/JsonReader.h"

#include <string>
#include <utility>
#include <vector>

namespace Ovreline::Ticking {

namespace {

// The failure message in ReadGroups spells out these names again, so change both together.
constexpr std::pair<std::string_view, TickGroup> GroupNames[] = {
    {"None", TickGroup::None},
    {"Tick", TickGroup::Tick},
    {"LateTick", TickGroup::LateTick},
    {"Physics", TickGroup::Physics},
};

TickGroup ReadGroups(const Engine::JsonReader& fields, std::string_view key) {
    std::vector<std::string> names;
    // A single name is handled as a list of one, so "Tick" and ["Tick"] give the same result.
    if (fields.GetJson().at(std::string(key)).is_array()) {
        fields.Read(key, names);
    } else {
        names.emplace_back();
        fields.Read(key, names.front());
    }
    TickGroup groups = TickGroup::None;
    for (const auto& name : names) {
        bool known = false;
        for (const auto& [groupName, group] : GroupNames) {
            if (name == groupName) {
                // Groups combine as bits: Tick (1) and Physics (4) give 5, while None or a
                // repeated name adds nothing.
                groups = groups | group;
                known = true;
            }
        }
        if (!known) {
            fields.Fail(fields.GetPath().empty() ? std::string(key) : fields.GetPath() + "." + std::string(key),
                        "unknown tick group \"" + name + "\" (one of None, Tick, LateTick, Physics)");
        }
    }
    return groups;
}

} // namespace

TickFunc::TickFunc(TickGroup group, bool startEnabled, float intervalSeconds, int tickPriority)
    : startTickEnabled(startEnabled), tickEnabled(startEnabled), tickGroup(group), tickInterval(intervalSeconds),
      priority(tickPriority) {}

// Delegating instead of copying members leaves the target, last run and registration at their
// defaults, so the copy needs a target of its own.
TickFunc::TickFunc(const TickFunc& other)
    : TickFunc(other.tickGroup, other.startTickEnabled, other.tickInterval, other.priority) {}

void TickFunc::Read(const Engine::JsonReader& fields) {
    if (fields.Has("tickGroup")) {
        tickGroup = ReadGroups(fields, "tickGroup");
    }
    fields.Read("startTickEnabled", startTickEnabled);
    fields.Read("tickInterval", tickInterval);
    fields.Read("priority", priority);
    tickEnabled = startTickEnabled;
}

void TickFunc::Tick(float deltaTime, float currentTime, TickGroup currentGroup) {
    // Set to the current time, not moved on by one interval: with an interval of 0.5, a run at 1.6
    // makes the next one due from 2.1.
    lastTick = currentTime;
    if (ITickable* target = TickTarget()) {
        target->ProcessTick(deltaTime, currentGroup);
    }
}

void TickFunc::OnReset() {
    // Counting from 0, an entry with interval 2 registered at time 10 is due at once, but at time
    // 1 it waits until 2.
    lastTick = 0;
    isRegistered = false;
    tickEnabled = startTickEnabled;
}

void TickFunc::SetEnableTick(bool shouldTick) {
    // Changed before the callback, so a target that reads TickEnabled there sees the new state.
    tickEnabled = shouldTick;
    if (ITickable* target = TickTarget()) {
        if (shouldTick) {
            target->OnEnableTick();
        } else {
            target->OnDisableTick();
        }
    }
}

void TickFunc::SetTickTarget(ITickable& target) {
    // IsSet stays true after the target is destroyed, so a retired entry refuses a new target
    // until ClearTickTarget empties it.
    if (tickTarget.IsSet()) {
        Engine::Log::Error("Cannot override already initialised ticktarget.");
        return;
    }
    tickTarget = GuardedPointer<ITickable>(target);
}

} // namespace Ovreline::Ticking
