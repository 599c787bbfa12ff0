/*
 * Turns numbers, dates, time spans, booleans and strings into text by .NET-style patterns, either
 * one value at a time or through numbered placeholders in a composite string. FormatOne picks a
 * path by the type the argument holds. Integers and patterned floating values become a Decimal of
 * exact digits, which FormatCustom scales, rounds and lays out along the parsed pattern; the
 * standard forms F, N and D are rewritten as custom patterns and take the same route. Floating
 * values without a pattern use the shortest round-trip text instead, and dates and spans share a
 * walker that hands runs of equal letters to a callback. Malformed or unsupported patterns end in
 * Fail, which throws FormatError.
 */
#include "Engine/Core/Format.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <optional>
#include <vector>

namespace Engine {

namespace {

// Being noreturn lets callers end a switch case or a value-returning function with this call.
// `pattern` should be the full text the caller was given, since the message quotes it.
[[noreturn]] void Fail(std::string_view what, std::string_view pattern) {
    throw FormatError(fmt::format("Format: {} in \"{}\"", what, pattern));
}

// ---- Exact decimal digits of a number -----------------------------------------------------------

// value = ±0.d1d2d3... × 10^intDigits, i.e. `intDigits` digits stand before the decimal point.
struct Decimal {
    // Digits run from the most significant down and may have leading zeros. At least `intDigits`
    // of them are present, and `intDigits` is at least 1, so FormatCustom can cut the text there
    // without a range check.
    std::string digits;
    int intDigits = 1;
    bool negative = false;

    bool IsZero() const { return digits.find_first_not_of('0') == std::string::npos; }

    // Moves the decimal point without touching the value's digits, so no precision is lost. Zeros
    // fill whichever side runs short: "5" with one integer digit scaled by -3 becomes "0005", read
    // as 0.005, and scaled by 2 becomes "500".
    void Scale(int powerOfTen) {
        intDigits += powerOfTen;
        if (intDigits < 1) {
            digits.insert(0, static_cast<size_t>(1 - intDigits), '0');
            intDigits = 1;
        }
        if (digits.size() < static_cast<size_t>(intDigits)) {
            digits.append(static_cast<size_t>(intDigits) - digits.size(), '0');
        }
    }

