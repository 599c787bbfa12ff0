// The stack-trace module: call stacks symbolised from the debug information, loaded by the engine at the first
// trace asked for, so that a run that logs no failure never loads the debug-information libraries.
#include "Engine/Core/Trace/DebugInfoTrace.h"

#include <backward.hpp>
#include <sstream>

extern "C" [[gnu::visibility("default")]] void SkyvoraDebugInfoTrace(int skip, std::string* out) {
    backward::StackTrace trace;
    trace.load_here(64);
    trace.skip_n_firsts(static_cast<size_t>(skip) + 1);
    backward::TraceResolver resolver;
    resolver.load_stacktrace(trace);
    std::ostringstream text;
    for (size_t i = 0; i < trace.size(); ++i) {
        backward::ResolvedTrace frame = resolver.resolve(trace[i]);
        text << "  at " << (frame.object_function.empty() ? "?" : frame.object_function);
        if (!frame.source.filename.empty()) {
            text << " (" << frame.source.filename << ":" << frame.source.line << ")";
        }
        text << "\n";
    }
    *out = text.str();
}
