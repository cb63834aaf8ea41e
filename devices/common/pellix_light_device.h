#pragma once

#include "device/pellix_usb_device.h"
#include "devices/common/light_control_ui.h"
#include "devices/common/light_name_lists.h"

#include <string>
#include <vector>

// CPellixLightDevice: what every device page with the lighting panel ("LightControlItem") shares:
// its binding, the mode names it offers, and its handlers. The device class carries a light the
// user chose to its device (ApplyLight).
//
// Page rule: a refresh of the page sends nothing; control events raised while refreshing_ is set
// are ignored.
//
// Threads: the UI thread, apart from what CPellixUSBDevice allows on other threads.
class CPellixLightDevice : public CPellixUSBDevice {
public:
    // kind: the device kind the lighting panel shows; the highest brightness and speed index it
    // offers.
    CPellixLightDevice(int kind, int brightnessMaximum, int speedMaximum);

    // The mode names; read again on every refresh, since another program may have changed them.
    void LoadMacroAndLightLists() override;
    int LightMode() const override;
    void LightControlChanged(const std::string& controlName) override;
    void LightPaletteChanged() override;
    void LightPresetChosen(int index) override;

    const std::vector<LightModeName>& LightModeNames() const { return lightNames_; }
    // Null before InitPage or when the skin lacks it.
    CLightControlUI* LightPanel() const { return lightPanel_; }

protected:
    // A light the user chose: to the light state, the profile and the device.
    virtual void ApplyLight(const LightInfo& light) = 0;

    // During the page initialisation, once the mode names are read.
    void BindLightPanel();
    // The panel follows the mode names and the light state.
    void ShowLightPanel();
    // The device kind the panels show.
    int PanelKind() const { return kind_; }

    std::vector<LightModeName> lightNames_;
    CLightControlUI* lightPanel_ = nullptr;
    bool refreshing_ = false;

private:
    int kind_;
    int brightnessMaximum_;
    int speedMaximum_;
};
