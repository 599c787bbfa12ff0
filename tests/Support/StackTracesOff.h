#pragma once

#include "Engine/Core/Log.h"

namespace Tests {

/// Logged failures carry no stack trace while alive: resolving one takes the best part of a second under the
/// sanitizers, and a test of failure paths logs many.
struct StackTracesOff {
    StackTracesOff() { Engine::SetStackTracesEnabled(false); }
    ~StackTracesOff() { Engine::SetStackTracesEnabled(true); }
    StackTracesOff(const StackTracesOff&) = delete;
    StackTracesOff& operator=(const StackTracesOff&) = delete;
};

} // namespace Tests
