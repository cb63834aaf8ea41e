#pragma once

#include "macro/macro_event.h"

// Key 0x04 pressed, 20 ms before the next event: what the macro-memory tests fill macros with.
inline MacroEvent KeyDown() {
    MacroEvent press;
    press.action = "down";
    press.type = MacroEvent::kOtherKey;
    press.button = 0x04;
    press.delay = "20";
    return press;
}
