/*
 * Relates port kinds to tag types in two ways: GetTagForType names the single type for a kind, and
 * PortMatchesTagType tests whether a given type may pass. The second is wider for numbers: an Int
 * port maps to Int but also accepts Float.
 */
#include "Ovreline/Bt/Nodes/Ports/NbtPort.h"

#include "Ovreline/Core/Exceptions/ArgumentOutOfRangeException.h"

#include <fmt/format.h>

namespace Ovreline::Bt::Nodes::Ports {

namespace {

// Supplies the wording for the exception below; the views point at literals, so they stay valid.
std::string_view KindName(PortKind kind) {
    switch (kind) {
    case PortKind::Flow:
        return "Port";
    case PortKind::Bool:
        return "NbtBooleanPort";
    case PortKind::Int:
        return "NbtIntPort";
    case PortKind::Float:
        return "NbtFloatPort";
    case PortKind::Number:
        return "NbtNumberPort";
    case PortKind::String:
        return "NbtStringPort";
    }
    return "unknown";
}

} // namespace

Engine::NbtTagType GetTagForType(PortKind portType) {
    switch (portType) {
    case PortKind::Int:
        return Engine::NbtTagType::Int;
    case PortKind::Float:
        return Engine::NbtTagType::Float;
    case PortKind::Bool:
        return Engine::NbtTagType::Byte;
    case PortKind::String:
        return Engine::NbtTagType::String;
    default:
        // Number lands here because it accepts two tag types and has no single one, and Flow
        // because it matches no tag.
        throw Core::Exceptions::ArgumentOutOfRangeException(
            "portType", static_cast<std::int64_t>(portType),
            fmt::format("{} is of unsupported type: {}. No known NbtTagType exists for this.", "portType",
                        KindName(portType)));
    }
}

bool PortMatchesTagType(PortKind portType, Engine::NbtTagType tagType) {
    switch (portType) {
    case PortKind::Number:
    case PortKind::Int:
    case PortKind::Float:
        return tagType == Engine::NbtTagType::Int || tagType == Engine::NbtTagType::Float;
    case PortKind::Bool:
        return tagType == Engine::NbtTagType::Byte;
    case PortKind::String:
        return tagType == Engine::NbtTagType::String;
    case PortKind::Flow:
        return false;
    }
    // For a value outside the enumerators, which matches nothing.
    return false;
}

} // namespace Ovreline::Bt::Nodes::Ports
