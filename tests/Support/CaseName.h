#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace Tests {

/// A table row's description as a test name: "lower priorities run first" -> "LowerPrioritiesRunFirst".
inline std::string CaseName(std::string_view description) {
    std::string name;
    bool upper = true;
    for (char c : description) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

} // namespace Tests
