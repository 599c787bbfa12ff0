#pragma once

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"

#include <exception>
#include <string_view>

namespace Engine {

namespace ShieldDetail {
void Report(const std::exception* error, std::string_view callback, const Object* target);
}

/// Runs `call`, a call into game code. An exception is logged as an error (message, line break, stack trace)
/// naming `callback` and the target object, and swallowed so the loop goes on. Returns false when it threw.
template <class F>
bool Shield(std::string_view callback, const Object* target, F&& call) noexcept {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        ShieldDetail::Report(&error, callback, target);
    } catch (...) {
        ShieldDetail::Report(nullptr, callback, target);
    }
    return false;
}

} // namespace Engine
