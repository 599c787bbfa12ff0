/*
 * Drives three tick lists from separate frame, late and physics calls, each of which first has to
 * pass CanRun. Registrations and removals go into queues of shared pointers, which the frame tick
 * applies before it walks its list. The walking flag protects the lists: while RunList has it
 * raised, nested ticks are refused and the queue handlers return at once. Pausing is a depth
 * counter that blocks the same three calls.
 */
#include "Ovreline/Ticking/TickManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Ovreline/Core/Exceptions/GameException.h"

#include <cassert>

namespace Ovreline::Ticking {

namespace {

constexpr TickGroup ListGroups[] = {TickGroup::Tick, TickGroup::LateTick, TickGroup::Physics};

float SinceSceneLoad() {
    return static_cast<float>(Engine::Time::SinceSceneLoad());
}

} // namespace

TickList& TickManager::ListOf(TickGroup group) {
    switch (group) {
    case TickGroup::LateTick:
        return lateTicks;
    case TickGroup::Physics:
        return physicsTicks;
    default:
        assert(group == TickGroup::Tick && "one group per list");
        return ticks;
    }
}

std::size_t TickManager::CountIn(TickGroup group) const {
    // The cast lets a const method reuse ListOf, which only picks a member; nothing is modified.
    return const_cast<TickManager*>(this)->ListOf(group).Count();
}

bool TickManager::CanRun() const {
    if (walking) {
        Engine::Log::Warning("A tick manager was ticked from inside one of its own ticks; ignored.");
    }
    return !IsPaused() && !walking;
}

void TickManager::RunList(TickList& list, float deltaTime, TickGroup group) {
    walking = true;
    // An exception from an entry's Tick is caught inside the list, so control returns here and the
    // flag is lowered.
    list.Tick(deltaTime, SinceSceneLoad(), group);
    walking = false;
}

void TickManager::Tick() {
    if (!CanRun()) {
        return;
    }
    // Removals clear the registered mark that the additions check. In the opposite order, a
    // registered entry queued in both would be skipped as a duplicate and then removed.
    HandleScheduledTickRemovals();
    HandleScheduledTickAdds();
    RunList(ticks, Engine::Time::Delta(), TickGroup::Tick);
}

void TickManager::LateTick() {
    if (!CanRun()) {
        return;
    }
    RunList(lateTicks, Engine::Time::Delta(), TickGroup::LateTick);
    HandleScheduledLateBeginPlays();
}

void TickManager::PhysicsTick() {
    if (CanRun()) {
        RunList(physicsTicks, Engine::Time::FixedDelta(), TickGroup::Physics);
    }
}

namespace {

std::shared_ptr<TickFunc> Shared(TickFunc& tickFunc) {
    // lock() gives null when no shared_ptr owns the object; otherwise the queued copy keeps it
    // alive until the batch is applied.
    std::shared_ptr<TickFunc> shared = tickFunc.weak_from_this().lock();
    if (shared == nullptr) {
        throw Core::Exceptions::GameException(
            "A TickFunc that is not held in a std::shared_ptr cannot be registered: make it with "
            "std::make_shared<TickFunc>, so the tick lists can outlive its owner safely");
    }
    return shared;
}

} // namespace

void TickManager::RegisterTickFunc(TickFunc& tickFunc) {
    scheduledAdds.push_back(Shared(tickFunc));
}

void TickManager::UnregisterTickFunc(TickFunc& tickFunc) {
    scheduledRemovals.push_back(Shared(tickFunc));
}

void TickManager::HandleScheduledTickRemovals() {
    if (walking) {
        return;
    }
    auto removals = std::move(scheduledRemovals);
    scheduledRemovals.clear();
    for (const auto& entry : removals) {
        // Every list, not only those of its group now: a group changed since registration leaves no stray entry.
        for (TickGroup group : ListGroups) {
            ListOf(group).Remove(*entry);
        }
        entry->MarkUnregistered();
    }
}

void TickManager::HandleScheduledTickAdds() {
    if (walking) {
        return;
    }
    // The batch moves to a local so that a registration made during the loop appends to the
    // emptied member, not to the vector being iterated.
    auto additions = std::move(scheduledAdds);
    scheduledAdds.clear();
    bool grew[3] = {false, false, false};
    for (const auto& entry : additions) {
        if (entry->IsRegistered()) {
            Engine::Log::Warning("TickFunc already registered.");
            continue;
        }
        if (entry->HasLostTickTarget()) {
            continue; // its target was destroyed before it could join
        }
        entry->OnReset();
        // An entry may join several lists. grew shares its index with ListGroups, so grew[1] means
        // the late list needs sorting.
        for (int i = 0; i < 3; ++i) {
            if (entry->IsInTickGroup(ListGroups[i])) {
                ListOf(ListGroups[i]).Add(entry);
                grew[i] = true;
            }
        }
        entry->MarkRegistered();
    }
    for (int i = 0; i < 3; ++i) {
        if (grew[i]) {
            ListOf(ListGroups[i]).Sort();
        }
    }
}

void TickManager::ScheduleBeginPlay(Core::IInitialise& object) {
    if (!object.HasBegunPlaying()) {
        object.BeginPlay();
    }
    scheduledLateBeginPlays.emplace_back(object);
}

void TickManager::HandleScheduledLateBeginPlays() {
    while (!scheduledLateBeginPlays.empty()) {
        Core::IInitialise* next = scheduledLateBeginPlays.front().Get();
        // Popped before the callback runs, so objects it queues land behind the rest and this loop
        // still reaches them.
        scheduledLateBeginPlays.pop_front();
        if (next == nullptr) {
            Engine::Log::Warning("Found a null ref for a scheduled late begin play. Skipping.");
        } else if (!next->HadLateBeginPlay()) {
            next->LateBeginPlay();
        }
    }
}

void TickManager::Pause(bool zeroTimescale) {
    ++pauseDepth;
    // Only the first zeroing pause saves the scale. Starting from 1, a second Pause(true) would
    // otherwise save the 0 set by the first; two resumes then take the depth from 2 to 0 and
    // restore 1.
    if (zeroTimescale && !timeScaleAtPause) {
        timeScaleAtPause = Engine::Time::TimeScale();
        Engine::Time::SetTimeScale(0);
    }
}

void TickManager::Resume() {
    if (pauseDepth == 0) {
        Engine::Log::Warning("Resume called on a tick manager that is not paused; ignored.");
        return;
    }
    if (--pauseDepth > 0) {
        return;
    }
    if (timeScaleAtPause) {
        Engine::Time::SetTimeScale(*timeScaleAtPause);
        timeScaleAtPause.reset();
    }
}

} // namespace Ovreline::Ticking
