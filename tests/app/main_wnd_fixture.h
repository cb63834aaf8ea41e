#pragma once

#include "app/main_wnd.h"
#include "sim/sim_hid_bus.h"
#include "sim/simulated_mouse.h"
#include "tests/support/temp_data_home.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <memory>
#include <string>
#include <vector>

// The main window on a simulated bus with a fresh data folder: the program's skin, control
// classes and messages at 96 DPI, as the program starts. Tests plug the devices they need; on
// request the file dialogs answer with `chosen` and every message window is answered as a user
// would, its text remembered.
class CMainWndFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the main window; Open also waits until it shows.
    void Create();
    void Open();
    // Plugs an emulated mouse3389 as `mouse`.
    void PlugMouse();
    // From now on the file dialogs answer with `chosen` and remember their filters.
    void AnswerFileDialogs();
    // From now on each message window is confirmed (cancelled while answerYes is false).
    void AnswerMessages();

    CTempDataHome home;
    std::shared_ptr<CSimHidBus> bus = std::make_shared<CSimHidBus>();
    std::shared_ptr<CSimulatedMouse> mouse;
    std::unique_ptr<app::CMainWnd> wnd;
    std::string chosen;
    std::vector<std::string> filters;
    bool answerYes = true;
    std::vector<std::string> messages;
    QTimer answerer;
};
