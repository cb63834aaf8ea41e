#pragma once

#include "devices/common/key_set_control_ui.h"
#include "devices/common/pellix_light_device.h"
#include "profile/basic_profiledata.h"

#include <string>
#include <vector>

// CPellixPanelDevice: what the keyboard and mouse pages share beside the lighting panel: the key
// assignment and macro panels ("KeySetControlItem", "MacroControlItem"), the key list they edit
// and the macro names its keys refer to. The device class keeps its profile data in the base
// (SetProfileData), shows the key list (ShowKeyAssignments) and tells its macro memory
// (MacroCapacity).
//
// Threads: the UI thread, apart from what CPellixUSBDevice allows on other threads.
class CPellixPanelDevice : public CPellixLightDevice {
public:
    // kind: the device kind the panels show (kKindKeyboard or kKindMouse); the highest brightness
    // and speed index the lighting panel offers.
    CPellixPanelDevice(int kind, int brightnessMaximum, int speedMaximum);

    void CheckMacroReferences() override;
    void LoadMacroAndLightLists() override;
    // The profile data follows the first device section.
    void SetTypeCode(int code) override;
    void SelectKey(int index) override;
    void RestoreDefaults() override;
    void HideKeyEditor() override;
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

    const std::vector<std::string>& MacroNames() const { return macroNames_; }
    // Null before InitPage or when the skin lacks it.
    CKeySetControlUI* KeySetPanel() const { return keySet_; }

protected:
    // The key list on the page (tooltips, labels, key images).
    virtual void ShowKeyAssignments() = 0;
    // The macro memory of the connected device; 0 without a connection.
    virtual int MacroCapacity() = 0;

    // Binds the three panels of the page; during the page initialisation, once the names are read.
    void BindPanels();
    // The panels follow the light state, the mode names and the selected key.
    void ShowPanels();
    void ShowMacroCapacity();
    // Until a key is chosen, the place of the key panel says what to do.
    void ShowKeyEditor(bool shown);

    std::vector<KeyAssignment> keys_;
    std::vector<std::string> macroNames_;
    CKeySetControlUI* keySet_ = nullptr;
    CMacroControlUI* macroPanel_ = nullptr;

private:
    bool KeyPanelIdle() const;
    // The profile data the device class handed to the base.
    CBasicProfiledata& KeyProfile() const { return *ProfileData(); }
};
