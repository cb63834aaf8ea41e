#pragma once

#include "device/pellix_usb_device.h"
#include "devices/common/key_set_control_ui.h"
#include "devices/common/light_control_ui.h"
#include "devices/common/light_name_lists.h"
#include "profile/basic_profiledata.h"

#include <string>
#include <vector>

// CPellixPanelDevice: what the keyboard and mouse pages share: the key assignment, lighting and
// macro panels ("KeySetControlItem", "LightControlItem", "MacroControlItem"), the key list they
// edit and the macro names its keys refer to. The device class keeps its profile data in the base
// (SetProfileData), shows the key list (ShowKeyAssignments), carries a light change to its device
// (ApplyLight) and tells its macro memory (MacroCapacity).
//
// Page rule: a refresh of the page sends nothing; control events raised while refreshing_ is set
// are ignored.
//
// Threads: the UI thread, apart from what CPellixUSBDevice allows on other threads.
class CPellixPanelDevice : public CPellixUSBDevice {
public:
    // kind: the device kind the panels show (kKindKeyboard or kKindMouse); the highest brightness
    // and speed index of the lighting panel.
    CPellixPanelDevice(int kind, int brightnessMaximum, int speedMaximum);

    void CheckMacroReferences() override;
    void LoadMacroAndLightLists() override;
    // The profile data follows the first device section.
    void SetTypeCode(int code) override;
    void SelectKey(int index) override;
    void RestoreDefaults() override;
    void HideKeyEditor() override;
    int LightMode() const override;
    CMacroControlUI* MacroPanel() const override { return macroPanel_; }
    bool MacroReferenced(int position) override;
    void MacroDeleted(int position) override;
    void MacroNamesChanged() override;
    void KeySetFunctionSelected() override;
    void KeySetMacroModeSelected() override;
    void SaveKeyAssignment() override;
    void ShowDefaultKey() override;
    void ShowCurrentKey() override;
    void CaptureKey(uint8_t scanCode, bool extended) override;
    void SetKeyPanelBusy(bool busy) override;
    void LightControlChanged(const std::string& controlName) override;
    void LightPaletteChanged() override;
    void LightPresetChosen(int index) override;

    const std::vector<std::string>& MacroNames() const { return macroNames_; }
    const std::vector<LightModeName>& LightModeNames() const { return lightNames_; }
    // The panels of the page; null before InitPage or when the skin lacks them.
    CKeySetControlUI* KeySetPanel() const { return keySet_; }
    CLightControlUI* LightPanel() const { return lightPanel_; }

protected:
    // The key list on the page (tooltips, labels, key images).
    virtual void ShowKeyAssignments() = 0;
    // A light the user chose: to the light state, the profile and the device.
    virtual void ApplyLight(const LightInfo& light) = 0;
    // The macro memory of the connected device; 0 without a connection.
    virtual int MacroCapacity() = 0;

    // Binds the three panels of the page; during the page initialisation.
    void BindPanels();
    // The panels follow the light state, the mode names and the selected key.
    void ShowPanels();
    void ShowMacroCapacity();
    // Until a key is chosen, the place of the key panel says what to do.
    void ShowKeyEditor(bool shown);

    std::vector<KeyAssignment> keys_;
    std::vector<std::string> macroNames_;
    std::vector<LightModeName> lightNames_;
    CKeySetControlUI* keySet_ = nullptr;
    CLightControlUI* lightPanel_ = nullptr;
    CMacroControlUI* macroPanel_ = nullptr;
    bool refreshing_ = false;

private:
    bool KeyPanelIdle() const;
    // The profile data the device class handed to the base.
    CBasicProfiledata& KeyProfile() const { return *ProfileData(); }

    int kind_;
    int brightnessMaximum_;
    int speedMaximum_;
};
