#include "devices/common/pellix_light_device.h"

#include "ui/toolkit/color_palette_ui.h"
#include "ui/toolkit/control_as.h"

CPellixLightDevice::CPellixLightDevice(int kind, int brightnessMaximum, int speedMaximum)
    : kind_(kind), brightnessMaximum_(brightnessMaximum), speedMaximum_(speedMaximum) {}

void CPellixLightDevice::BindLightPanel() {
    lightPanel_ = ui::As<CLightControlUI>(PageControl("LightControlItem"), "LightControl");
    if (lightPanel_ != nullptr) {
        lightPanel_->BindControls();
        lightPanel_->SetDeviceKind(kind_);
        lightPanel_->SetSameModePermission(true);
        lightPanel_->SetModeList(lightNames_, brightnessMaximum_, speedMaximum_);
    }
}

void CPellixLightDevice::ShowLightPanel() {
    if (lightPanel_ != nullptr) {
        lightPanel_->SetModeList(lightNames_, brightnessMaximum_, speedMaximum_);
        lightPanel_->ShowLight(LightState());
    }
}

void CPellixLightDevice::LoadMacroAndLightLists() {
    lightNames_ = CLightNameLists::ReadModeNames(GetTypeCode());
}

int CPellixLightDevice::LightMode() const {
    return LightState().selectItem;
}

void CPellixLightDevice::LightControlChanged(const std::string& controlName) {
    if (refreshing_ || lightPanel_ == nullptr || lightPanel_->IsUpdating()) {
        return;
    }
    if (const std::optional<LightInfo> light = lightPanel_->TakeChange(controlName, LightState())) {
        ApplyLight(*light);
    }
}

void CPellixLightDevice::LightPaletteChanged() {
    auto* palette = ui::As<ui::CColorPaletteUI>(PageControl("deng_Color_Pallet"), "ColorPalette");
    if (refreshing_ || lightPanel_ == nullptr || palette == nullptr) {
        return;
    }
    ApplyLight(lightPanel_->TakeColour(palette->GetSelectColor(), LightState()));
}

void CPellixLightDevice::LightPresetChosen(int index) {
    if (refreshing_ || lightPanel_ == nullptr) {
        return;
    }
    if (const std::optional<uint32_t> colour = lightPanel_->PresetColour(index)) {
        ApplyLight(lightPanel_->TakeColour(*colour, LightState()));
    }
}