    // To `fractionDigits` places, halves away from zero. The digits are exact, so a first dropped
    // digit of 5 or more means the rest is at least half a unit.
    void Round(int fractionDigits) {
        // Index of the first digit to drop. It is also the exact length of `digits` on return,
        // apart from the extra digit a final carry adds.
        auto cut = static_cast<size_t>(intDigits + fractionDigits);
        if (digits.size() < cut) {
            digits.append(cut - digits.size(), '0');
            return;
        }
        bool up = digits.size() > cut && digits[cut] >= '5';
        digits.resize(cut);
        // The carry walks left while it meets nines. 9.96 to one place keeps "99", is rounded up
        // by the 6, turns to "00" and leaves `up` set, so the step below prepends 1 and gives
        // "100" with two integer digits, 10.0.
        for (size_t i = cut; up && i-- > 0;) {
            up = digits[i] == '9';
            digits[i] = up ? '0' : static_cast<char>(digits[i] + 1);
        }
        if (up) {
            digits.insert(digits.begin(), '1');
            ++intDigits;
        }
    }
};

Decimal FromInteger(std::uint64_t magnitude, bool negative) {
    std::string digits = std::to_string(magnitude);
    // The length has to be read before `digits` is moved into the result.
    int count = static_cast<int>(digits.size());
    return {std::move(digits), count, negative};
}

// Expands the binary value to its full decimal digits, so that Round decides on the true value and
// not on a shortened one. 2.675 is stored slightly below that, so two places give 2.67, while
// 0.125 is an exact tie and gives 0.13. The value must be finite; FormatFloating filters NaN and
// infinities first.
Decimal FromFloating(double value) {
    Decimal result{"0", 1, std::signbit(value)};
    double magnitude = std::fabs(value);
    if (magnitude == 0) {
        return result;
    }
    // Fixed notation with one place per binary place of the lowest significand bit is exact.
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    // frexp gives a magnitude in [0.5, 1) times 2^exponent, so the lowest of the 53 significand
    // bits is worth 2^(exponent-53). For 0.5 the exponent is 0 and 53 places are asked for. Large
    // values need no places, and 1074 is enough for the smallest subnormal, 2^-1074.
    int places = std::clamp(53 - exponent, 0, 1074);
    // Room for both extremes: 309 integer digits for the largest double, or "0." and 1074 places
    // for the smallest.
    std::array<char, 1500> buffer{};
    auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::fixed, places);
    assert(error == std::errc());
    std::string_view text(buffer.data(), static_cast<size_t>(end - buffer.data()));
    size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    result.digits = std::string(whole);
    // With zero places to_chars writes no point, and the whole text is then the integer part.
    if (point != std::string_view::npos) {
        result.digits.append(text.substr(point + 1));
    }
    result.intDigits = static_cast<int>(whole.size());
    return result;
}

// ---- Custom numeric patterns ("00", "####", "#,0.00") -------------------------------------------

struct NumericPattern {
    enum class Kind { Zero, Hash, Point, Literal };
    struct Token {
        Kind kind;
        std::string text;
    };
    std::vector<Token> tokens;
    int intPlaceholders = 0;
    // Integer digits to show at least, counted from the leftmost '0' to the point, so a '#' after
    // a '0' counts too: "0#" gives 2 and "#0" gives 1.
    int minIntDigits = 0;
    int fracPlaceholders = 0;
    // Fraction digits to keep even when they are zero, counted up to the rightmost '0': "0.0#"
    // gives 1 and "0.#0" gives 2.
    int minFracDigits = 0;
    bool grouping = false;
    int thousandsScale = 0;
    // Each unquoted '%' multiplies the value by 100 and is also written out as a literal.
    int percents = 0;
};

// Appends a quoted ('...' or "...") or escaped (\x) literal starting at `i`; returns the index after it.
size_t ReadLiteral(std::string_view pattern, size_t i, std::string& out, std::string_view whole) {
    char c = pattern[i];
    if (c == '\\') {
        if (i + 1 >= pattern.size()) {
            Fail("a backslash ends the pattern", whole);
        }
        out += pattern[i + 1];
        return i + 2;
    }
    size_t close = pattern.find(c, i + 1);
    if (close == std::string_view::npos) {
        Fail("a quoted literal is not closed", whole);
    }
    out.append(pattern.substr(i + 1, close - i - 1));
    return close + 1;
}

// "E0", "e+0", "E-00": an exponent in a custom pattern.
bool StartsExponent(std::string_view pattern, size_t i) {
    if (i < pattern.size() && (pattern[i] == '+' || pattern[i] == '-')) {
        ++i;
    }
    return i < pattern.size() && pattern[i] == '0';
}

// Reads the pattern once from left to right. A comma's meaning depends on what follows it: between
// two integer placeholders it turns grouping on, after the last one it scales, and after the point
// it is ignored. "#,0" therefore groups, while "0,," divides by a million.
NumericPattern ParseNumeric(std::string_view pattern) {
    using Kind = NumericPattern::Kind;
    NumericPattern result;
    // Neighbouring literal characters are merged into one token.
    auto literal = [&](std::string text) {
        if (!result.tokens.empty() && result.tokens.back().kind == Kind::Literal) {
            result.tokens.back().text += text;
        } else {
            result.tokens.push_back({Kind::Literal, std::move(text)});
        }
    };
    bool afterPoint = false;
    int commasSincePlaceholder = 0;
    int firstZero = -1;
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == '0' || c == '#') {
            Kind kind = c == '0' ? Kind::Zero : Kind::Hash;
            if (afterPoint) {
                ++result.fracPlaceholders;
                if (kind == Kind::Zero) {
                    result.minFracDigits = result.fracPlaceholders;
                }
            } else {
                // A comma before the first placeholder has no digit to its left, so it does not
                // switch grouping on; the reset below then forgets it.
                if (commasSincePlaceholder > 0 && result.intPlaceholders > 0) {
                    result.grouping = true;
                }
                commasSincePlaceholder = 0;
                if (kind == Kind::Zero && firstZero < 0) {
                    firstZero = result.intPlaceholders;
                }
                ++result.intPlaceholders;
            }
            result.tokens.push_back({kind, {}});
            ++i;
        } else if (c == '.') {
            // Further points are dropped without an error.
            if (!afterPoint) {
                afterPoint = true;
                result.tokens.push_back({Kind::Point, {}});
            }
            ++i;
        } else if (c == ',') {
            if (!afterPoint) {
                ++commasSincePlaceholder;
            }
            ++i;
        } else if (c == '%') {
            ++result.percents;
            literal("%");
            ++i;
        } else if (c == ';') {
            Fail("pattern sections (';') are not supported", pattern);
        } else if ((c == 'E' || c == 'e') && StartsExponent(pattern, i + 1)) {
            Fail("exponent notation is not supported", pattern);
        } else if (c == '\\' || c == '\'' || c == '"') {
            std::string text;
            i = ReadLiteral(pattern, i, text, pattern);
            literal(std::move(text));
        } else {
            literal(std::string(1, c));
            ++i;
        }
    }
    // Commas right of the last integer placeholder divide by a thousand each.
    if (result.intPlaceholders > 0) {
        result.thousandsScale = commasSincePlaceholder;
    }
    result.minIntDigits = firstZero < 0 ? 0 : result.intPlaceholders - firstZero;
    return result;
}

