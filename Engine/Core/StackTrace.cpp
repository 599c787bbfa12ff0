// The one file that includes backward-cpp: symbolised stack traces for logged exceptions.
#include "Engine/Core/Log.h"

#include <atomic>
#include <backward.hpp>
#include <sstream>

namespace Engine {
namespace {
std::atomic<bool> stackTracesEnabled{true};
} // namespace

void SetStackTracesEnabled(bool enabled) {
    stackTracesEnabled = enabled;
}

std::string CurrentStackTrace(int skip) {
    if (!stackTracesEnabled) {
        return {};
    }
    backward::StackTrace trace;
    trace.load_here(64);
    trace.skip_n_firsts(static_cast<size_t>(skip) + 1);
    backward::TraceResolver resolver;
    resolver.load_stacktrace(trace);
    std::ostringstream out;
    for (size_t i = 0; i < trace.size(); ++i) {
        backward::ResolvedTrace frame = resolver.resolve(trace[i]);
        out << "  at " << (frame.object_function.empty() ? "?" : frame.object_function);
        if (!frame.source.filename.empty()) {
            out << " (" << frame.source.filename << ":" << frame.source.line << ")";
        }
        out << "\n";
    }
    return out.str();
}

} // namespace Engine
