/*
 * Shortens a full type name to its last part by scanning once for scope separators.
 */
#include "Ovreline/Core/ClassName.h"

#include "Engine/Core/Object.h"

namespace Ovreline::Core {

std::string ClassName(const std::type_info& type) {
    std::string name = Engine::TypeName(type);
    // The last scope that is not inside template arguments.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') {
            ++depth;
        } else if (name[i] == '>') {
            --depth;
        } else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            // For "a::B<c::D>" start becomes 3; the inner "::" is at depth 1 and skipped, leaving
            // "B<c::D>".
            start = i + 2;
        }
    }
    return name.substr(start);
}

} // namespace Ovreline::Core
