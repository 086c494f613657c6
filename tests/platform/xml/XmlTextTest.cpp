/*
 * Pins down how XmlText turns values into text and back, mostly through tables of input and
 * expected result. The parsers share one form: true with the value filled in, or false with the
 * reason in problem. Writing gives one spelling for each value, while reading also takes spellings
 * of other programs. The last test turns to plain strings, where MakeValid and IsValid must agree
 * on what is allowed.
 */
#include "platform/xml/XmlText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace cid {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Shortest means just enough digits to read back as the same float: the smallest subnormal is
// about 1.4E-45, yet 1E-45 already leads back to it. Negative zero keeps its sign, and exponents
// carry a sign and at least two digits.
TEST(XmlText, FormatsFloatsInTheirShortestExactForm) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {12.5f, "12.5"},
        {-3.0f, "-3"},
        {0.1f, "0.1"},
        {1e-5f, "1E-05"},
        {1e15f, "1E+15"},
        {-0.0f, "-0"},
        {kInf, "INF"},
        {-kInf, "-INF"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
    };
    for (const auto& c : cases) EXPECT_EQ(XmlText::FormatFloat(c.value).View(), c.text);
}

// Every 65537th bit pattern: all exponents, signs, subnormals and NaN payloads.
TEST(XmlText, EveryFloatReadsBackFromItsText) {
    // The counter has 64 bits because a 32-bit one could never pass the limit and the loop would
    // not end. Since 65537 is 65536 + 1, step i puts i in both the upper and the lower half, and i
    // = 65535 lands exactly on 0xFFFFFFFF.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65537) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        const XmlText::FloatChars text = XmlText::FormatFloat(value);
        float back = 0;
        std::string_view problem;
        ASSERT_TRUE(XmlText::ParseFloat(text.View(), back, problem)) << text.View();
        // A NaN only has to come back as some NaN. All other values are compared by their bits,
        // since == would let 0 pass for -0.
        if (std::isnan(value))
            EXPECT_TRUE(std::isnan(back));
        else
            EXPECT_EQ(std::bit_cast<std::uint32_t>(back), bits) << text.View();
    }
}