// Scaling comes before rounding, so "0%" turns 0.256 into 25.6 and then 26%. Digits are then
// placed by position from the right, which lets literals sit between placeholders: 12345 with
// "00-00" gives "123-45".
std::string FormatCustom(Decimal number, std::string_view patternText) {
    using Kind = NumericPattern::Kind;
    NumericPattern pattern = ParseNumeric(patternText);
    number.Scale(2 * pattern.percents - 3 * pattern.thousandsScale);
    number.Round(pattern.fracPlaceholders);

    std::string whole = number.digits.substr(0, static_cast<size_t>(number.intDigits));
    std::string fraction = number.digits.substr(static_cast<size_t>(number.intDigits));
    // Leading zeros go first and come back only as far as the pattern demands. With "#.0", 0.5 has
    // no integer digits left and prints as ".5". For an all-zero part the search finds nothing,
    // and min turns that into erasing everything.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.size() < static_cast<size_t>(pattern.minIntDigits)) {
        whole.insert(0, static_cast<size_t>(pattern.minIntDigits) - whole.size(), '0');
    }
    while (fraction.size() > static_cast<size_t>(pattern.minFracDigits) && fraction.back() == '0') {
        fraction.pop_back();
    }

    std::string out;
    // The zero test looks at the rounded digits, so -0.001 with "0.00" prints "0.00" without a
    // sign.
    if (number.negative && !number.IsZero()) {
        out += '-';
    }
    const int length = static_cast<int>(whole.size());
    auto emitWhole = [&](int fromRight, int toRight) { // digits at positions fromRight..toRight (from the right)
        for (int p = fromRight; p >= toRight; --p) {
            out += whole[static_cast<size_t>(length - 1 - p)];
            // Position 0 is the units digit, so a separator follows positions 3, 6, 9 and so on.
            // 1234567 becomes "1,234,567".
            if (pattern.grouping && p > 0 && p % 3 == 0) {
                out += ',';
            }
        }
    };
    int intIndex = 0;
    int fracIndex = 0;
    bool pointSeen = false;
    for (const auto& token : pattern.tokens) {
        switch (token.kind) {
        case Kind::Literal:
            out += token.text;
            break;
        case Kind::Point:
            pointSeen = true;
            // A pattern such as ".00" has nowhere to put integer digits, so they are written in
            // front of the point: 12.5 gives "12.50".
            if (pattern.intPlaceholders == 0) {
                emitWhole(length - 1, 0);
            }
            // The point disappears with the last fraction digit, so 2 with "0.##" prints "2".
            if (!fraction.empty()) {
                out += '.';
            }
            break;
        case Kind::Zero:
        case Kind::Hash:
            if (pointSeen) {
                if (static_cast<size_t>(fracIndex) < fraction.size()) {
                    out += fraction[static_cast<size_t>(fracIndex)];
                }
                ++fracIndex;
            } else {
                int position = pattern.intPlaceholders - 1 - intIndex;
                // The first placeholder also writes the digits that exceed the number of
                // placeholders, so a short pattern does not cut a large number. 1234567 with "#,0"
                // has two placeholders: positions 6 to 2 are written here and 1 and 0 by the
                // placeholders themselves.
                if (intIndex == 0 && length > pattern.intPlaceholders) {
                    emitWhole(length - 1, position + 1);
                }
                // A position beyond the digits prints nothing. Zeros demanded by '0' are already
                // part of `whole`, so '0' and '#' need no separate handling here.
                if (position < length) {
                    emitWhole(position, position);
                }
                ++intIndex;
            }
            break;
        }
    }
    return out;
}

