#include "ui/toolkit/rich_edit_ui.h"

#include "ui/toolkit/render_engine.h"
#include "ui/toolkit/ui_parse.h"

namespace ui {

CRichEditUI::CRichEditUI() {
    textStyle_ = DT_WORDBREAK;
}

std::string CRichEditUI::GetClass() const {
    return "RichEdit";
}

void* CRichEditUI::GetInterface(std::string_view name) {
    return name == "RichEdit" ? this : CNativeEditUI::GetInterface(name);
}

void CRichEditUI::SetText(const std::string& text) {
    text_ = text;
    if (QPlainTextEdit* edit = GetNativeEdit()) {
        settingText_ = true;
        edit->setPlainText(QString::fromStdString(text_));
        settingText_ = false;
    }
    Invalidate();
}

void CRichEditUI::SetReadOnly(bool value) {
    readOnly_ = value;
    ApplyNativeState();
}

void CRichEditUI::SetLimitText(int count) {
    maxChar_ = std::max(0, count);
}

QWidget* CRichEditUI::CreateNativeWidget(QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setFrameShape(QFrame::NoFrame);
    edit->setPlainText(QString::fromStdString(text_));
    QObject::connect(edit, &QPlainTextEdit::textChanged, [this] { TakeTypedText(); });
    return edit;
}

// What the user typed, cut to the limit.
void CRichEditUI::TakeTypedText() {
    if (settingText_) {
        return;
    }
    QPlainTextEdit* edit = GetNativeEdit();
    QString text = edit->toPlainText();
    if (text.size() > maxChar_) {
        text.truncate(maxChar_);
        settingText_ = true;
        edit->setPlainText(text);
        edit->moveCursor(QTextCursor::End);
        settingText_ = false;
    }
    text_ = text.toStdString();
    Notify(kNotifyTextChanged);
}

void CRichEditUI::ApplyWidgetState() {
    QPlainTextEdit* edit = GetNativeEdit();
    edit->setReadOnly(readOnly_);
    const QColor text = ToQColor(textColor_ != 0 ? textColor_ : 0xFFFFFFFF);
    edit->setStyleSheet(QString("QPlainTextEdit { color: %1; background: transparent; border: none; "
                                "selection-background-color: #0099FF; }")
                            .arg(text.name(QColor::HexArgb)));
}

void CRichEditUI::SetAttribute(std::string_view name, std::string_view value) {
    const std::string key = ToLower(name);
    if (key == "readonly") {
        readOnly_ = ParseBool(value);
    } else if (key == "wantreturn") {
        wantReturn_ = ParseBool(value);
    } else if (key == "maxchar") {
        maxChar_ = std::max(0, ParseInt(value, 30000));
    } else {
        CNativeEditUI::SetAttribute(name, value);
        return;
    }
    ApplyNativeState();
}

bool CRichEditUI::OnNativeReturn() {
    if (wantReturn_ || manager_ == nullptr) {
        return false;
    }
    Notify(kNotifyReturn);
    return true;
}

}  // namespace ui
