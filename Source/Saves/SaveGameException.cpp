#include "Source/Saves/SaveGameException.h"

#include <fmt/format.h>

namespace Source::Saves {

SaveGameException::SaveGameException(std::string_view message, Reason why) : SaveGameException(message, why, nullptr) {}

SaveGameException::SaveGameException(std::string_view message, Reason why, std::exception_ptr inner)
    : std::runtime_error(fmt::format("{}\nReason: {}", message, ToString(why))), reason(why), cause(std::move(inner)) {}

std::string_view ToString(SaveGameException::Reason reason) {
    switch (reason) {
    case SaveGameException::Reason::SaveSystem:
        return "SaveSystem";
    case SaveGameException::Reason::FileCorrupt:
        return "FileCorrupt";
    case SaveGameException::Reason::AccessViolation:
        return "AccessViolation";
    case SaveGameException::Reason::DiskFull:
        return "DiskFull";
    case SaveGameException::Reason::FileEmpty:
        return "FileEmpty";
    case SaveGameException::Reason::UnexpectedError:
        return "UnexpectedError";
    }
    return "Unknown";
}

} // namespace Source::Saves