// ---- Standard numeric formats --------------------------------------------------------------------

struct Standard {
    char letter = 0;
    int precision = -1; // -1: none given
};

// "F2", "N0", "D5", "G": a letter and at most two digits. Anything else is a custom pattern.
std::optional<Standard> ParseStandard(std::string_view formatText) {
    // The length limit keeps the precision at 99 or less. A lone letter always counts as a
    // standard format, so "x" fails as unsupported instead of printing as a literal.
    if (formatText.empty() || !std::isalpha(static_cast<unsigned char>(formatText[0])) || formatText.size() > 3 ||
        formatText.substr(1).find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    Standard result{static_cast<char>(std::toupper(static_cast<unsigned char>(formatText[0]))), -1};
    if (formatText.size() > 1) {
        result.precision = std::stoi(std::string(formatText.substr(1)));
    }
    return result;
}

std::string FixedPattern(int decimals, bool grouping) {
    // The '#' is there so that the comma stands between two placeholders and enables grouping; the
    // '0' keeps one integer digit. Two decimals with grouping give "#,0.00".
    std::string pattern = grouping ? "#,0" : "0";
    if (decimals > 0) {
        pattern += '.';
        pattern.append(static_cast<size_t>(decimals), '0');
    }
    return pattern;
}

// The shortest text that reads back as the same value; scientific notation beyond the digits a
// float (7) or a double (15) holds, or below 1e-5.
template <typename T>
std::string FormatShortest(T value) {
    std::array<char, 64> buffer{};
    auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    assert(error == std::errc());
    std::string_view text(buffer.data(), static_cast<size_t>(end - buffer.data()));
    bool negative = text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    size_t e = text.find('e');
    std::string digits(text.substr(0, e));
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    int exponent = std::stoi(std::string(text.substr(e + 1)));

    std::string out = negative ? "-" : "";
    constexpr int Precision = std::is_same_v<T, float> ? 7 : 15;
    // For a float, 1.5e7 has exponent 7 and prints "1.5E+07"; 0.00001 has exponent -5 and is still
    // written out in full.
    if (exponent >= Precision || exponent < -5) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        auto wholeCount = static_cast<size_t>(exponent + 1);
        // Fewer digits than integer places means a round number: 1200 arrives as "1.2e+03", and
        // two zeros are appended to "12".
        if (digits.size() <= wholeCount) {
            out += digits;
            out.append(wholeCount - digits.size(), '0');
        } else {
            out += digits.substr(0, wholeCount);
            out += '.';
            out += digits.substr(wholeCount);
        }
    }
    return out;
}

