/*
 * Keeps shared entries in a vector and walks it by index, running those that are due and dropping
 * those that have no target. Entries are matched by address, so two separate objects never count
 * as the same one. Sorting is a separate step that the caller runs after adding.
 */
#include "Ovreline/Ticking/TickList.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <exception>

namespace Ovreline::Ticking {

void TickList::Add(std::shared_ptr<TickFunc> tickFunc) {
    if (!Contains(*tickFunc)) {
        subjects.push_back(std::move(tickFunc));
    }
}

bool TickList::Contains(const TickFunc& tickFunc) const {
    return std::any_of(subjects.begin(), subjects.end(), [&](const auto& entry) { return entry.get() == &tickFunc; });
}

bool TickList::Remove(const TickFunc& tickFunc) {
    auto at =
        std::find_if(subjects.begin(), subjects.end(), [&](const auto& entry) { return entry.get() == &tickFunc; });
    if (at == subjects.end()) {
        return false;
    }
    subjects.erase(at);
    return true;
}

void TickList::Sort() {
    std::stable_sort(subjects.begin(), subjects.end(),
                     [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
}

void TickList::Tick(float deltaTime, float timeSinceWorldBoot, TickGroup currentGroup) {
    for (std::size_t i = 0; i < subjects.size();) {
        TickFunc* entry = subjects[i].get();
        if (entry == nullptr || !entry->HasTickTarget()) {
            if (entry == nullptr || !entry->HasLostTickTarget()) {
                Engine::Log::Warning(
                    "Found null reference in ticking subject pool or TickFunc without target. Removing it.");
            }
            if (entry != nullptr) {
                // Clears the registered mark so that TickManager, which skips entries still
                // marked, can accept this one again.
                entry->MarkUnregistered();
            }
            // Erasing shifts the later entries down, so i stays put: with three entries and i = 1,
            // the old entry 2 is now at 1 and would be missed if i advanced.
            subjects.erase(subjects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (entry->CanTickNow(timeSinceWorldBoot)) {
            try {
                entry->Tick(deltaTime, timeSinceWorldBoot, currentGroup);
            } catch (const std::exception& error) {
                Engine::Log::Exception(error);
            } catch (...) {
                Engine::Log::Error("A tick function threw something that is not an exception\n" +
                                   Engine::CurrentStackTrace());
            }
        }
        ++i;
    }
}

} // namespace Ovreline::Ticking
