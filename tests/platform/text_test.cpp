#include "platform/text.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(TextTest, CaseFoldsAsciiLettersOnly) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    for (const Case& c : {Case{"Macro_1", "mACRO_1", true}, Case{"", "", true}, Case{"abc", "abcd", false},
                          Case{"abc", "ab", false}, Case{"[", "{", false}, Case{"É", "é", false},
                          Case{"配置", "配置", true}}) {
        EXPECT_EQ(platform::EqualsNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    }
    EXPECT_EQ(platform::ToLower("HTTPS://Host/É"), "https://host/É");
}

TEST(TextTest, TrimmedDropsOuterWhiteSpaceOnly) {
    EXPECT_EQ(platform::Trimmed(" \t a b \r\n"), "a b");
    EXPECT_EQ(platform::Trimmed(" \t\r\n"), "");
    EXPECT_EQ(platform::Trimmed("x"), "x");
}

// Device paths carry their ids in hex of either case; a run longer than four digits keeps its low
// 16 bits, and anything else ends the number.
TEST(TextTest, LeadingHexReadsDigitsOfEitherCaseUpToTheFirstOther) {
    struct Case {
        const char* text;
        uint16_t value;
    };
    for (const Case& c : {Case{"320f&pid", 0x320F}, Case{"aBcD", 0xABCD}, Case{"1234567", 0x4567},
                          Case{"g12", 0}, Case{"", 0}, Case{"09#", 0x09}}) {
        EXPECT_EQ(platform::LeadingHex16(c.text), c.value) << c.text;
    }
}

TEST(TextTest, HexDigitsOfEitherCaseHaveTheirValueAndOtherCharactersNone) {
    const std::pair<char, int> cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'F', 15}, {'f', 15}, {'g', -1},
                                          {'G', -1}, {'/', -1}, {':', -1}, {'@', -1}, {'`', -1}, {' ', -1}};
    for (const auto& [c, value] : cases) {
        EXPECT_EQ(platform::HexDigit(c), value) << c;
    }
}

}  // namespace