TEST(XmlText, ReadsFloatFormsOfOtherWriters) {
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"inf", kInf},        {"Infinity", kInf},    {"+INF", kInf},      {"-infinity", -kInf},
        {"-Inf", -kInf},      {" \t12.5\r\n", 12.5f}, {"1e-05", 1e-5f},    {"1E+15", 1e15f},
        {".5", 0.5f},         {"+3", 3.0f},          {"7.", 7.0f},        {"3.4028235E+38", 3.4028235e38f},
    };
    for (const auto& c : cases) {
        float value = 0;
        std::string_view problem;
        EXPECT_TRUE(XmlText::ParseFloat(c.text, value, problem)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    float value = 0;
    std::string_view problem;
    // Kept out of the table because -0 == 0 holds, so only signbit can show that the sign was
    // read.
    ASSERT_TRUE(XmlText::ParseFloat("-0", value, problem));
    EXPECT_TRUE(value == 0 && std::signbit(value));
    // NaN equals nothing, itself included, so the table's comparison could not check these.
    for (const char* nan : {"NaN", "nan", "-nan", " NAN "}) {
        ASSERT_TRUE(XmlText::ParseFloat(nan, value, problem)) << nan;
        EXPECT_TRUE(std::isnan(value)) << nan;
    }
}

TEST(XmlText, RefusesTextThatIsNoValue) {
    const struct {
        const char* text;
        const char* problem;
    } floats[] = {
        {"", "is not a number"},       {"abc", "is not a number"},    {"1.5x", "is not a number"},
        {"0x10", "is not a number"},   {"nan(1)", "is not a number"}, {"--1", "is not a number"},
        {"+-1", "is not a number"},    {"1 2", "is not a number"},    {"infinit", "is not a number"},
        {"1,5", "is not a number"},    {"1e39", "is out of range"},   {"-3.5e38", "is out of range"},
    };
    for (const auto& c : floats) {
        // 7 is a marker: a refused text must leave the caller's value as it was.
        float value = 7;
        std::string_view problem;
        EXPECT_FALSE(XmlText::ParseFloat(c.text, value, problem)) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
        EXPECT_EQ(value, 7) << c.text;
    }
    // The first two lie one past either end of the 32-bit range. "1.0" and "1e3" have whole values
    // but are not written as integers, so they count as malformed, not as out of range.
    const struct {
        const char* text;
        const char* problem;
    } ints[] = {
        {"2147483648", "is out of range"}, {"-2147483649", "is out of range"}, {"1.0", "is not a number"},
        {"", "is not a number"},           {"0x1", "is not a number"},         {"1e3", "is not a number"},
        {"+", "is not a number"},          {"1 000", "is not a number"},
    };
    for (const auto& c : ints) {
        std::int32_t value = 7;
        std::string_view problem;
        EXPECT_FALSE(XmlText::ParseInt32(c.text, value, problem)) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
    }
    // Case matters here, unlike for the infinities and NaN: "True" is refused while "true" is
    // read.
    for (const char* text : {"True", "yes", "", "2", "t"}) {
        bool value = false;
        std::string_view problem;
        EXPECT_FALSE(XmlText::ParseBool(text, value, problem)) << text;
    }
}

TEST(XmlText, ReadsTrimmedIntegersAndBooleans) {
    std::int32_t number = 0;
    bool flag = false;
    std::string_view problem;
    // The first entry names std::pair to fix the type that the other braces convert to. The
    // smallest value is written as a subtraction because 2147483648 does not fit an int. "007" is
    // plain decimal, with no octal reading.
    for (const auto& [text, value] : {std::pair{" 42\n", 42}, {"+5", 5}, {"-0", 0}, {"007", 7},
                                      {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}}) {
        ASSERT_TRUE(XmlText::ParseInt32(text, number, problem)) << text;
        EXPECT_EQ(number, value) << text;
    }
    for (const auto& [text, value] : {std::pair{"true", true}, {"false", false}, {" 1 ", true}, {"\n0\t", false}}) {
        ASSERT_TRUE(XmlText::ParseBool(text, flag, problem)) << text;
        EXPECT_EQ(flag, value) << text;
    }
}

TEST(XmlText, ReplacesWhatXmlCannotHold) {
    const std::string r = "\xEF\xBF\xBD";
    // The length 3 keeps the zero byte, where a bare literal would end the string. Some literals
    // are split because a hex escape would take a following "b" or "a" as another digit. The
    // number of marks matters too: a sequence cut short, as in "\xE2\x82", gives a single one, and
    // the "a" after it stays.
    const struct {
        std::string in, out;
    } cases[] = {
        {"Boas vindas ", "Boas vindas "},
        {"Z\xC3\xA9 \xF0\x9F\x98\x80", "Z\xC3\xA9 \xF0\x9F\x98\x80"},
        {"\t\n\r", "\t\n\r"},
        {std::string("a\0b", 3), "a" + r + "b"},
        {"a\x01\x1F" "b", "a" + r + r + "b"},
        {"\xEF\xBF\xBE\xEF\xBF\xBF", r + r},
        {"\xED\xA0\x80", r + r + r},
        {"\xC0\xAF", r + r},
        {"\xE2\x82", r},
        {"\xE2\x82" "a", r + "a"},
        {"\xF4\x90\x80\x80", r + r + r + r},
        {"\xFF", r},
        {"\x7F\xC2\x80", "\x7F\xC2\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XmlText::MakeValid(c.in), c.out);
        // IsValid must hold for exactly those rows that MakeValid leaves unchanged.
        EXPECT_EQ(XmlText::IsValid(c.in), c.in == c.out);
        // Repaired text must itself be valid, so what is written after a repair needs no second
        // one.
        EXPECT_TRUE(XmlText::IsValid(c.out));
    }
}

}  // namespace
}  // namespace cid
