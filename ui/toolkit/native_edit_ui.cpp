#include "ui/toolkit/native_edit_ui.h"

#include "ui/toolkit/paint_manager_ui.h"

#include <QEvent>
#include <QKeyEvent>

namespace ui {
namespace {

// Tells the control when its native widget gains or loses the keyboard focus, and offers it Enter.
class CNativeEditFilter : public QObject {
public:
    CNativeEditFilter(CNativeEditUI* owner, QObject* parent) : QObject(parent), owner_(owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            owner_->OnNativeFocus(true);
        } else if (event->type() == QEvent::FocusOut) {
            owner_->OnNativeFocus(false);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter taken by the field ends here: passed on, it would reach whichever toolkit
            // control has the focus.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && owner_->OnNativeReturn()) {
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CNativeEditUI* owner_;
};

}  // namespace

// The field's signals reach the derived control, which is already gone here.
CNativeEditUI::~CNativeEditUI() {
    if (native_ != nullptr) {
        native_->disconnect();
    }
    delete native_.data();
}

std::string CNativeEditUI::GetText() const {
    return text_;
}

void CNativeEditUI::DoInit() {
    CreateNative();
}

// The native field is made when the control is first laid out visible: the hidden pages would
// otherwise hold a widget, a style sheet and a font for each of their fields.
void CNativeEditUI::CreateNative() {
    if (native_ != nullptr || !IsVisible() || pos_.isEmpty() || manager_ == nullptr ||
        manager_->GetPaintWindow() == nullptr) {
        return;
    }
    native_ = CreateNativeWidget(manager_->GetPaintWindow());
    native_->installEventFilter(new CNativeEditFilter(this, native_));
    native_->setGeometry(NativeRect());
    ApplyNativeState();
}

void CNativeEditUI::ApplyNativeState() {
    if (native_ == nullptr) {
        return;
    }
    native_->setEnabled(IsEnabled());
    if (manager_ != nullptr) {
        native_->setFont(manager_->GetFont(font_));
    }
    ApplyWidgetState();
    ShowNative();
}

void CNativeEditUI::ShowNative() {
    native_->setVisible(IsVisible() && !pos_.isEmpty());
}

QRect CNativeEditUI::NativeRect() const {
    return pos_.marginsRemoved(GetTextPadding());
}

void CNativeEditUI::SetPos(QRect rect, bool needInvalidate) {
    CLabelUI::SetPos(rect, needInvalidate);
    CreateNative();
    if (native_ == nullptr) {
        return;
    }
    native_->setGeometry(NativeRect());
    // The font follows the window's scale.
    if (manager_ != nullptr) {
        native_->setFont(manager_->GetFont(font_));
    }
    ShowNative();
}

void CNativeEditUI::SetVisible(bool visible) {
    CLabelUI::SetVisible(visible);
    CreateNative();
    if (native_ != nullptr) {
        ShowNative();
    }
}

void CNativeEditUI::SetInternVisible(bool visible) {
    CLabelUI::SetInternVisible(visible);
    CreateNative();
    if (native_ != nullptr) {
        ShowNative();
    }
}

void CNativeEditUI::SetEnabled(bool enabled) {
    CLabelUI::SetEnabled(enabled);
    if (native_ != nullptr) {
        native_->setEnabled(IsEnabled());
    }
}

void CNativeEditUI::OnNativeFocus(bool in) {
    if (manager_ == nullptr) {
        return;
    }
    if (in && manager_->GetFocus() != this) {
        manager_->SetFocus(this);
    } else if (!in && manager_->GetFocus() == this) {
        manager_->SetFocus(nullptr);
    }
}

void CNativeEditUI::SetFocus() {
    CLabelUI::SetFocus();
    if (native_ != nullptr && native_->isVisible()) {
        native_->setFocus(Qt::OtherFocusReason);
    }
}

void CNativeEditUI::DoEvent(TEventUI& event) {
    CLabelUI::DoEvent(event);
    if (event.Type == EventType::SetFocus) {
        if (native_ != nullptr && !native_->hasFocus() && native_->isVisible()) {
            native_->setFocus(Qt::MouseFocusReason);
        }
        Notify(kNotifySetFocus);
    } else if (event.Type == EventType::KillFocus) {
        OnLeaving();
        // The keys go where the toolkit's focus went, not on into the widget.
        if (native_ != nullptr && native_->hasFocus() && manager_ != nullptr &&
            manager_->GetPaintWindow() != nullptr) {
            manager_->GetPaintWindow()->setFocus(Qt::OtherFocusReason);
        }
        Notify(kNotifyKillFocus);
    }
}

void CNativeEditUI::Notify(const char* type) {
    if (manager_ != nullptr) {
        manager_->SendNotify(this, type);
    }
}

void CNativeEditUI::PaintText(QPainter& painter) {
    // The widget shows the text; without one (no window yet) paint it ourselves.
    if (native_ == nullptr) {
        CLabelUI::PaintText(painter);
    }
}

}  // namespace ui