std::string FormatInteger(Decimal number, std::string_view formatText) {
    if (auto standard = ParseStandard(formatText)) {
        switch (standard->letter) {
        case 'D':
            // D pads with zeros by using a pattern of that many '0's: -42 with "D5" gives
            // "-00042". The minimum of 1 covers both "D" and "D0", so zero still prints a digit.
            return FormatCustom(std::move(number),
                                std::string(static_cast<size_t>(std::max(standard->precision, 1)), '0'));
        case 'F':
        case 'N':
            return FormatCustom(std::move(number), FixedPattern(standard->precision < 0 ? 2 : standard->precision,
                                                                standard->letter == 'N'));
        case 'G':
            // G with a precision leaves the switch and is reported as unsupported.
            if (standard->precision < 0) {
                return FormatCustom(std::move(number), "0");
            }
            break;
        default:
            break;
        }
        Fail("the standard number format is not supported", formatText);
    }
    return FormatCustom(std::move(number), formatText.empty() ? "0" : formatText);
}

template <typename T>
std::string FormatFloating(T value, std::string_view formatText) {
    // NaN and infinities are answered before the pattern is looked at, so even an unsupported
    // pattern raises no error for them.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    if (formatText.empty()) {
        return FormatShortest(value);
    }
    if (auto standard = ParseStandard(formatText)) {
        switch (standard->letter) {
        case 'F':
        case 'N':
            return FormatCustom(FromFloating(value), FixedPattern(standard->precision < 0 ? 2 : standard->precision,
                                                                  standard->letter == 'N'));
        case 'G':
        case 'R':
            if (standard->precision < 0) {
                return FormatShortest(value);
            }
            break;
        default:
            break;
        }
        Fail("the standard number format is not supported for a fractional number", formatText);
    }
    return FormatCustom(FromFloating(value), formatText);
}

// ---- Dates and time spans -----------------------------------------------------------------------

void AppendPadded(std::string& out, std::int64_t value, size_t width) {
    // The width is a minimum and longer values are not cut: 2024 with "yyy" prints "2024".
    out += fmt::format("{:0{}}", value, width);
}

void AppendFraction(std::string& out, std::int64_t ticksOfSecond, size_t digits) {
    // A tick is 100 ns, so a second has seven decimal places. The text is cut, not rounded:
    // 1239999 ticks with "fff" give "123". Callers limit `digits` to 7.
    out += fmt::format("{:07}", ticksOfSecond).substr(0, digits);
}

// Walks a date or time-span pattern. Quoted and escaped literals and the '%' that marks a lone
// specifier are handled here; each run of one other character goes to `field(out, c, run)`.
template <typename Field>
std::string WalkPattern(std::string_view formatText, Field field) {
    std::string out;
    for (size_t i = 0; i < formatText.size();) {
        char c = formatText[i];
        if (c == '\\' || c == '\'' || c == '"') {
            i = ReadLiteral(formatText, i, out, formatText);
        } else if (c == '%') {
            // Skipping '%' also splits runs, so "d%d" reaches the callback as two runs of one.
            // "%d" is how a date pattern asks for a single specifier, since FormatDate rejects
            // patterns one character long.
            ++i;
        } else {
            size_t end = std::min(formatText.find_first_not_of(c, i), formatText.size());
            field(out, c, end - i);
            i = end;
        }
    }
    return out;
}

void LimitRun(std::string_view formatText, char c, size_t run, size_t most) {
    if (run > most) {
        Fail(fmt::format("'{}' repeated {} times is not supported", c, run), formatText);
    }
}

