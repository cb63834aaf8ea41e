#include "devices/keyboard/pellix_keyboard_device.h"

#include "device/device_sync_thread.h"
#include "devices/common/assigned_name.h"
#include "devices/common/default_key_table.h"
#include "devices/keyboard/keyboard_settings.h"
#include "ui/controls/device_key_button_ui.h"
#include "ui/toolkit/control_as.h"
#include "ui/toolkit/option_ui.h"
#include "ui/toolkit/resource_manager.h"
#include "ui/toolkit/slider_ui.h"
#include "ui/toolkit/tab_layout_ui.h"
#include "ui/toolkit/ui_parse.h"

#include <algorithm>

namespace {

// LED intensity of the brightness levels 0-4.
constexpr std::array<uint8_t, 5> kIntensities{30, 80, 135, 195, 255};
// How much a key's glow fades per step in the reactive modes 19, 20 and 21.
constexpr std::array<int, 3> kGlowFade{12, 24, 6};
constexpr int kFirstReactiveMode = 19;
constexpr int kLastReactiveMode = 21;

std::string Indexed(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

bool IsReactiveMode(int mode) {
    return mode >= kFirstReactiveMode && mode <= kLastReactiveMode;
}

uint8_t Intensity(const LightInfo& light) {
    return kIntensities[std::min<size_t>(light.light, kIntensities.size() - 1)];
}

// The index after the last "_" of a control name, or -1.
int NameIndex(const std::string& name) {
    const size_t split = name.rfind('_');
    return split == std::string::npos ? -1 : std::atoi(name.c_str() + split + 1);
}

}  // namespace

CPellixKeyboardDevice::CPellixKeyboardDevice()
    : CPellixPanelDevice(kKindKeyboard, kBrightnessMaximum, kSpeedMaximum) {
    SetProfileData(profile_);
}

CPellixKeyboardDevice::~CPellixKeyboardDevice() {
    // The light thread calls this class's generators, so it ends before the members go.
    StopLightThread();
}

std::string CPellixKeyboardDevice::GetClass() const {
    return "PellixKeyboardDevice";
}

void* CPellixKeyboardDevice::GetInterface(std::string_view name) {
    if (name == "PellixKeyboardDevice") {
        return this;
    }
    return CPellixPanelDevice::GetInterface(name);
}

CKeyboardProtocol* CPellixKeyboardDevice::Protocol() {
    if (protocol_ == nullptr && HasConnection()) {
        protocol_ = std::make_unique<CKeyboardProtocol>(Connection().Command());
    }
    return protocol_.get();
}

void CPellixKeyboardDevice::InitPage() {
    BindPageControls();
    if (LayoutPath().empty()) {
        return;
    }
    if (HasConnection()) {
        Connection().SyncThread().SetKeyEvent([this](int key, int state) { KeyEvent(key, state); });
    }
    InitProfilePanel();
    LoadMacroAndLightLists();
    BindPanels();
    // The profile panel has chosen the first function tab, the lighting.
    ShowTab("deng_Op_tab");
}

void CPellixKeyboardDevice::BindPageControls() {
    ClearButtonTables();
    if (LayoutPath().empty()) {
        return;
    }
    if (auto* layout = ui::As<ui::CContainerUI>(PageControl("keyboard_device_key_light"), "Container")) {
        BindSelectPanels(*layout);
    }
}

void CPellixKeyboardDevice::BindButton(ui::CControlUI& button) {
    CPellixUSBDevice::BindButton(button);
    std::string prefix;
    int index = 0;
    if (SplitIndexedName(button.GetName(), prefix, index) && prefix == "light_") {
        SetLightButton(index, &button);
    }
}

int CPellixKeyboardDevice::MacroCapacity() {
    const CKeyboardProtocol* protocol = Protocol();
    return protocol != nullptr ? protocol->Info().MacroCapacity() : 0;
}

void CPellixKeyboardDevice::OnConnected() {
    CKeyboardProtocol* protocol = Protocol();
    if (protocol != nullptr) {
        protocol->ReadDeviceInfo();
    }
    LoadActiveProfile();
    if (protocol != nullptr) {
        protocol->MapAssignedKeys(keys_);
    }
    UpdateKeyCodeMap();
    RefreshPage();
    StopLightThread();
    StartLightThread();
    ShowLayer();
}

void CPellixKeyboardDevice::UpdateKeyCodeMap() {
    const keyboardwire::PositionMap map =
        protocol_ != nullptr ? protocol_->Maps().keyCode : keyboardwire::EmptyMaps().keyCode;
    std::lock_guard lock(glowMutex_);
    keyCodeMap_ = map;
}

void CPellixKeyboardDevice::Resync() {
    CKeyboardProtocol* protocol = Protocol();
    std::array<uint8_t, keyboardwire::kRecordSize> record{};
    if (protocol != nullptr && protocol->ReadActiveProfile(profile_, record) == channel_result::kOk) {
        TakeStages();
        TakeLight(profile_.GetLightInfo());
    }
    RefreshPage();
}

int CPellixKeyboardDevice::LoadActiveProfile() {
    SetProfilePaths();
    if (ProfileFile().empty()) {
        return 0;
    }
    profile_.OpenActiveProfile(ProfileFile(), profile_.GetLightConfigPath(), DefaultProfileFile());
    ReportSetAsideFiles(profile_.TakeSetAsideFiles());
    keys_ = profile_.GetKeyList();
    ApplyProfile();
    TakeStages();
    return 1;
}

int CPellixKeyboardDevice::ApplyProfile() {
    TakeLight(profile_.GetLightInfo());
    return 1;
}

// The mode-change handling of the preview: a new mode starts from clear buffers.
void CPellixKeyboardDevice::TakeLight(const LightInfo& light) {
    const bool modeChanged = light.selectItem != LightState().selectItem;
    SetLightState(light);
    if (modeChanged) {
        ClearReaction();
        std::lock_guard lock(glowMutex_);
        glow_.fill(0);
        held_.fill(false);
    }
    LoadCustomColours();
}

void CPellixKeyboardDevice::SetLightRecord(uint32_t a, uint32_t b, uint32_t c) {
    CPellixUSBDevice::SetLightRecord(a, b, c);
    profile_.SetLightInfo(a, b, c);
}

// The name lists are read again on every refresh: another program may have changed them.
void CPellixKeyboardDevice::RefreshPage() {
    refreshing_ = true;
    LoadMacroAndLightLists();
    ShowKeyAssignments();
    ShowSystemStages();
    ShowPanels();
    if (lightPanel_ != nullptr) {
        lightPanel_->SelectCustomGroup(profile_.GetGroupIndex());
    }
    ShowMacroCapacity();
    PaintCustomColours();
    PaintLightButtons();
    refreshing_ = false;
}

void CPellixKeyboardDevice::ShowSystemStages() {
    const std::pair<const char*, uint16_t> flags[] = {{"winlockflag_option", stages_.winFlag},
                                                      {"wflag_option", stages_.wFlag},
                                                      {"6flag_option", stages_.key6Flag}};
    for (const auto& [name, value] : flags) {
        if (auto* option = ui::As<ui::COptionUI>(PageControl(name), "Option")) {
            option->Selected(value != 0, false);
        }
    }
    if (auto* slider = ui::As<ui::CSliderUI>(PageControl("repeat_rate_slider"), "Slider")) {
        slider->SetValue(stages_.repeat);
    }
    ShowRepeatDelay(stages_.repeatDelay);
    if (ui::CControlUI* edit = PageControl("repeat_input_richedit")) {
        edit->SetText("");
        edit->SetAttribute("tipvalue", ui::CResourceManager::TextOf("Repeat_input_text"));
    }
    SelectOptions("polling_rate_option_", kPollingOptionCount, stages_.pollingRate);
}

void CPellixKeyboardDevice::ShowRepeatDelay(int index) {
    const int shown = index >= 0 && index < kRepeatDelayCount ? index : 0;
    SelectOptions("repeat_delay_check_", kRepeatDelayCount, shown);
    if (ui::CControlUI* label = PageControl("repeat_delay_time_label1")) {
        label->SetText(ui::CResourceManager::TextOf("Repeat_Delay_Time") + std::to_string(250 + 250 * shown) +
                       "ms");
    }
}

// Indices outside the group count as 0.
void CPellixKeyboardDevice::SelectOptions(const char* prefix, int count, int selected) {
    const int shown = selected >= 0 && selected < count ? selected : 0;
    for (int index = 0; index < count; ++index) {
        if (auto* option = ui::As<ui::COptionUI>(PageControl(Indexed(prefix, index)), "Option")) {
            option->Selected(index == shown, false);
        }
    }
}

void CPellixKeyboardDevice::ShowKeyAssignments() {
    for (int position = 0; position < kPositionCount && position < static_cast<int>(keys_.size());
         ++position) {
        ui::CControlUI* button = KeyButton(position);
        if (button == nullptr) {
            continue;
        }
        const AssignedName name = CAssignedName::Name(keys_[position].Code(), macroNames_);
        if (name.kind == AssignedName::Kind::kNone) {
            continue;
        }
        const std::string function = CAssignedName::Text(name, ui::CResourceManager::TextOf);
        const std::optional<std::string_view> own = CAssignedName::OwnNameKey(DefaultKeyTable[position]);
        const std::string key = own ? ui::CResourceManager::TextOf(*own) : std::string();
        button->SetToolTip(key.empty() ? function : key + "\n" + function);
        if (auto* drawn = ui::As<ui::CDeviceKeyButtonUI>(button, "DeviceKeyButton")) {
            drawn->SetShowKeySetImage(keys_[position].Code() == DefaultKeyTable[position]);
        }
    }
}

int CPellixKeyboardDevice::WriteKeyTable(int profileIndex, const std::vector<KeyAssignment>& keys) {
    CKeyboardProtocol* protocol = Protocol();
    return protocol != nullptr ? protocol->WriteKeyTable(profileIndex, keys) : 0;
}

int CPellixKeyboardDevice::WriteMacros() {
    CKeyboardProtocol* protocol = Protocol();
    return protocol != nullptr ? protocol->WriteMacros(UserDataFolder()) : 0;
}

int CPellixKeyboardDevice::WriteParameters(int profileIndex, uint8_t firstByte) {
    CKeyboardProtocol* protocol = Protocol();
    return protocol != nullptr ? protocol->WriteParameters(profile_, profileIndex, firstByte) : 0;
}

// FN can be chosen for lighting, not for key assignment.
void CPellixKeyboardDevice::SetFunctionTab(int type) {
    CPellixUSBDevice::SetFunctionTab(type);
    if (type == 1 || type == 2) {
        if (ui::CControlUI* fn = KeyButton(kFnPosition)) {
            fn->SetEnabled(type == 1);
        }
    }
    ShowLayer();
}

// The light layer while the lighting sub-page shows, the key layer otherwise; the base paints
// the light buttons only while they can be seen.
void CPellixKeyboardDevice::ShowLayer() {
    const bool lighting = GetFunctionTab() == 3;
    if (auto* layers =
            ui::As<ui::CTabLayoutUI>(OptionalPageControl("keyboard_device_key_light"), "TabLayout")) {
        layers->SelectItem(lighting ? 1 : 0);
    }
}

// On the sync thread: the maps belong to the UI thread, so the position is found in the copy
// the light thread reads as well.
void CPellixKeyboardDevice::KeyEvent(int firmwareKey, int state) {
    int position = -1;
    {
        std::lock_guard lock(glowMutex_);
        position = keyboardwire::PositionOfFirmwareKey(keyCodeMap_, firmwareKey);
    }
    if (position >= 0) {
        PositionEvent(position, state);
    }
}

void CPellixKeyboardDevice::PositionEvent(int position, int state) {
    if (position < 0 || position >= kPositionCount || !IsReactiveMode(LightState().selectItem)) {
        return;
    }
    std::lock_guard lock(glowMutex_);
    held_[position] = state == CDeviceSyncThread::kKeyPressed;
    if (held_[position]) {
        glow_[position] = 255;
    }
}

uint8_t CPellixKeyboardDevice::KeyGlow(int position) const {
    std::lock_guard lock(glowMutex_);
    return position >= 0 && position < kPositionCount ? glow_[position] : 0;
}

void CPellixKeyboardDevice::KeyClicked(int index) {
    if (InKeyView() && index >= 0 && index < static_cast<int>(keys_.size())) {
        SelectKey(index);
    }
}

int CPellixKeyboardDevice::WriteSettings() {
    SaveProfile();
    const int record = WriteParameters(0, 0);
    const int macros = WriteMacros();
    return SettingsResult(WriteProfileKeys(0), record, macros);
}

void CPellixKeyboardDevice::ResetAndReload() {
    ResetProfile();
    LoadActiveProfile();
    SaveProfile();
    RefreshPage();
}

// The sub-page tabs are an option group: the option being cleared is not the user's choice.
void CPellixKeyboardDevice::ShowTab(const std::string& tabName) {
    static const std::pair<const char*, int> tabs[] = {
        {"system_Op_tab", 1}, {"key_Op_tab", 2}, {"deng_Op_tab", 3}, {"macro_Op_tab", 7}};
    auto* option = ui::As<ui::COptionUI>(OptionalPageControl(tabName), "Option");
    if (option != nullptr && !option->IsSelected()) {
        return;
    }
    for (const auto& [name, type] : tabs) {
        if (tabName == name) {
            SetFunctionTab(type);
            return;
        }
    }
}

bool CPellixKeyboardDevice::IsSelectedOption(const std::string& name) const {
    auto* option = ui::As<ui::COptionUI>(PageControl(name), "Option");
    return option != nullptr && option->IsSelected();
}

void CPellixKeyboardDevice::PollingRateSelected(int option) {
    CKeyboardProtocol* protocol = Protocol();
    if (refreshing_ || protocol == nullptr || !IsSelectedOption(Indexed("polling_rate_option_", option))) {
        return;
    }
    CKeyboardSettings(profile_, *protocol).SetPollingRate(option);
    TakeStages();
}

void CPellixKeyboardDevice::KeyboardSettingChanged(const std::string& controlName) {
    if (controlName == "reset_repeat_btn") {
        if (ui::CControlUI* edit = PageControl("repeat_input_richedit")) {
            edit->SetText("");
        }
        return;
    }
    CKeyboardProtocol* protocol = Protocol();
    if (refreshing_ || protocol == nullptr) {
        return;
    }
    CKeyboardSettings settings(profile_, *protocol);
    if (controlName == "winlockflag_option") {
        settings.SetWinLock(IsSelectedOption(controlName));
    } else if (controlName == "wflag_option") {
        settings.SetWFlag(IsSelectedOption(controlName));
    } else if (controlName == "6flag_option") {
        settings.SetSixKey(IsSelectedOption(controlName));
    } else if (controlName == "repeat_rate_slider") {
        auto* slider = ui::As<ui::CSliderUI>(PageControl(controlName), "Slider");
        settings.SetRepeat(static_cast<uint16_t>(slider != nullptr ? slider->GetValue() : 0));
    } else if (controlName.starts_with("repeat_delay_check_") && IsSelectedOption(controlName)) {
        settings.SetRepeatDelay(NameIndex(controlName));
        ShowRepeatDelay(NameIndex(controlName));
    }
    TakeStages();
}

void CPellixKeyboardDevice::ApplySyncLightMode(int mode, const LightInfo& source) {
    LightInfo light = source;
    light.selectItem = static_cast<uint8_t>(mode);
    ApplyLight(light);
}

void CPellixKeyboardDevice::ApplyLight(const LightInfo& light) {
    if (CKeyboardProtocol* protocol = Protocol()) {
        CKeyboardSettings(profile_, *protocol).SetLight(light);
    } else {
        CKeyboardProtocol::StoreLightInfo(profile_, light);
        SaveProfile();
    }
    TakeLight(light);
}

// The custom group of mode 8: its colours come from the profile with the page's LED count.
void CPellixKeyboardDevice::LoadCustomColours() {
    SetCustomColours(profile_.GetGroupColors(profile_.GetGroupIndex(), LedCount()));
}

// Every LED of the keyboard has a colour, so that filling the group reaches all 126.
void CPellixKeyboardDevice::SetCustomColours(std::vector<LedColor> colours) {
    colours.resize(kPositionCount);
    {
        std::lock_guard lock(glowMutex_);
        customColours_ = std::move(colours);
    }
    PaintCustomColours();
    PaintLightButtons();
}

void CPellixKeyboardDevice::LightCustomGroupSelected() {
    if (refreshing_ || lightPanel_ == nullptr || lightPanel_->IsUpdating()) {
        return;
    }
    const int group = lightPanel_->SelectedCustomGroup();
    if (group < 0) {
        return;
    }
    std::vector<LedColor> colours;
    if (profile_.SelectCustomGroup(group, LedCount(), colours)) {
        SaveProfile();
    }
    SetCustomColours(std::move(colours));
}

void CPellixKeyboardDevice::LightCustomColourAll(bool lit) {
    if (lightPanel_ == nullptr) {
        return;
    }
    const LightInfo light = LightState();
    std::vector<LedColor> colours = customColours_;
    const bool changed = lit ? profile_.FillCustomGroup(colours, light.red, light.green, light.blue,
                                                        lightPanel_->SelectedCustomGroup())
                             : profile_.FillCustomGroup(colours, 0, 0, 0, lightPanel_->SelectedCustomGroup());
    if (changed) {
        SaveProfile();
    }
    SetCustomColours(std::move(colours));
}

void CPellixKeyboardDevice::LightKeyClicked(int position) {
    const LightInfo light = LightState();
    if (lightPanel_ == nullptr || light.selectItem != kCustomLightMode) {
        return;
    }
    std::vector<LedColor> colours = customColours_;
    const bool changed = profile_.SetCustomGroupLed(colours, position, light.red, light.green, light.blue,
                                                    lightPanel_->SelectedCustomGroup());
    if (changed) {
        SaveProfile();
    }
    SetCustomColours(std::move(colours));
}

// The band on the light layer ended: each key it took gets the single colour.
void CPellixKeyboardDevice::LightKeysSelected() {
    for (int position = 0; position < kPositionCount; ++position) {
        auto* button = ui::As<ui::CDeviceKeyButtonUI>(LightButton(position), "DeviceKeyButton");
        if (button != nullptr && button->IsSelected()) {
            LightKeyClicked(position);
            button->SetSelected(false);
        }
    }
}

// Mode 8 shows its group at once; the light thread keeps it there.
void CPellixKeyboardDevice::PaintCustomColours() {
    const LightInfo light = LightState();
    if (light.selectItem != kCustomLightMode) {
        return;
    }
    std::lock_guard lock(glowMutex_);
    for (int led = 0; led < LedCount() && led < kPositionCount; ++led) {
        const LedColor& colour = customColours_[led];
        SetLedColour(led, CLightAnimation::Pack({colour.red, colour.green, colour.blue}, Intensity(light)));
    }
}

void CPellixKeyboardDevice::StepLight() {
    const int mode = LightState().selectItem;
    if (IsReactiveMode(mode)) {
        EffectReactive(mode);
        return;
    }
    switch (mode) {
        case 1:
            EffectSpectrum();
            break;
        case 2:
            EffectBreathWheel();
            break;
        case 17:
            EffectBlink();
            break;
        case 4:
        case 22:
            EffectBreathFourColours();
            break;
        case 23:
            EffectBlinkFourColours();
            break;
        case 24:
            EffectOff();
            break;
        case kCustomLightMode:
            PaintCustomColours();
            break;
        case 3:
            EffectStatic();
            break;
        default:
            // The moving effects and the custom effect lists: the firmware draws them; the
            // preview shows the colour cycle, or the single colour for the lists.
            if (mode < keyboardwire::kLightModeLimit) {
                EffectSpectrum();
            } else {
                EffectStatic();
            }
            break;
    }
}

bool CPellixKeyboardDevice::IsAnimatedMode(int mode) const {
    return mode != 3 && mode != kCustomLightMode && mode != 24 && mode < keyboardwire::kLightModeLimit;
}

// Pressed keys light up in the single colour (white in multicolour) and fade once released.
void CPellixKeyboardDevice::EffectReactive(int mode) {
    const LightInfo light = LightState();
    const LightRgb colour =
        light.multiColor != 0 ? LightRgb{255, 255, 255} : LightRgb{light.red, light.green, light.blue};
    const int fade = kGlowFade[static_cast<size_t>(mode - kFirstReactiveMode)];
    const uint8_t intensity = Intensity(light);
    std::lock_guard lock(glowMutex_);
    for (int led = 0; led < kPositionCount && led < LedCount(); ++led) {
        SetLedColour(led, CLightAnimation::Pack(colour, static_cast<uint8_t>(glow_[led] * intensity / 255)));
        if (!held_[led]) {
            glow_[led] = static_cast<uint8_t>(std::max(0, glow_[led] - fade));
        }
    }
}
