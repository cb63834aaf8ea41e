#include "devices/common/macro_references.h"

#include "devices/common/key_function_code.h"

#include <gtest/gtest.h>

namespace {

constexpr KeyFunctionCode kDefault{FunctionType::kMouseButton, 0x01, 0x00};

// A key at the position whose default is a mouse button, assigned the code.
KeyAssignment Key(uint16_t position, KeyFunctionCode code) {
    KeyAssignment key;
    key.keyPosition = static_cast<uint16_t>(position + 100);
    key.defaultKeyPosition = position;
    key.SetDefaultCode(kDefault);
    key.SetCode(code);
    return key;
}

KeyFunctionCode Macro(uint8_t number) {
    return {FunctionType::kMacro, number, 0x00};
}

KeyFunctionCode Repeated(uint8_t number) {
    return {FunctionType::kMacroRepeated, number, 0x02};
}

std::vector<KeyFunctionCode> Codes(const std::vector<KeyAssignment>& keys) {
    std::vector<KeyFunctionCode> codes;
    for (const KeyAssignment& key : keys) {
        codes.push_back(key.Code());
    }
    return codes;
}

// Keys 0-3: macro 0, repeated macro 2, macro 3, and a plain key whose parameter looks like 2.
std::vector<KeyAssignment> Keys() {
    return {Key(0, Macro(0)), Key(1, Repeated(2)), Key(2, Macro(3)), Key(3, {0x20, 0x02, 0x04})};
}

TEST(MacroReferencesTest, KeysOfMacrosBeyondTheListGetTheirDefaults) {
    struct Case {
        size_t macroCount;
        std::vector<KeyFunctionCode> codes;
    };
    const Case cases[] = {
        {4, {Macro(0), Repeated(2), Macro(3), {0x20, 0x02, 0x04}}},
        {3, {Macro(0), Repeated(2), kDefault, {0x20, 0x02, 0x04}}},
        {0, {kDefault, kDefault, kDefault, {0x20, 0x02, 0x04}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.macroCount);
        std::vector<KeyAssignment> keys = Keys();
        CMacroReferences::Repair(keys, c.macroCount);
        EXPECT_EQ(Codes(keys), c.codes);
    }
    std::vector<KeyAssignment> keys = Keys();
    CMacroReferences::Repair(keys, 0);
    EXPECT_EQ(keys[2].keyPosition, 2);
}

TEST(MacroReferencesTest, OnlyMacroKeysReferenceAMacro) {
    const std::vector<KeyAssignment> keys = Keys();
    const std::pair<size_t, bool> cases[] = {{0, true}, {1, false}, {2, true}, {3, true}, {4, false}};
    for (const auto& [position, referenced] : cases) {
        EXPECT_EQ(CMacroReferences::IsReferenced(keys, position), referenced) << position;
    }
}

TEST(MacroReferencesTest, DeletingAMacroResetsItsKeysAndMovesLaterOnesUp) {
    struct Case {
        size_t deleted;
        bool changed;
        std::vector<KeyFunctionCode> codes;
    };
    const Case cases[] = {
        {0, true, {kDefault, Repeated(1), Macro(2), {0x20, 0x02, 0x04}}},
        {2, true, {Macro(0), kDefault, Macro(2), {0x20, 0x02, 0x04}}},
        {3, true, {Macro(0), Repeated(2), kDefault, {0x20, 0x02, 0x04}}},
        {4, false, {Macro(0), Repeated(2), Macro(3), {0x20, 0x02, 0x04}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        std::vector<KeyAssignment> keys = Keys();
        EXPECT_EQ(CMacroReferences::RenumberAfterDelete(keys, c.deleted), c.changed);
        EXPECT_EQ(Codes(keys), c.codes);
    }
}

}  // namespace