std::string FormatDate(DateTime date, std::string_view formatText) {
    if (formatText.empty()) {
        formatText = "MM/dd/yyyy HH:mm:ss";
    } else if (formatText.size() == 1) {
        Fail("standard date formats are not supported; use a custom pattern", formatText);
    }
    return WalkPattern(formatText, [&](std::string& out, char c, size_t run) {
        auto part = [&](std::int64_t value, size_t most) {
            LimitRun(formatText, c, run, most);
            AppendPadded(out, value, run);
        };
        switch (c) {
        case 'y':
            // One or two letters give the year within its century, so 2005 prints "5" for "y" and
            // "05" for "yy". Longer runs give the full year, and the run length has no upper
            // limit.
            AppendPadded(out, run <= 2 ? date.Year() % 100 : date.Year(), run);
            break;
        case 'M':
            part(date.Month(), 2);
            break;
        case 'd':
            part(date.Day(), 2);
            break;
        case 'H':
            part(date.Hour(), 2);
            break;
        case 'h':
            // Maps 0..23 to a 12-hour clock that shows 12 instead of 0: hour 0 gives 11 % 12 + 1 =
            // 12, and hour 13 gives 24 % 12 + 1 = 1.
            part((date.Hour() + 11) % 12 + 1, 2);
            break;
        case 'm':
            part(date.Minute(), 2);
            break;
        case 's':
            part(date.Second(), 2);
            break;
        case 'f':
            LimitRun(formatText, c, run, 7);
            AppendFraction(out, date.Ticks() % TimeSpan::TicksPerSecond, run);
            break;
        case 'F':
        case 'g':
        case 'K':
        case 't':
        case 'z':
            Fail(fmt::format("the date specifier '{}' is not supported", c), formatText);
        default:
            // Other characters, such as '/', ':' and letters without a meaning here, are copied as
            // they stand. FormatSpan is stricter and rejects them unless quoted.
            out.append(run, c);
            break;
        }
    });
}

std::string FormatSpan(TimeSpan span, std::string_view formatText) {
    std::int64_t ticks = span.Ticks();
    // Division truncates toward zero, so each part of a negative span carries the minus sign and
    // can be negated by itself: -90 seconds gives 1 minute and 30 seconds. Negating the parts and
    // not `ticks` also avoids overflow for the smallest 64-bit value.
    auto magnitude = [&](std::int64_t unitTicks, std::int64_t modulo) {
        std::int64_t part = ticks / unitTicks % modulo;
        return part < 0 ? -part : part;
    };
    std::int64_t days = ticks / TimeSpan::TicksPerDay;
    days = days < 0 ? -days : days;
    std::int64_t hours = magnitude(TimeSpan::TicksPerHour, 24);
    std::int64_t minutes = magnitude(TimeSpan::TicksPerMinute, 60);
    std::int64_t seconds = magnitude(TimeSpan::TicksPerSecond, 60);
    std::int64_t fraction = magnitude(1, TimeSpan::TicksPerSecond);
    if (formatText.empty()) {
        // The sign is written in this default layout alone; a custom pattern receives plain
        // magnitudes, so spans of 90 and -90 minutes look the same there.
        std::string out = ticks < 0 ? "-" : "";
        if (days != 0) {
            out += fmt::format("{}.", days);
        }
        out += fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
        if (fraction != 0) {
            out += fmt::format(".{:07}", fraction);
        }
        return out;
    }
    return WalkPattern(formatText, [&](std::string& out, char c, size_t run) {
        auto part = [&](std::int64_t value, size_t most) {
            LimitRun(formatText, c, run, most);
            AppendPadded(out, value, run);
        };
        switch (c) {
        case 'd':
            // Eight letters cover the largest day count a 64-bit tick value can hold, 10,675,199.
            part(days, 8);
            break;
        case 'h':
            part(hours, 2);
            break;
        case 'm':
            part(minutes, 2);
            break;
        case 's':
            part(seconds, 2);
            break;
        case 'f':
            LimitRun(formatText, c, run, 7);
            AppendFraction(out, fraction, run);
            break;
        default:
            Fail(fmt::format("'{}' has no meaning in a time-span pattern; quote literal text", c), formatText);
        }
    });
}

