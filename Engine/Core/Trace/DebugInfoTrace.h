#pragma once

#include <string>

namespace Engine {

/// The stack-trace module's file, beside the game's executable, and its entry, a C name to look up:
/// `void (int skip, std::string* out)` writes the caller's stack without its innermost `skip` frames, one
/// "  at FUNCTION (FILE:LINE)" line each.
inline constexpr const char* DebugInfoTraceModule = "skyvora-trace.so";
inline constexpr const char* DebugInfoTraceEntry = "SkyvoraDebugInfoTrace";

} // namespace Engine
