/*
 * Keeps a count of touching shape contacts per collider pair and turns changes in it into events.
 * Touch, Untouch and the found-contact calls only change counters and mark the pair dirty;
 * Evaluate then compares each dirty pair with its last evaluated state, emits events and drops
 * pairs that no longer touch. BeginFoundContacts has to run before each round of TouchFound, or
 * the earlier round's counts add up.
 */
#include "Engine/Physics/Box2d/ContactTracker.h"

#include "Engine/Physics/Box2d/PhysicsCollider.h"

#include <algorithm>
#include <cassert>

namespace Engine {

ContactTracker::Pair& ContactTracker::At(PhysicsCollider& a, PhysicsCollider& b, std::uint64_t& key) {
    PhysicsCollider* first = a.Id() < b.Id() ? &a : &b;
    PhysicsCollider* second = first == &a ? &b : &a;
    // The lower id fills the high half, so both argument orders give one key: ids 7 and 3 make (3
    // << 32) | 7.
    key = (std::uint64_t{first->Id()} << 32) | second->Id();
    Pair& pair = pairs[key];
    if (!pair.first) {
        pair.first = first;
        pair.second = second;
        ++first->trackedPairs;
        ++second->trackedPairs;
    }
    return pair;
}

void ContactTracker::MarkDirty(std::uint64_t key, Pair& pair) {
    if (!pair.dirty) {
        pair.dirty = true;
        dirty.push_back(key);
    }
}

ContactTracker::Snapshot* ContactTracker::Count(PhysicsCollider& a, PhysicsCollider& b, int Pair::*counter) {
    std::uint64_t key = 0;
    Pair& pair = At(a, b, key);
    MarkDirty(key, pair);
    ++(pair.*counter);
    // Only the first contact since the last evaluation fills the snapshot, and only if the pair
    // was apart then. The pointer stays good until Evaluate, as a rehash does not move
    // unordered_map elements.
    if (pair.evaluatedTouching > 0 || pair.snapshotTaken) {
        return nullptr;
    }
    pair.snapshotTaken = true;
    return &pair.snapshot;
}

ContactTracker::Snapshot* ContactTracker::Touch(PhysicsCollider& a, PhysicsCollider& b) {
    return Count(a, b, &Pair::touching);
}

void ContactTracker::Untouch(PhysicsCollider& a, PhysicsCollider& b) {
    std::uint64_t key = 0;
    Pair& pair = At(a, b, key);
    assert(pair.touching > 0);
    pair.touching = std::max(0, pair.touching - 1);
    MarkDirty(key, pair);
}

void ContactTracker::BeginFoundContacts() {
    for (std::uint64_t key : withFound) {
        // The key may outlive its pair, which Evaluate erases after a Forget.
        auto it = pairs.find(key);
        if (it != pairs.end()) {
            it->second.found = 0;
            MarkDirty(key, it->second);
        }
    }
    withFound.clear();
}

ContactTracker::Snapshot* ContactTracker::TouchFound(PhysicsCollider& a, PhysicsCollider& b) {
    std::uint64_t key = 0;
    Pair& pair = At(a, b, key);
    if (pair.found == 0) {
        withFound.push_back(key);
    }
    return Count(a, b, &Pair::found);
}

void ContactTracker::Forget(const PhysicsCollider& collider) {
    if (collider.trackedPairs == 0) {
        return;
    }
    for (auto& [key, pair] : pairs) {
        if (!pair.gone && (pair.first == &collider || pair.second == &collider)) {
            // Counted off now: a collider forgotten may be gone when its pairs are.
            LosePair(pair);
            pair.gone = true;
            MarkDirty(key, pair);
        }
    }
}

void ContactTracker::LosePair(Pair& pair) {
    --pair.first->trackedPairs;
    --pair.second->trackedPairs;
}

void ContactTracker::Evaluate(std::vector<Event>& out) {
    // Sorted keys make the event order depend on collider ids, not on the order contacts arrived
    // in.
    std::sort(dirty.begin(), dirty.end());
    std::vector<Event> begins;
    for (std::uint64_t key : dirty) {
        auto it = pairs.find(key);
        if (it == pairs.end()) {
            continue;
        }
        Pair& pair = it->second;
        if (pair.gone) {
            pairs.erase(it);
            continue;
        }
        int touching = pair.touching + pair.found;
        bool trigger = pair.first->IsTrigger() || pair.second->IsTrigger();
        bool was = pair.evaluatedTouching > 0, is = touching > 0;
        bool kindChanged = was && is && trigger != pair.evaluatedTrigger;
        // The end carries the kind its begin had. Going from 2 contacts to 1 emits nothing, while
        // a touching collider that becomes a trigger gives ContactEnd, then OverlapBegin.
        if (was && (!is || kindChanged)) {
            out.push_back({pair.evaluatedTrigger ? Kind::OverlapEnd : Kind::ContactEnd, pair.first, pair.second, {}});
        }
        if (is && (!was || kindChanged)) {
            begins.push_back(
                {trigger ? Kind::OverlapBegin : Kind::ContactBegin, pair.first, pair.second, std::move(pair.snapshot)});
        }
        pair.evaluatedTouching = touching;
        pair.evaluatedTrigger = trigger;
        pair.dirty = false;
        pair.snapshotTaken = false;
        pair.snapshot = {};
        if (touching == 0) {
            LosePair(pair);
            pairs.erase(it);
        }
    }
    dirty.clear();
    std::move(begins.begin(), begins.end(), std::back_inserter(out));
}

} // namespace Engine
