#pragma once

#include "Ovreline/Core/Exceptions/GameException.h"

#include <memory>
#include <string>
#include <utility>

namespace Source::Data {

/// The run-time state an authored asset carries (an aircraft's saved status, a route's progress): made fresh with
/// the asset, replaceable by the save, never null. A Clone of the asset gets its own copy, so changes made through
/// a copy never reach the authored asset.
template <class T>
class AssetState {
public:
    AssetState() : value(std::make_shared<T>()) {}
    AssetState(const AssetState& other) : value(std::make_shared<T>(*other.value)) {}
    AssetState& operator=(const AssetState&) = delete;

    T& operator*() const { return *value; }
    T* operator->() const { return value.get(); }
    const std::shared_ptr<T>& Get() const { return value; }
    /// Throws GameException for null: `owner` names the asset in the message.
    void Set(std::shared_ptr<T> state, const std::string& owner) {
        if (state == nullptr) {
            throw Ovreline::Core::Exceptions::GameException(
                owner + ": its saved state cannot be set to none; pass a fresh state instead");
        }
        value = std::move(state);
    }

private:
    std::shared_ptr<T> value;
};

} // namespace Source::Data
