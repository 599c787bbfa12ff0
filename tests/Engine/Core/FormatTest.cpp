/*
 * Checks composite formatting, where a placeholder picks an argument by index, may pad it to a
 * width and formats it by the text after the colon. Tables of pattern, argument and expected text
 * run through one helper; cases with several arguments call the formatter directly. Malformed
 * patterns, and formats that a type does not support, must throw and not yield partial text.
 */
#include "Engine/Core/Format.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using Engine::DateTime;
using Engine::Format;
using Engine::FormatArg;
using Engine::FormatError;
using Engine::TimeSpan;

namespace {

struct Case {
    std::string_view pattern;
    FormatArg arg;
    std::string_view expected;
};

void ExpectAll(std::initializer_list<Case> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // The single argument is viewed as a span of length one, so table rows can only use index
        // 0.
        EXPECT_EQ(Engine::FormatArgs(c.pattern, std::span(&c.arg, 1)), c.expected);
    }
}

} // namespace

TEST(Format, CompositeSyntax) {
    EXPECT_EQ(Format("{0} ft", 7), "7 ft");
    EXPECT_EQ(Format("{0:00}%", 7), "07%");
    EXPECT_EQ(Format("{1}/{0} {1}", 3, "x"), "x/3 x");
    EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
    // A positive width pads on the left and a negative one on the right. The text 42 already fills
    // a width of 2, so nothing is added.
    EXPECT_EQ(Format("[{0,4}][{0,-4}][{0, 2}]", 42), "[  42][42  ][42]");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
    EXPECT_EQ(Format("{0} {1} {2}", true, std::string("text"), Engine::DateTimeKind::Utc), "True text Utc");
    EXPECT_EQ(Format("{0}", static_cast<Engine::DateTimeKind>(7)), "7");
}

TEST(Format, MalformedCompositesThrow) {
    // Only one argument is passed, which puts {1} out of range; the other patterns are broken in
    // themselves.
    for (std::string_view bad : {"{1}", "{0", "}", "{x}", "{}", "{0,}", "{0,a}", "a } b"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Format(bad, 1), FormatError);
    }
}

