#pragma once

#include "ui/toolkit/label_ui.h"

#include <QPointer>
#include <QWidget>

// CNativeEditUI: a text field hosted as a real Qt widget over the control's rectangle, made once
// the control is in a window. It keeps the widget's place, visibility, enabled state and font with
// the control, hands the keyboard focus between the widget and the paint manager ("setfocus",
// "killfocus"), and offers Enter to the field first. Its text is user data: never translated.
//
// Thread: the UI thread only.

namespace ui {

class CNativeEditUI : public CLabelUI {
public:
    ~CNativeEditUI() override;

    std::string GetText() const override;

    void DoInit() override;
    void SetPos(QRect rect, bool needInvalidate = true) override;
    void SetVisible(bool visible = true) override;
    void SetInternVisible(bool visible = true) override;
    void SetEnabled(bool enabled = true) override;
    void SetFocus() override;
    void DoEvent(TEventUI& event) override;
    void PaintText(QPainter& painter) override;

    // Called by the native widget.
    void OnNativeFocus(bool in);
    // Enter in the widget; true when the field took it (it then goes no further).
    virtual bool OnNativeReturn() = 0;

protected:
    // The widget, a child of parent, with its signals connected.
    virtual QWidget* CreateNativeWidget(QWidget* parent) = 0;
    // Brings the widget's own settings in line with the control's; the base has set the enabled
    // state and the font.
    virtual void ApplyWidgetState() = 0;
    // Where the widget sits: the text area.
    virtual QRect NativeRect() const;
    // The field is losing the focus, before "killfocus".
    virtual void OnLeaving() {}

    void ApplyNativeState();
    void Notify(const char* type);
    QWidget* NativeWidget() const { return native_; }

private:
    void CreateNative();
    void ShowNative();

    QPointer<QWidget> native_;
};

}  // namespace ui
