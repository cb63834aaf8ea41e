#include "tests/support/qt_application.h"
#include "ui/toolkit/builtin_controls.h"
#include "ui/toolkit/window_impl_base.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <map>

namespace {

using namespace ui;

// A control that counts how often it is painted.
class CPaintProbeUI : public CControlUI {
public:
    void DoPaint(QPainter& painter, const QRect& paintRect) override {
        if (paintRect.intersects(GetPos())) {
            ++paints;
        }
        CControlUI::DoPaint(painter, paintRect);
    }
    int paints = 0;
};

// A window over an inline skin whose "Probe" elements are paint probes.
class CProbeWnd : public WindowImplBase {
public:
    explicit CProbeWnd(std::string skin) : skin_(std::move(skin)) {}
    std::string GetWindowClassName() const override { return "ProbeWnd"; }
    std::string GetSkinFile() override { return skin_; }
    CControlUI* CreateControl(const std::string& className) override {
        return className == "Probe" ? new CPaintProbeUI() : nullptr;
    }
    CControlUI* Find(const std::string& name) { return m_pm.FindControl(name); }
    CPaintProbeUI* Probe(const std::string& name) { return static_cast<CPaintProbeUI*>(Find(name)); }

private:
    std::string skin_;
};

class PaintTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureQtApplication(); }
    std::unique_ptr<CProbeWnd> Open(const std::string& body) {
        auto wnd = std::make_unique<CProbeWnd>("<Window size=\"400,300\"><VerticalLayout name=\"root\">" +
                                               body + "</VerticalLayout></Window>");
        wnd->Create(nullptr, "t", WS_POPUP | WS_VISIBLE, 0);
        wnd->GetPaintManager().UpdateLayout();
        return wnd;
    }
};

}  // namespace

TEST_F(PaintTest, ChangesFarApartRepaintOnlyTheirOwnRectangles) {
    auto wnd = Open(
        "<HorizontalLayout height=\"40\"><Probe name=\"left\" width=\"20\"/><Probe name=\"middle\" "
        "width=\"300\"/><Probe name=\"right\" width=\"20\"/></HorizontalLayout>");
    CPaintProbeUI* left = wnd->Probe("left");
    CPaintProbeUI* middle = wnd->Probe("middle");
    CPaintProbeUI* right = wnd->Probe("right");
    ASSERT_TRUE(WaitFor([&] { return middle->paints > 0; }));

    const int middleBefore = middle->paints;
    const int leftBefore = left->paints;
    const int rightBefore = right->paints;
    left->SetBkColor(0xFF112233);
    right->SetBkColor(0xFF445566);
    ASSERT_TRUE(WaitFor([&] { return left->paints > leftBefore && right->paints > rightBefore; }));
    EXPECT_EQ(middle->paints, middleBefore);
}

TEST_F(PaintTest, AnEditOnAHiddenPageGetsItsNativeFieldWhenThePageIsShown) {
    auto wnd = Open(
        "<TabLayout name=\"tabs\" height=\"40\"><Control name=\"first\"/>"
        "<HorizontalLayout><Edit name=\"e\" width=\"100\" text=\"abc\"/></HorizontalLayout></TabLayout>");
    auto* edit = static_cast<CEditUI*>(wnd->Find("e")->GetInterface("Edit"));
    EXPECT_EQ(edit->GetNativeEdit(), nullptr);

    static_cast<CTabLayoutUI*>(wnd->Find("tabs")->GetInterface("TabLayout"))->SelectItem(1);
    wnd->GetPaintManager().UpdateLayout();
    QLineEdit* native = edit->GetNativeEdit();
    ASSERT_NE(native, nullptr);
    EXPECT_TRUE(native->isVisibleTo(wnd->GetWidget()));
    EXPECT_EQ(native->text(), "abc");
}
