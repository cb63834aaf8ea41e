#pragma once

#include "ui/toolkit/native_edit_ui.h"

#include <QPlainTextEdit>

// CRichEditUI: a multi-line text field (a real QPlainTextEdit). Notifications: "setfocus",
// "killfocus", "textchanged"; with wantreturn="false", Enter sends "return" instead of a new
// line. Attributes: readonly, wantreturn, maxchar, textcolor, font. Its text is never translated.
//
// Thread: the UI thread only.

namespace ui {

class CRichEditUI : public CNativeEditUI {
public:
    CRichEditUI();

    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;

    void SetText(const std::string& text) override;
    void SetReadOnly(bool value);
    bool IsReadOnly() const { return readOnly_; }
    void SetLimitText(int count);
    QPlainTextEdit* GetNativeEdit() const { return static_cast<QPlainTextEdit*>(NativeWidget()); }

    void SetAttribute(std::string_view name, std::string_view value) override;
    // True when the key was Enter and was turned into "return".
    bool OnNativeReturn() override;

protected:
    QWidget* CreateNativeWidget(QWidget* parent) override;
    void ApplyWidgetState() override;

private:
    void TakeTypedText();

    bool readOnly_ = false;
    bool wantReturn_ = true;
    int maxChar_ = 30000;
    bool settingText_ = false;
};

}  // namespace ui
