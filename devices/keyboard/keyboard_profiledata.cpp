#include "devices/keyboard/keyboard_profiledata.h"

#include "profile/json_fields.h"

namespace {

using Access = CJsonAccess;

constexpr TJsonField<LedColor, uint8_t> kColorFields[] = {
    {"Red", &LedColor::red, &Access::ByteOf},
    {"Green", &LedColor::green, &Access::ByteOf},
    {"Blue", &LedColor::blue, &Access::ByteOf},
    {"Alpha", &LedColor::alpha, &Access::ByteOf},
};

Json::Value EncodeColor(const LedColor& color) {
    Json::Value object(Json::objectValue);
    WriteJsonFields(object, color, kColorFields);
    return object;
}

// The colour without the alpha, which stays.
void SetRgb(LedColor& color, uint8_t red, uint8_t green, uint8_t blue) {
    color.red = red;
    color.green = green;
    color.blue = blue;
}

LedColor DecodeColor(const Json::Value& object) {
    LedColor color;
    ReadJsonFields(object, color, kColorFields);
    return color;
}

// Bounds on what a number from a file or a caller may create in the document: group numbers are
// combo item indices and counts are LED counts, both far below these.
constexpr int kMaxGroup = 255;
constexpr int kMaxGroupLeds = 4096;
constexpr int kKeyboardLeds = 126;  // the LEDs the fill and per-key operations address

constexpr TJsonField<KeyboardSystemStages, uint16_t> kStageFields[] = {
    {"Repeat", &KeyboardSystemStages::repeat, &Access::WordOf},
    {"RepeatDelay", &KeyboardSystemStages::repeatDelay, &Access::WordOf},
    {"Key6Flag", &KeyboardSystemStages::key6Flag, &Access::WordOf},
    {"PollingRate", &KeyboardSystemStages::pollingRate, &Access::WordOf},
    {"WFlag", &KeyboardSystemStages::wFlag, &Access::WordOf},
    {"WinFlag", &KeyboardSystemStages::winFlag, &Access::WordOf},
};

}  // namespace

KeyboardSystemStages CKeyboardProfiledata::GetSystemSettings() {
    KeyboardSystemStages settings;
    ReadJsonFields(Access::Member(DeviceSection(), "SystemStages"), settings, kStageFields);
    systemSettings_ = settings;
    return settings;
}

void CKeyboardProfiledata::SetSystemSettings(const KeyboardSystemStages& settings) {
    systemSettings_ = settings;
    WriteJsonFields(SectionMember("SystemStages"), settings, kStageFields);
}

Json::Value* CKeyboardProfiledata::GroupArray(int group) {
    if (group < 0 || group > kMaxGroup) {
        return nullptr;
    }
    Json::Value& groups = Access::MemberRef(SectionMember("CustomLightMode"), "LightColorInfo");
    Json::Value& list = Access::ElementRef(groups, static_cast<Json::ArrayIndex>(group));
    if (!list.isArray()) {
        list = Json::Value(Json::arrayValue);
    }
    return &list;
}

std::vector<LedColor> CKeyboardProfiledata::GetGroupColors(int group, int count) {
    groupColors_.clear();
    Json::Value* list = count > 0 && count <= kMaxGroupLeds ? GroupArray(group) : nullptr;
    if (list == nullptr) {
        return groupColors_;
    }
    for (int i = 0; i < count; ++i) {
        Json::Value& entry = (*list)[static_cast<Json::ArrayIndex>(i)];
        if (!entry.isObject()) {
            entry = EncodeColor(LedColor{});
        }
        groupColors_.push_back(DecodeColor(entry));
    }
    return groupColors_;
}

void CKeyboardProfiledata::SetGroupColors(const std::vector<LedColor>& colors, int group) {
    groupColors_ = colors;
    Json::Value* list = GroupArray(group);
    if (list == nullptr) {
        return;
    }
    for (size_t i = 0; i < colors.size(); ++i) {
        (*list)[static_cast<Json::ArrayIndex>(i)] = EncodeColor(colors[i]);
    }
}

int CKeyboardProfiledata::GetGroupIndex() {
    const Json::Value& mode = Access::Member(DeviceSection(), "CustomLightMode");
    groupIndex_ = Access::IntOf(mode, "CustomLightModeGroupIndex");
    return groupIndex_;
}

void CKeyboardProfiledata::SetGroupIndex(int group) {
    groupIndex_ = group;
    Access::MemberRef(SectionMember("CustomLightMode"), "CustomLightModeGroupIndex") = group;
}

bool CKeyboardProfiledata::SelectCustomGroup(int group, int ledCount, std::vector<LedColor>& leds) {
    SetGroupIndex(group);
    leds = GetGroupColors(group, ledCount);
    return true;
}

bool CKeyboardProfiledata::FillCustomGroup(std::vector<LedColor>& leds, uint8_t red, uint8_t green,
                                           uint8_t blue, int selectedGroup) {
    leds.resize(kKeyboardLeds);
    for (LedColor& led : leds) {
        SetRgb(led, red, green, blue);
    }
    return StoreSelectedGroup(leds, selectedGroup);
}

bool CKeyboardProfiledata::SetCustomGroupLed(std::vector<LedColor>& leds, int position, uint8_t red,
                                             uint8_t green, uint8_t blue, int selectedGroup) {
    if (position < 0 || position >= kKeyboardLeds) {
        return false;
    }
    if (leds.size() <= static_cast<size_t>(position)) {
        leds.resize(kKeyboardLeds);
    }
    SetRgb(leds[static_cast<size_t>(position)], red, green, blue);
    return StoreSelectedGroup(leds, selectedGroup);
}

bool CKeyboardProfiledata::StoreSelectedGroup(const std::vector<LedColor>& leds, int selectedGroup) {
    if (selectedGroup < 0) {
        return false;
    }
    SetGroupColors(leds, selectedGroup);
    return true;
}
