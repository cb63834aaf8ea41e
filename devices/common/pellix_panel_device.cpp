#include "devices/common/pellix_panel_device.h"

#include "device/device_tables.h"
#include "devices/common/macro_references.h"
#include "macro/macro_control_ui.h"
#include "macro/macro_list.h"
#include "ui/controls/device_key_button_ui.h"
#include "ui/toolkit/control_as.h"

namespace {

// The key panel knows the device kinds by the device table's numbers.
static_assert(CKeySetControlUI::kKindKeyboard == kKindKeyboard && CKeySetControlUI::kKindMouse == kKindMouse);

}  // namespace

CPellixPanelDevice::CPellixPanelDevice(int kind, int brightnessMaximum, int speedMaximum)
    : CPellixLightDevice(kind, brightnessMaximum, speedMaximum) {}

void CPellixPanelDevice::BindPanels() {
    BindLightPanel();
    keySet_ = ui::As<CKeySetControlUI>(PageControl("KeySetControlItem"), "KeySetControl");
    if (keySet_ != nullptr) {
        keySet_->BindControls();
        keySet_->SetDeviceKind(PanelKind());
        ShowKeyEditor(false);
        keySet_->SetMacroNames(macroNames_);
    }
    macroPanel_ = ui::As<CMacroControlUI>(PageControl("MacroControlItem"), "MacroControl");
    if (macroPanel_ != nullptr) {
        macroPanel_->BindControls();
        macroPanel_->SetFolder(UserDataFolder());
        if (!macroPanel_->TakeSetAsideFiles().empty()) {
            ShowMessage("macro_list_set_aside");
        }
        ShowMacroCapacity();
    }
}

void CPellixPanelDevice::ShowPanels() {
    ShowLightPanel();
    if (keySet_ != nullptr) {
        keySet_->SetMacroNames(macroNames_);
        const int key = SelectedKey();
        if (keySet_->IsVisible() && key >= 0 && key < static_cast<int>(keys_.size())) {
            keySet_->ShowKey(keys_[key]);
        }
    }
}

void CPellixPanelDevice::ShowMacroCapacity() {
    if (macroPanel_ != nullptr) {
        macroPanel_->SetMemoryCapacity(MacroCapacity());
    }
}

void CPellixPanelDevice::LoadMacroAndLightLists() {
    CPellixLightDevice::LoadMacroAndLightLists();
    macroNames_ = CMacroList(UserDataFolder()).Names();
}

void CPellixPanelDevice::SetTypeCode(int code) {
    CPellixUSBDevice::SetTypeCode(code);
    KeyProfile().SetDeviceIndex(0);
}

// The repaired list is saved, so that the file says what the device is given.
void CPellixPanelDevice::CheckMacroReferences() {
    LoadMacroAndLightLists();
    if (keySet_ != nullptr) {
        keySet_->SetMacroNames(macroNames_);
    }
    keys_ = KeyProfile().GetKeyList();
    CMacroReferences::Repair(keys_, macroNames_.size());
    KeyProfile().SetKeyList(keys_);
    SaveProfile();
    ShowKeyAssignments();
}

bool CPellixPanelDevice::MacroReferenced(int position) {
    return position >= 0 &&
           CMacroReferences::IsReferenced(KeyProfile().GetKeyList(), static_cast<size_t>(position));
}

void CPellixPanelDevice::MacroDeleted(int position) {
    keys_ = KeyProfile().GetKeyList();
    const bool changed =
        position >= 0 && CMacroReferences::RenumberAfterDelete(keys_, static_cast<size_t>(position));
    MacroNamesChanged();
    if (!changed) {
        return;
    }
    KeyProfile().SetKeyList(keys_);
    SaveProfile();
    WriteProfileKeys(0);
    ShowKeyAssignments();
}

void CPellixPanelDevice::MacroNamesChanged() {
    LoadMacroAndLightLists();
    if (keySet_ != nullptr) {
        keySet_->SetMacroNames(macroNames_);
    }
    ShowKeyAssignments();
}

void CPellixPanelDevice::SelectKey(int index) {
    CPellixUSBDevice::SelectKey(index);
    for (int key = 0; key < KeyCount(); ++key) {
        if (auto* drawn = ui::As<ui::CDeviceKeyButtonUI>(KeyButton(key), "DeviceKeyButton")) {
            drawn->SetSelected(key == index);
        }
    }
    if (keySet_ == nullptr || index < 0 || index >= static_cast<int>(keys_.size())) {
        return;
    }
    ShowKeyEditor(true);
    keySet_->ShowKey(keys_[index]);
}

void CPellixPanelDevice::RestoreDefaults() {
    ResetAndReload();
    WriteProfileKeys(0);
    WriteParameters(0, 0);
}

void CPellixPanelDevice::HideKeyEditor() {
    ShowKeyEditor(false);
}

void CPellixPanelDevice::ShowKeyEditor(bool shown) {
    if (ui::CControlUI* editor = OptionalPageControl("KeySetControlItem")) {
        editor->SetVisible(shown);
    }
    if (ui::CControlUI* hint = OptionalPageControl("keyset_empty_hint")) {
        hint->SetVisible(!shown);
    }
}

bool CPellixPanelDevice::KeyPanelIdle() const {
    return keySet_ != nullptr && !keySet_->IsUpdating() && !refreshing_;
}

void CPellixPanelDevice::KeySetFunctionSelected() {
    if (KeyPanelIdle()) {
        keySet_->FunctionSelected();
    }
}

void CPellixPanelDevice::KeySetMacroModeSelected() {
    if (KeyPanelIdle()) {
        keySet_->MacroModeSelected();
    }
}

// The edited function becomes the selected key's; the file and the device follow with
// "key_butt_prosave".
void CPellixPanelDevice::SaveKeyAssignment() {
    const int index = SelectedKey();
    if (!KeyPanelIdle() || index < 0 || index >= static_cast<int>(keys_.size())) {
        return;
    }
    keys_[index] = keySet_->BuildCode();
    KeyProfile().SetKeyList(keys_);
    ShowKeyAssignments();
}

void CPellixPanelDevice::ShowDefaultKey() {
    if (KeyPanelIdle()) {
        keySet_->ShowDefault();
    }
}

void CPellixPanelDevice::ShowCurrentKey() {
    if (KeyPanelIdle()) {
        keySet_->ShowCurrent();
    }
}

void CPellixPanelDevice::CaptureKey(uint8_t scanCode, bool extended) {
    if (KeyPanelIdle() && keySet_->TakeCapturedKey(scanCode, extended)) {
        SaveKeyAssignment();
    }
}

void CPellixPanelDevice::SetKeyPanelBusy(bool busy) {
    if (keySet_ != nullptr) {
        keySet_->EnableButtons(!busy);
    }
}