// Booleans and strings ignore the pattern. The final branch takes whatever type the ones above
// leave over, so a new argument type needs its own branch before it.
std::string FormatOne(const FormatArg& argument, std::string_view formatText) {
    return std::visit(
        [formatText](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::int64_t>) {
                bool negative = value < 0;
                auto magnitude =
                    negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
                return FormatInteger(FromInteger(magnitude, negative), formatText);
            } else if constexpr (std::is_same_v<T, std::uint64_t>) {
                return FormatInteger(FromInteger(value, false), formatText);
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                return FormatFloating(value, formatText);
            } else if constexpr (std::is_same_v<T, bool>) {
                return value ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string_view>) {
                return std::string(value);
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return FormatDate(value, formatText);
            } else {
                return FormatSpan(value, formatText);
            }
        },
        argument.Get());
}

} // namespace

// `formatString` is the bare pattern, what would follow the colon in a placeholder; braces have no
// placeholder meaning here.
std::string FormatValue(const FormatArg& value, std::string_view formatString) {
    return FormatOne(value, formatString);
}

// Placeholders have the form {index,alignment:pattern}, with the last two parts optional.
// Arguments may be used repeatedly, in a different order or not at all, but an index past the end
// fails.
std::string FormatArgs(std::string_view composite, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(composite.size() + 8 * args.size());
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (size_t i = 0; i < composite.size();) {
        char c = composite[i];
        if (c == '}') {
            if (i + 1 < composite.size() && composite[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            Fail("a '}' closes no placeholder (write \"}}\" for a brace)", composite);
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < composite.size() && composite[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The first '}' ends the placeholder even inside quotes, so a pattern within a composite
        // string cannot contain that character.
        size_t close = composite.find('}', i);
        if (close == std::string_view::npos) {
            Fail("a placeholder is not closed", composite);
        }
        std::string_view item = composite.substr(i + 1, close - i - 1);
        size_t colon = item.find(':');
        std::string_view formatText = colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
        // The colon is split off before the comma is searched for, so a comma in the pattern is
        // not taken for an alignment: "{0:#,0}" has the head "0" and the pattern "#,0".
        std::string_view head = item.substr(0, colon);
        size_t comma = head.find(',');
        std::string_view indexText = head.substr(0, comma);
        while (!indexText.empty() && indexText.back() == ' ') {
            indexText.remove_suffix(1);
        }
        // The six-digit limit keeps stoul within range. Trailing spaces were trimmed above, but a
        // leading space is an error.
        if (indexText.empty() || !std::all_of(indexText.begin(), indexText.end(), isDigit) || indexText.size() > 6) {
            Fail("a placeholder needs an argument number", composite);
        }
        size_t index = std::stoul(std::string(indexText));
        if (index >= args.size()) {
            Fail(fmt::format("placeholder {} has no argument ({} given)", index, args.size()), composite);
        }
        int alignment = 0;
        if (comma != std::string_view::npos) {
            std::string_view width = head.substr(comma + 1);
            width.remove_prefix(std::min(width.find_first_not_of(' '), width.size()));
            while (!width.empty() && width.back() == ' ') {
                width.remove_suffix(1);
            }
            bool left = !width.empty() && width.front() == '-';
            if (left) {
                width.remove_prefix(1);
            }
            if (width.empty() || width.size() > 4 || !std::all_of(width.begin(), width.end(), isDigit)) {
                Fail("a placeholder's alignment must be a whole number", composite);
            }
            alignment = std::stoi(std::string(width)) * (left ? -1 : 1);
        }
        std::string text = FormatOne(args[index], formatText);
        // A positive alignment pads on the left and a negative one on the right, so "abc" becomes
        // "   abc" for 6 and "abc   " for -6. Width is counted in bytes, and longer text is kept
        // whole.
        auto pad = static_cast<size_t>(std::abs(alignment));
        if (alignment > 0 && text.size() < pad) {
            out.append(pad - text.size(), ' ');
        }
        out += text;
        if (alignment < 0 && text.size() < pad) {
            out.append(pad - text.size(), ' ');
        }
        // Scanning resumes after the placeholder, so braces inside an argument's own text are not
        // interpreted.
        i = close + 1;
    }
    return out;
}

} // namespace Engine
