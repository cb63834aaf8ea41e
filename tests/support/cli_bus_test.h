#pragma once

#include "platform/hid/hid_backend.h"
#include "sim/sim_hid_bus.h"
#include "tests/support/temp_data_home.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// What one norvikctl command returned and printed.
struct CliOutput {
    int code = 0;
    std::string out;
    std::string err;
};

// Runs a norvikctl family on the words after its name, as main.cpp does.
template <class Command>
CliOutput RunCli(std::vector<std::string> args) {
    std::ostringstream out, err;
    CliOutput result;
    result.code = Command().Run(args, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// A norvikctl family against the process bus, on which a test plugs emulated devices, with a
// fresh data folder.
class CCliBusTest : public ::testing::Test {
protected:
    void SetUp() override { platform::hid::SetProcessBackend(bus); }
    void TearDown() override { platform::hid::SetProcessBackend(nullptr); }

    CTempDataHome home;
    std::shared_ptr<CSimHidBus> bus = std::make_shared<CSimHidBus>();
};
