#pragma once

#include "device/device_tables.h"
#include "device/pellix_usb_device.h"
#include "sim/sim_hid_bus.h"
#include "tests/support/bus_paths.h"
#include "tests/support/page_host.h"
#include "tests/support/qt_application.h"
#include "tests/support/skin_test_env.h"
#include "tests/support/temp_data_home.h"
#include "ui/toolkit/resource_manager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A device page built from the real skin in a host window, bound to an emulated device on its own
// simulated bus, with a fresh data folder and the English texts. The test plugs the device,
// creates the window with its page elements and connects the page.
class CPageFixture : public ::testing::Test {
protected:
    // What the main window's page table tells a page before it is built.
    struct PageRow {
        const char* layout;
        const char* deviceName;
        InterfaceSlot slot;  // its path is found on the bus
        int typeCode;
        int keyCount;
        int ledCount;
        uint16_t commandUsagePage = 0xFF1C;  // the collection that carries the command channel
    };

    void SetUp() override {
        EnsureQtApplication();
        ASSERT_TRUE(LoadProgramSkin());
        ASSERT_TRUE(ui::CResourceManager::GetInstance().LoadLanguage("lan_en.xml"));
        ui::CPaintManagerUI::SetAllDPI(96);
    }
    void TearDown() override {
        window.reset();
        ui::CResourceManager::GetInstance().Release();
    }

    // Creates the host window; the page's elements come from makePage.
    void CreateWindow(std::unique_ptr<CPageHostWindow> host, const char* title) {
        window = std::move(host);
        ASSERT_NE(window->Create(nullptr, title, 0, 0, 0, 0, 1000, 542), nullptr);
    }

    // Sets the page up as the main window does, connects it to the device on the bus as discovery
    // does, and shows the window once its light thread runs.
    void Connect(CPellixUSBDevice& page, const PageRow& row) {
        page.SetHidBackend(bus);
        page.SetMainWindow(window->GetHWND());
        page.SetKeyCount(row.keyCount);
        page.SetLedCount(row.ledCount);
        page.SetLayoutPath(row.layout);
        page.SetDeviceName(row.deviceName);
        page.SetSlotRow(row.slot);
        page.SetTypeCode(row.typeCode);
        page.SetConfigBaseName("quorl_light");
        page.SetMessageSink([this](const std::string& key) { messages.push_back(key); });
        page.InitPage();
        window->SetDevice(&page);
        InterfaceSlot slot = row.slot;
        slot.path = CollectionPath(*bus, row.commandUsagePage);
        ASSERT_TRUE(page.Connection().OpenCommandChannel(slot));
        page.Connection().OpenNotificationChannel(CollectionPath(*bus, 0x0C));
        page.NotifyConnected();
        ASSERT_TRUE(WaitFor([&] { return page.IsLightThreadRunning(); }));
        window->ShowWindow(true, false);
        QCoreApplication::processEvents();
    }

    template <class T>
    T* Control(const std::string& name, const char* interfaceName) {
        ui::CControlUI* control = window->GetPaintManager().FindControl(name);
        return control != nullptr ? static_cast<T*>(control->GetInterface(interfaceName)) : nullptr;
    }

    CTempDataHome home;
    std::shared_ptr<CSimHidBus> bus = std::make_shared<CSimHidBus>();
    std::unique_ptr<CPageHostWindow> window;
    std::vector<std::string> messages;
};
