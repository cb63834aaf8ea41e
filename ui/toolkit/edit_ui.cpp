#include "ui/toolkit/edit_ui.h"

#include "ui/toolkit/paint_manager_ui.h"
#include "ui/toolkit/render_engine.h"
#include "ui/toolkit/ui_parse.h"

#include <QRegularExpressionValidator>

#include <algorithm>

namespace ui {

CEditUI::CEditUI() {
    textStyle_ = DT_VCENTER | DT_SINGLELINE;
}

std::string CEditUI::GetClass() const {
    return "Edit";
}

void* CEditUI::GetInterface(std::string_view name) {
    return name == "Edit" ? this : CNativeEditUI::GetInterface(name);
}

void CEditUI::SetText(const std::string& text) {
    text_ = text.size() > static_cast<std::size_t>(maxChar_)
                ? text.substr(0, static_cast<std::size_t>(maxChar_))
                : text;
    if (QLineEdit* edit = GetNativeEdit()) {
        const QString shown = QString::fromStdString(text_);
        if (edit->text() != shown) {
            edit->setText(shown);
        }
    }
    Invalidate();
}

void CEditUI::SetNumberOnly(bool value) {
    numberOnly_ = value;
    ApplyNativeState();
}

void CEditUI::SetMinValue(int value) {
    minValue_ = value;
}

void CEditUI::SetMaxValue(int value) {
    maxValue_ = value;
}

void CEditUI::SetMaxChar(int count) {
    maxChar_ = std::max(0, count);
    ApplyNativeState();
}

void CEditUI::SetReadOnly(bool value) {
    readOnly_ = value;
    ApplyNativeState();
}

void CEditUI::SetPasswordMode(bool value) {
    password_ = value;
    ApplyNativeState();
}

void CEditUI::SetSel(int start, int end) {
    if (QLineEdit* edit = GetNativeEdit()) {
        edit->setSelection(start, end < 0 ? static_cast<int>(edit->text().size()) - start : end - start);
    }
}

QWidget* CEditUI::CreateNativeWidget(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setText(QString::fromStdString(text_));
    QObject::connect(edit, &QLineEdit::textEdited, [this](const QString& text) {
        text_ = text.toStdString();
        Notify(kNotifyTextChanged);
    });
    return edit;
}

void CEditUI::ApplyWidgetState() {
    QLineEdit* edit = GetNativeEdit();
    edit->setMaxLength(std::max(1, maxChar_));
    edit->setReadOnly(readOnly_);
    edit->setEchoMode(password_ ? QLineEdit::Password : QLineEdit::Normal);
    edit->setPlaceholderText(QString::fromStdString(placeholder_));
    if (numberOnly_) {
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    } else {
        edit->setValidator(nullptr);
    }
    const QColor text = ToQColor(textColor_ != 0 ? textColor_ : 0xFFFFFFFF);
    const QColor background = ToQColor(nativeBkColor_);
    edit->setStyleSheet(
        QString("QLineEdit { color: %1; background: %2; border: none; selection-background-color: "
                "#0099FF; selection-color: #FFFFFF; }"
                "QLineEdit:disabled { color: #5C6370; }")
            .arg(text.name(QColor::HexArgb), background.name(QColor::HexArgb)));
    const int alignment = (textStyle_ & DT_CENTER)  ? Qt::AlignHCenter
                          : (textStyle_ & DT_RIGHT) ? Qt::AlignRight
                                                    : Qt::AlignLeft;
    edit->setAlignment(Qt::Alignment(alignment) | Qt::AlignVCenter);
}

// The field stays inside the border.
QRect CEditUI::NativeRect() const {
    const int inner = std::max(1, Scaled(borderSize_));
    return CNativeEditUI::NativeRect().adjusted(inner, inner, -inner, -inner);
}

bool CEditUI::OnNativeReturn() {
    ClampToRange();
    Notify(kNotifyReturn);
    return true;
}

void CEditUI::ClampToRange() {
    if (!numberOnly_ || minValue_ >= maxValue_) {
        return;
    }
    const int value =
        text_.empty() ? minValue_ : std::clamp(ParseInt(text_, minValue_), minValue_, maxValue_);
    const std::string clamped = std::to_string(value);
    if (clamped != text_) {
        SetText(clamped);
    }
}

void CEditUI::SetAttribute(std::string_view name, std::string_view value) {
    const std::string key = ToLower(name);
    if (key == "numberonly") {
        numberOnly_ = ParseBool(value);
    } else if (key == "minvalue") {
        minValue_ = ParseInt(value);
    } else if (key == "maxvalue") {
        maxValue_ = ParseInt(value);
    } else if (key == "maxchar") {
        maxChar_ = std::max(0, ParseInt(value, 255));
    } else if (key == "readonly") {
        readOnly_ = ParseBool(value);
    } else if (key == "password") {
        password_ = ParseBool(value);
    } else if (key == "tipvalue" || key == "prompttext") {
        placeholder_ = std::string(value);
    } else if (key == "nativebkcolor") {
        nativeBkColor_ = ParseColor(value);
    } else {
        CNativeEditUI::SetAttribute(name, value);
        return;
    }
    ApplyNativeState();
}

void CEditUI::PaintBorder(QPainter& painter) {
    const QSize round = manager_ != nullptr ? manager_->GetDPIObj().Scale(borderRound_) : borderRound_;
    const bool focused = NativeWidget() != nullptr ? NativeWidget()->hasFocus() : focused_;
    const std::uint32_t colour = focused && focusBorderColor_ != 0 ? focusBorderColor_ : borderColor_;
    CRenderEngine::DrawBorder(painter, pos_, Scaled(borderSize_), colour, round);
}

}  // namespace ui
