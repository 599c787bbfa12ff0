#pragma once

#include "Engine/Physics/Box2d/PhysicsContact.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

/// Turns Box2D's per-shape contacts into one begin and one end per pair of colliders. Each pair
/// counts its touching shape contacts; Evaluate, run after every sub-step, compares each changed pair
/// with its state at the previous evaluation. So a collider rebuilt between steps, or a body whose
/// type changes, keeps its contacts without a spurious end and begin, and a box crossing the child
/// edges of one chain stays in contact.
class ContactTracker {
public:
    /// Data of the moment a pair met. Normals point from `second` towards `first`; the relative
    /// velocity is first's minus second's.
    struct Snapshot {
        std::vector<ContactPoint> points;
        Vec2 relativeVelocity;
    };

    enum class Kind { ContactEnd, OverlapEnd, ContactBegin, OverlapBegin };

    /// `first` is the collider with the lower id.
    struct Event {
        Kind kind;
        PhysicsCollider* first;
        PhysicsCollider* second;
        Snapshot snapshot;
    };

    /// One more shape contact of the pair touches. Returns the snapshot to fill when this may start
    /// the pair's contact, else null. Either order of the colliders.
    Snapshot* Touch(PhysicsCollider& a, PhysicsCollider& b);
    void Untouch(PhysicsCollider& a, PhysicsCollider& b);

    /// Contacts found by the physics layer itself (kinematic bodies against static ones) are found
    /// anew each sub-step: Begin clears last sub-step's, TouchFound counts this one's.
    void BeginFoundContacts();
    Snapshot* TouchFound(PhysicsCollider& a, PhysicsCollider& b);

    /// The collider goes: its pairs end without events.
    void Forget(const PhysicsCollider& collider);

    /// Appends the pairs' changes since the last evaluation: ends, then begins, each by pair.
    void Evaluate(std::vector<Event>& out);

    size_t PairCount() const { return pairs.size(); }

private:
    struct Pair {
        PhysicsCollider* first = nullptr;
        PhysicsCollider* second = nullptr;
        int touching = 0;
        int found = 0;
        int evaluatedTouching = 0;
        bool evaluatedTrigger = false;
        bool dirty = false;
        bool gone = false;
        bool snapshotTaken = false;
        Snapshot snapshot;
    };

    Pair& At(PhysicsCollider& a, PhysicsCollider& b, std::uint64_t& key);
    Snapshot* Count(PhysicsCollider& a, PhysicsCollider& b, int Pair::*counter);
    void MarkDirty(std::uint64_t key, Pair& pair);
    static void LosePair(Pair& pair);

    std::unordered_map<std::uint64_t, Pair> pairs;
    std::vector<std::uint64_t> dirty;
    std::vector<std::uint64_t> withFound;
};

} // namespace Engine
