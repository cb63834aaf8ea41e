#include "tests/app/main_wnd_fixture.h"

#include "app/control_factory_tables.h"
#include "app/msg_wnd.h"
#include "app/registered_messages.h"
#include "platform/hid/hid_backend.h"
#include "sim/mouse_model.h"
#include "tests/support/modal_window.h"
#include "tests/support/qt_application.h"
#include "tests/support/skin_test_env.h"
#include "ui/toolkit/control_ui.h"
#include "ui/toolkit/paint_manager_ui.h"
#include "ui/toolkit/resource_manager.h"

void CMainWndFixture::SetUp() {
    EnsureQtApplication();
    platform::hid::SetProcessBackend(bus);
    ASSERT_TRUE(LoadProgramSkin());
    app::RegisterControlClasses();
    app::RegisterProductMessage();
    app::RegisterShellMessages();
    ui::CPaintManagerUI::SetAllDPI(96);
}

void CMainWndFixture::TearDown() {
    answerer.stop();
    wnd.reset();
    platform::hid::SetProcessBackend(nullptr);
    ui::CResourceManager::GetInstance().Release();
}

void CMainWndFixture::Create() {
    wnd = std::make_unique<app::CMainWnd>();
    ASSERT_NE(wnd->Create(nullptr, "Norvik 400100 Gaming Mouse", 0, 0, 0, 0, 1000, 640), nullptr);
}

void CMainWndFixture::Open() {
    ASSERT_NO_FATAL_FAILURE(Create());
    ASSERT_TRUE(WaitFor([&] { return wnd->IsVisible(); }));
}

void CMainWndFixture::PlugMouse() {
    mouse = std::make_shared<CSimulatedMouse>(MouseModel3389());
    bus->Plug("mouse3389", mouse);
}

void CMainWndFixture::AnswerFileDialogs() {
    wnd->FileDialogs().SetChooser([this](app::CFileDialogs::Purpose, const std::string& filter) {
        filters.push_back(filter);
        return chosen;
    });
}

void CMainWndFixture::AnswerMessages() {
    QObject::connect(&answerer, &QTimer::timeout, [this] {
        if (ui::CHostWidget* host = ShownWindow(app::kMsgWndClassName)) {
            messages.push_back(host->GetPaintManager()->FindControl("MessageText")->GetText());
            host->GetPaintManager()->FindControl(answerYes ? "confirm_btn" : "cancel_btn")->Activate();
        }
    });
    answerer.start(5);
}
