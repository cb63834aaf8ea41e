#pragma once

#include "profile/profile_records.h"

#include <cstddef>
#include <vector>

// CMacroReferences: the rules for key assignments that run a macro (by its position in the macro
// list), the same for every device kind with macros. A key that loses its macro gets its default
// function back.
//
// Thread: any.
class CMacroReferences {
public:
    // Keys assigned to a macro number at or beyond macroCount get their default function back.
    static void Repair(std::vector<KeyAssignment>& keys, size_t macroCount);
    // Whether a key is assigned to the macro at the position.
    static bool IsReferenced(const std::vector<KeyAssignment>& keys, size_t position);
    // After the macro at the position was deleted: its keys get their default function back and
    // keys of later macros are numbered one lower. True when a key changed.
    static bool RenumberAfterDelete(std::vector<KeyAssignment>& keys, size_t position);
};
