#pragma once

#include "Ovreline/Ticking/TickFunc.h"
#include "Ovreline/Ticking/TickGroup.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Ovreline::Ticking {

/// The tick functions of one group, sorted by priority (lowest first) after each batch of additions; entries of
/// equal priority keep their order of addition.
class TickList {
public:
    /// Appends, unless the entry is listed already (a list never holds an entry twice).
    void Add(std::shared_ptr<TickFunc> tickFunc);
    /// Removes that entry; false when it is not listed.
    bool Remove(const TickFunc& tickFunc);
    void Sort();
    /// Runs every due entry with the same delta and time (seconds since scene load). Entries without a target
    /// are dropped with a warning, entries whose target was destroyed are dropped quietly, and an exception in
    /// one entry is logged and the rest run.
    void Tick(float deltaTime, float timeSinceWorldBoot, TickGroup currentGroup);

    bool Contains(const TickFunc& tickFunc) const;
    std::size_t Count() const { return subjects.size(); }

private:
    std::vector<std::shared_ptr<TickFunc>> subjects;
};

} // namespace Ovreline::Ticking
