#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Core/EnumNames.h"
#include "Engine/Core/TimeSpan.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Engine {

/// A composite format or a format string that cannot be applied to its arguments.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One argument of a composite format. Holds strings by view: it lives only for the call.
/// An enumeration shows its name from its EnumNamesOf table, else its number.
class FormatArg {
public:
    using Value = std::variant<std::int64_t, std::uint64_t, float, double, bool, std::string_view, DateTime, TimeSpan>;

    template <std::signed_integral T>
    requires(!std::same_as<T, char>) FormatArg(T number) : value(static_cast<std::int64_t>(number)) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) FormatArg(T number) : value(static_cast<std::uint64_t>(number)) {}
    FormatArg(char) = delete; // ambiguous between a number and a letter: pass a string
    FormatArg(bool flag) : value(flag) {}
    FormatArg(float number) : value(number) {}
    FormatArg(double number) : value(number) {}
    FormatArg(std::string_view text) : value(text) {}
    FormatArg(const std::string& text) : value(std::string_view(text)) {}
    FormatArg(const char* text) : value(std::string_view(text)) {}
    FormatArg(DateTime date) : value(date) {}
    FormatArg(TimeSpan span) : value(span) {}
    template <typename E>
    requires std::is_enum_v<E> FormatArg(E enumerator) : value(FromEnum(enumerator)) {}

    const Value& Get() const { return value; }

private:
    template <typename E>
    static Value FromEnum(E enumerator) {
        if constexpr (NamedEnum<E>) {
            if (auto name = EnumToName(enumerator)) {
                return *name;
            }
        }
        using Number = std::underlying_type_t<E>;
        if constexpr (std::is_signed_v<Number>) {
            return static_cast<std::int64_t>(enumerator);
        } else {
            return static_cast<std::uint64_t>(enumerator);
        }
    }

    Value value;
};

/// Fills a composite format: "{index[,alignment][:format]}" placeholders, "{{" and "}}" for braces.
/// Culture-invariant ('.' decimal point, ',' group separator). Numbers take custom patterns of
/// '0', '#', '.', ',' and quoted or escaped literals ("00", "####", "#,0.0"), or D[n], F[n], N[n]
/// and G; rounding is to nearest with halves away from zero, on the number's exact value, and a
/// result that rounds to zero shows no minus sign. Floats without a format show the shortest text
/// that reads back the same. Dates take custom patterns (yy, yyyy, M, MM, d, dd, H, HH, h, hh, m,
/// mm, s, ss, f...) and show "MM/dd/yyyy HH:mm:ss" without one; time spans take d, h, hh, m, mm,
/// s, ss, f... with quoted literals and show "[-][d.]hh:mm:ss[.fffffff]" without one. Strings and
/// booleans ("True", "False") ignore format strings. Throws FormatError on a malformed pattern.
std::string FormatArgs(std::string_view composite, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view composite, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatArgs(composite, list);
}

/// One value under the text that follows a placeholder's colon ("00", "yy-MM-dd-HH-mm-ss").
std::string FormatValue(const FormatArg& value, std::string_view formatString);

} // namespace Engine
