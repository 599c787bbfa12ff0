#pragma once

#include "Engine/Core/Shield.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

/// A simple list of callbacks for an engine notification. Each call is shielded; callbacks added or removed
/// while it runs take effect from the next Invoke.
template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    /// Returns an id for Remove.
    std::uint64_t Add(Callback callback) {
        entries.push_back({++lastId, std::move(callback)});
        return lastId;
    }
    void Remove(std::uint64_t id) {
        std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; });
    }
    void Clear() { entries.clear(); }
    std::size_t Count() const { return entries.size(); }

    void Invoke(std::string_view what, Args... args) const {
        auto snapshot = entries;
        for (const auto& entry : snapshot) {
            Shield(what, nullptr, [&] { entry.callback(args...); });
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        Callback callback;
    };
    std::vector<Entry> entries;
    std::uint64_t lastId = 0;
};

} // namespace Engine
