/*
 * Produces the current call stack as text, one line per frame. CurrentStackTrace returns an empty
 * string when traces are switched off; otherwise it prefers the debug-information entry, linked in
 * or loaded from a module at the first request, and falls back to the exported names. Each layer
 * adds one to the skip count to hide its own frame.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/SharedLibrary.h"
#include "Engine/Core/Trace/DebugInfoTrace.h"

#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <memory>
#include <mutex>

namespace Engine {
namespace {
std::atomic<bool> stackTracesEnabled{true};

using TraceEntry = void (*)(int, std::string*);

#ifdef SKY_TRACE_LINKED
extern "C" void SkyvoraDebugInfoTrace(int skip, std::string* out);

TraceEntry LoadTraceModule() {
    return &SkyvoraDebugInfoTrace;
}
#else
// Null (after one warning) when the module cannot be loaded.
TraceEntry LoadTraceModule() {
    static std::once_flag once;
    static TraceEntry entry = nullptr;
    // Loading is tried once per process, and a failure is remembered as a null entry, so the
    // warning appears once. SharedLibrary never closes its handle, so the entry stays valid after
    // the local module object is gone.
    std::call_once(once, [] {
        SharedLibrary module = SharedLibrary::OpenBesideExecutable(DebugInfoTraceModule);
        entry = module.Find<TraceEntry>(DebugInfoTraceEntry);
        if (entry == nullptr) {
            Log::Warning(fmt::format(
                "stack traces name only exported functions, without files and lines: the stack-trace module "
                "cannot be loaded ({})",
                module.Problem()));
        }
    });
    return entry;
}
#endif

// Without the module: the names the executable exports, no files or lines.
std::string ExportedNamesTrace(int skip) {
    void* frames[64];
    const int count = backtrace(frames, 64);
    // backtrace_symbols returns one malloc'd block holding the array and its strings, so a single
    // free releases it all. If it returns null, the frames are still listed, each as "?".
    std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames, count), &std::free);
    std::string out;
    // With a caller's skip of 0, CurrentStackTrace passes 1 and the loop starts at 2: frame 0 is
    // this function, frame 1 CurrentStackTrace.
    for (int i = skip + 1; i < count; ++i) {
        // "file(mangled+offset) [address]"
        std::string line = names ? names.get()[i] : "";
        std::string name = "?";
        const auto open = line.find('(');
        const auto plus = line.find('+', open);
        // "game(_Z3foov+0x1a)" yields _Z3foov, shown as foo(); "game(+0x1a)" has nothing between
        // the marks and stays "?".
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
            std::string mangled = line.substr(open + 1, plus - open - 1);
            int status = 0;
            std::unique_ptr<char, decltype(&std::free)> plain(
                abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
            name = status == 0 && plain ? plain.get() : mangled;
        }
        out += fmt::format("  at {}\n", name);
    }
    return out;
}

} // namespace

void SetStackTracesEnabled(bool enabled) {
    stackTracesEnabled = enabled;
}

std::string CurrentStackTrace(int skip) {
    if (!stackTracesEnabled) {
        return {};
    }
    if (TraceEntry entry = LoadTraceModule()) {
        std::string out;
        entry(skip + 1, &out);
        return out;
    }
    return ExportedNamesTrace(skip + 1);
}

} // namespace Engine
