#pragma once

#include "device/command_report.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

// Command reports as the host sends them to an emulated firmware, and what the firmware answers.
namespace firmware_requests {

using Report = std::array<uint8_t, 64>;

// A sealed command report: the command, its payload length, the memory address and the payload.
inline Report Request(uint8_t command, uint8_t length = 0, uint16_t address = 0,
                      std::vector<uint8_t> payload = {}) {
    Report report{};
    report[0] = kCommandReportId;
    report[3] = command;
    report[4] = length;
    report[5] = static_cast<uint8_t>(address & 0xFF);
    report[6] = static_cast<uint8_t>(address >> 8);
    std::copy(payload.begin(), payload.end(), report.begin() + 8);
    SealCommandReport(report.data());
    return report;
}

// The firmware's reply; a test failure when it gives none.
template <typename Firmware>
Report Answer(Firmware& firmware, const Report& request) {
    const auto reply = firmware.HandleRequest(request);
    EXPECT_TRUE(reply.has_value());
    return reply.value_or(Report{});
}

// The status byte of the firmware's reply; 0xEE (and a test failure) when it gives none.
template <typename Firmware>
uint8_t Status(Firmware& firmware, const Report& request) {
    const auto reply = firmware.HandleRequest(request);
    EXPECT_TRUE(reply.has_value());
    return reply ? (*reply)[kCommandStatusByte] : 0xEE;
}

// A request the firmware refuses: what it is, whether a transfer is open first, the status.
struct Refusal {
    const char* what;
    Report request;
    bool inTransfer;
    uint8_t status;
};

// Each request, sent to a new firmware built from args, is refused with its status, changes
// nothing the firmware keeps and counts as one refusal.
template <typename Firmware, typename... Args>
void ExpectRefused(const std::vector<Refusal>& cases, const Args&... args) {
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        Firmware firmware(args...);
        const Json::Value before = firmware.SaveState();
        if (c.inTransfer) {
            ASSERT_EQ(Status(firmware, Request(command_code::kBeginTransfer)), kStatusOk);
        }
        EXPECT_EQ(Status(firmware, c.request), c.status);
        EXPECT_EQ(firmware.SaveState(), before);
        EXPECT_EQ(firmware.Refusals(), 1u);
    }
}

}  // namespace firmware_requests