TEST(Format, IntegerPatterns) {
    // A 0 always prints a digit and a # only a significant one, so zero under #### is empty. A
    // comma between digit places groups thousands, but a trailing one divides by 1000: 12500
    // becomes 12.5 and rounds to 13. The last two rows are the extremes of signed and unsigned
    // 64-bit integers, which no single one of the two types can hold.
    ExpectAll({
        {"{0}", -123, "-123"},
        {"{0:00}", 7, "07"},
        {"{0:00}", 123, "123"},
        {"{0:00}", -5, "-05"},
        {"{0:####}", 0, ""},
        {"{0:####}", 12345, "12345"},
        {"{0:#,0}", 1234567, "1,234,567"},
        {"{0:#,##0}", -1000, "-1,000"},
        {"{0:0.00}", 3, "3.00"},
        {"{0:0,}", 12500, "13"},
        {"{0:'#'0}", 9, "#9"},
        {"{0:\\00}", 9, "09"},
        {"{0:D3}", 7, "007"},
        {"{0:D}", -7, "-7"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:F1}", 2, "2.0"},
        {"{0}", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {"{0}", std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
    });
}

TEST(Format, FractionalNumbersRoundHalvesAwayFromZeroOnTheExactValue) {
    // A half counts only if the stored value is exactly one: 0.125 is, and gives 0.13, while 1.005
    // is stored slightly lower and gives 1.00. Rounding can carry into a new digit (9.96 to 10.0),
    // and a negative number that rounds to zero loses its sign.
    ExpectAll({
        {"{0:####}", 0.4f, ""},      {"{0:####}", 0.5f, "1"},
        {"{0:####}", 2.5f, "3"},     {"{0:####}", 1234.5, "1235"},
        {"{0:####}", -2.5, "-3"},    {"{0:0}", -0.4, "0"},
        {"{0:0.00}", 1.005, "1.00"}, // 1.00499999999999989...
        {"{0:0.00}", 0.125, "0.13"}, {"{0:0.##}", 1.5, "1.5"},
        {"{0:0.##}", 1.0, "1"},      {"{0:#.##}", 0.0, ""},
        {"{0:.00}", 1.5, "1.50"},    {"{0:#,0.0}", 1234567.891, "1,234,567.9"},
        {"{0:00.0}", 9.96, "10.0"},  {"{0:F1}", 2.25, "2.3"},
        {"{0:F}", 1.0f, "1.00"},     {"{0:N2}", -1234.567, "-1,234.57"},
        {"{0:N0}", 0.5, "1"},        {"{0:0.0}", std::numeric_limits<double>::denorm_min(), "0.0"},
    });
}

TEST(Format, FractionalNumbersWithoutPatternShowTheShortestRoundTrip) {
    // The argument's own type decides the digits: a float 0.1 prints as 0.1, though widened to
    // double it would need more. It also decides where the exponent form begins: 1e7 has it as a
    // float, while a double still writes 123456789012345 in full and changes over by 1e15.
    ExpectAll({
        {"{0}", 0.1f, "0.1"},
        {"{0}", 2.5, "2.5"},
        {"{0}", 3.0, "3"},
        {"{0}", -0.0001, "-0.0001"},
        {"{0}", 0.30000000000000004, "0.30000000000000004"},
        {"{0}", 1234567.0f, "1234567"},
        {"{0}", 1e7f, "1E+07"},
        {"{0}", 123456789012345.0, "123456789012345"},
        {"{0}", 1e15, "1E+15"},
        {"{0}", 1.5e-6, "1.5E-06"},
        {"{0}", 0.0, "0"},
        {"{0}", std::nan(""), "NaN"},
        {"{0:0.0}", -std::numeric_limits<float>::infinity(), "-Infinity"},
        {"{0:G}", 0.25, "0.25"},
    });
}

TEST(Format, DatePatterns) {
    DateTime date(2024, 3, 9, 17, 5, 42, 123);
    // The % lets one letter stand as a custom pattern: {0:%d} gives the day, while a bare {0:d} is
    // refused below. The h is a 12-hour clock, so 17 shows as 5 and midnight as 12.
    ExpectAll({
        {"-{0:yy-MM-dd-HH-mm-ss}", date, "-24-03-09-17-05-42"},
        {"{0}", date, "03/09/2024 17:05:42"},
        {"{0:yyyy/M/d h:m:s}", date, "2024/3/9 5:5:42"},
        {"{0:HH:mm:ss.fff}", date, "17:05:42.123"},
        {"{0:'Day' d}", date, "Day 9"},
        {"{0:%d}", date, "9"},
        {"{0:yyyy}", DateTime(), "0001"},
        {"{0:hh}", DateTime(2024, 1, 1), "12"},
    });
    for (std::string_view bad : {"{0:d}", "{0:dddd}", "{0:tt}", "{0:MMM}", "{0:'open}"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Format(bad, date), FormatError);
    }
}

TEST(Format, TimeSpanPatterns) {
    // Without a pattern, days and fractions appear only when present, and a fraction has seven
    // digits: 1.5 ms gives .0015000. Custom patterns need their separators quoted or escaped, and
    // they leave out the minus sign.
    ExpectAll({
        {"{0}", TimeSpan(1, 2, 3, 4), "1.02:03:04"},
        {"{0}", -TimeSpan(0, 0, 5), "-00:00:05"},
        {"{0}", TimeSpan::FromMilliseconds(1.5), "00:00:00.0015000"},
        {"{0:h'h 'm'm 's's'}", TimeSpan(2, 3, 4), "2h 3m 4s"},
        {"{0:hh\\:mm\\:ss}", TimeSpan(1, 2, 3, 4), "02:03:04"},
        {"{0:%d}", TimeSpan(3, 0, 0, 0), "3"},
        {"{0:m\\:ss\\.ff}", -TimeSpan(0, 0, 1, 2, 340), "1:02.34"},
    });
    EXPECT_THROW(Format("{0:h:mm}", TimeSpan(1, 0, 0)), FormatError);
    EXPECT_THROW(Format("{0:hhh}", TimeSpan(1, 0, 0)), FormatError);
}

TEST(Format, UnsupportedNumberFormatsThrow) {
    for (std::string_view bad : {"{0:0;-0}", "{0:0E+0}", "{0:X}", "{0:P}", "{0:G3}"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Format(bad, 5), FormatError);
    }
    // D takes whole numbers only, so a fractional argument is an error and is not rounded.
    EXPECT_THROW(Format("{0:D}", 1.5), FormatError);
}

TEST(Format, FormatValueTakesTheTextAfterTheColon) {
    EXPECT_EQ(Engine::FormatValue(7, "00"), "07");
    // Text ignores a numeric pattern and comes out unchanged.
    EXPECT_EQ(Engine::FormatValue("plain", "00"), "plain");
}
