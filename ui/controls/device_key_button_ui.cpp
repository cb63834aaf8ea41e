#include "ui/controls/device_key_button_ui.h"

#include "ui/toolkit/paint_manager_ui.h"
#include "ui/toolkit/render_engine.h"
#include "ui/toolkit/ui_parse.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace ui {
namespace {

constexpr std::uint32_t kSelectedRingColour = 0xFF0099FF;

// "#RRGGBB", "RRGGBB" or "0xRRGGBB": a leading '#' is skipped, the rest is hexadecimal.
std::uint32_t ParseHexColour(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    return ParseColor(text);
}

}  // namespace

std::string CDeviceKeyButtonUI::GetClass() const {
    return "DeviceKeyButton";
}

void* CDeviceKeyButtonUI::GetInterface(std::string_view name) {
    return name == "DeviceKeyButton" ? this : CButtonUI::GetInterface(name);
}

void CDeviceKeyButtonUI::SetLightImage(const std::string& image) {
    lightImage_ = image;
    lightShape_ = QImage();
    Invalidate();
}

void CDeviceKeyButtonUI::SetKeySetImage(const std::string& image) {
    keySetImage_ = image;
    Invalidate();
}

void CDeviceKeyButtonUI::SetLightImageOn(bool on) {
    if (lightOn_ == on) {
        return;
    }
    lightOn_ = on;
    Invalidate();
}

void CDeviceKeyButtonUI::SetLightColor(std::uint32_t rgb, int alpha) {
    lightRgb_ = rgb & 0xFFFFFF;
    lightAlpha_ = std::clamp(alpha, 0, 255);
    Invalidate();
}

void CDeviceKeyButtonUI::SetShowKeySetImage(bool show) {
    if (showKeySetImage_ == show) {
        return;
    }
    showKeySetImage_ = show;
    Invalidate();
}

void CDeviceKeyButtonUI::SetSelected(bool selected) {
    if (selected_ == selected) {
        return;
    }
    selected_ = selected;
    Invalidate();
}

void CDeviceKeyButtonUI::SetAttribute(std::string_view name, std::string_view value) {
    const std::string key = ToLower(name);
    if (key == "lightimage") {
        SetLightImage(std::string(value));
    } else if (key == "keysetimage") {
        SetKeySetImage(std::string(value));
    } else if (key == "gmnametextcolor") {
        gmNameTextColor_ = ParseHexColour(value);
    } else {
        CButtonUI::SetAttribute(name, value);
    }
}

void CDeviceKeyButtonUI::DoEvent(TEventUI& event) {
    // A double click whose point has left the button (the pointer moved under capture) is no
    // double click on this key.
    if (event.Type == EventType::DblClick && !pos_.contains(event.ptMouse)) {
        return;
    }
    CButtonUI::DoEvent(event);
}

void CDeviceKeyButtonUI::PaintStatusImage(QPainter& painter) {
    CButtonUI::PaintStatusImage(painter);
    if (lightOn_) {
        PaintLightImage(painter);
    }
    if (!showKeySetImage_) {
        DrawImage(painter, keySetImage_);
    }
    if (selected_) {
        const int width = std::max(1, Scaled(2));
        const QSize round = manager_ != nullptr ? manager_->GetDPIObj().Scale(borderRound_) : borderRound_;
        CRenderEngine::DrawBorder(painter, pos_, width, kSelectedRingColour, round);
    }
}

// The light image is a white shape. It is drawn once per size into a layer; each paint fills a
// copy of that layer with the LED colour where the shape is and puts it onto the button with the
// LED's alpha, so an animated colour costs no image drawing or allocation per frame.
void CDeviceKeyButtonUI::PaintLightImage(QPainter& painter) {
    if (lightImage_.empty() || pos_.isEmpty() || lightAlpha_ == 0) {
        return;
    }
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    if (!UpdateLightShape(ratio)) {
        return;
    }
    {
        QPainter tint(&tinted_);
        tint.setCompositionMode(QPainter::CompositionMode_Source);
        tint.drawImage(0, 0, lightShape_);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(QRect(QPoint(0, 0), pos_.size()), ToQColor(0xFF000000 | lightRgb_));
    }
    painter.save();
    painter.setOpacity(lightAlpha_ / 255.0);
    painter.drawImage(pos_.topLeft(), tinted_);
    painter.restore();
}

bool CDeviceKeyButtonUI::UpdateLightShape(qreal ratio) {
    const QSize size = pos_.size() * ratio;
    if (lightShape_.size() == size && lightShape_.devicePixelRatio() == ratio) {
        return lightShapeDrawn_;
    }
    lightShape_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    lightShape_.setDevicePixelRatio(ratio);
    lightShape_.fill(Qt::transparent);
    {
        QPainter shape(&lightShape_);
        shape.translate(-pos_.topLeft());
        lightShapeDrawn_ = DrawImage(shape, lightImage_);
    }
    tinted_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    tinted_.setDevicePixelRatio(ratio);
    return lightShapeDrawn_;
}

}  // namespace ui
