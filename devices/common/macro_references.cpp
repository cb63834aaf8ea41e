#include "devices/common/macro_references.h"

#include "devices/common/key_function_code.h"

#include <algorithm>

namespace {

bool IsMacro(const KeyAssignment& key) {
    return key.code1 == FunctionType::kMacro || key.code1 == FunctionType::kMacroRepeated;
}

void RestoreDefault(KeyAssignment& key) {
    key.keyPosition = key.defaultKeyPosition;
    key.code1 = key.defaultCode1;
    key.code2 = key.defaultCode2;
    key.code3 = key.defaultCode3;
    key.pad = key.defaultPad;
}

}  // namespace

void CMacroReferences::Repair(std::vector<KeyAssignment>& keys, size_t macroCount) {
    for (KeyAssignment& key : keys) {
        if (IsMacro(key) && key.code2 >= macroCount) {
            RestoreDefault(key);
        }
    }
}

bool CMacroReferences::IsReferenced(const std::vector<KeyAssignment>& keys, size_t position) {
    return std::any_of(keys.begin(), keys.end(), [position](const KeyAssignment& key) {
        return IsMacro(key) && key.code2 == position;
    });
}

bool CMacroReferences::RenumberAfterDelete(std::vector<KeyAssignment>& keys, size_t position) {
    bool changed = false;
    for (KeyAssignment& key : keys) {
        if (!IsMacro(key) || key.code2 < position) {
            continue;
        }
        if (key.code2 == position) {
            RestoreDefault(key);
        } else {
            --key.code2;
        }
        changed = true;
    }
    return changed;
}
