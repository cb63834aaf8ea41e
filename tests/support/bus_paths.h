#pragma once

#include "sim/sim_hid_bus.h"

#include <cstdint>
#include <string>
#include <vector>

// The path of the first collection on the bus with the usage page, or "" when none has it: how a
// test opens a plugged emulator's command (0xFF1C) or notification (0x0C) collection.
inline std::string CollectionPath(CSimHidBus& bus, uint16_t usagePage) {
    std::vector<platform::hid::HidEntryInfo> entries;
    bus.Enumerate(entries);
    for (const auto& entry : entries) {
        if (entry.collection.usage_page == usagePage) {
            return entry.path;
        }
    }
    return {};
}
