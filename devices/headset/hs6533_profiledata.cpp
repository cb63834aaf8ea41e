#include "devices/headset/hs6533_profiledata.h"

#include "profile/json_fields.h"

namespace {

using Access = CJsonAccess;

// Custom equalisers are at most 20 and presets at most 13: an index from a caller or a file
// beyond this creates nothing in the document.
constexpr int kMaxGainIndex = 255;

constexpr TJsonField<VoiceSettings, int32_t> kVoiceFields[] = {
    {"MagicEnable", &VoiceSettings::magicEnable, &Access::IntOf},
    {"MagicType", &VoiceSettings::magicType, &Access::IntOf},
    {"EqType", &VoiceSettings::eqType, &Access::IntOf},
    {"CustomEqSeletIndex", &VoiceSettings::customEqSelectIndex, &Access::IntOf},
    {"MicInSelect", &VoiceSettings::micInSelect, &Access::IntOf},
    {"MicInValue", &VoiceSettings::micInValue, &Access::IntOf},
    {"MicMoniterSelect", &VoiceSettings::micMonitorSelect, &Access::IntOf},
    {"MicMoniterValue", &VoiceSettings::micMonitorValue, &Access::IntOf},
};

int PresetIndex(int preset) {
    return preset <= 0 || preset > CHs6533Profiledata::kCustomPreset ? 1 : preset;
}

bool ValidIndex(int index) {
    return index >= 0 && index <= kMaxGainIndex;
}

}  // namespace

VoiceSettings CHs6533Profiledata::GetVoiceSettings() {
    VoiceSettings settings;
    ReadJsonFields(Access::Member(DeviceSection(), "SystemSetStages"), settings, kVoiceFields);
    return settings;
}

void CHs6533Profiledata::SetVoiceSettings(const VoiceSettings& settings) {
    WriteJsonFields(SectionMember("SystemSetStages"), settings, kVoiceFields);
}

std::vector<int> CHs6533Profiledata::ReadGains(const char* key, int index) {
    gains_.assign(kBandCount, 0);
    if (!ValidIndex(index)) {
        return gains_;
    }
    Json::Value& table = SectionMember(key);
    Json::Value& bands = Access::ElementRef(table, static_cast<Json::ArrayIndex>(index));
    if (!bands.isArray()) {
        bands = Json::Value(Json::arrayValue);
        for (int band = 0; band < kBandCount; ++band) {
            bands[band]["value"] = 0;
        }
        return gains_;
    }
    for (int band = 0; band < kBandCount; ++band) {
        gains_[band] = Access::IntOf(Access::Element(bands, static_cast<Json::ArrayIndex>(band)), "value");
    }
    return gains_;
}

void CHs6533Profiledata::WriteGains(const char* key, int index, const std::vector<int>& gains) {
    if (!ValidIndex(index)) {
        return;
    }
    Json::Value& bands = Access::ElementRef(SectionMember(key), static_cast<Json::ArrayIndex>(index));
    for (int band = 0; band < kBandCount; ++band) {
        const int gain = band < static_cast<int>(gains.size()) ? gains[band] : 0;
        Access::MemberRef(Access::ElementRef(bands, static_cast<Json::ArrayIndex>(band)), "value") = gain;
    }
}

std::vector<int> CHs6533Profiledata::GetPresetGains(int preset) {
    if (preset == kCustomPreset) {
        return {};
    }
    return ReadGains("EQHzValueInfo", PresetIndex(preset));
}

void CHs6533Profiledata::SetPresetGains(int preset, const std::vector<int>& gains) {
    if (preset == kCustomPreset) {
        return;
    }
    WriteGains("EQHzValueInfo", PresetIndex(preset), gains);
}

std::vector<std::string> CHs6533Profiledata::GetCustomNames() {
    const Json::Value& list = Access::Member(DeviceSection(), "CustomEQNameInfo");
    std::vector<std::string> names;
    for (Json::ArrayIndex i = 0; i < Access::Size(list); ++i) {
        names.push_back(Access::String(Access::Member(list[i], "Name")));
    }
    return names;
}

void CHs6533Profiledata::SetCustomNames(const std::vector<std::string>& names) {
    Json::Value list(Json::arrayValue);
    for (const std::string& name : names) {
        Json::Value entry(Json::objectValue);
        entry["Name"] = name;
        list.append(std::move(entry));
    }
    SectionMember("CustomEQNameInfo") = std::move(list);
}

std::vector<int> CHs6533Profiledata::GetCustomGains(int index) {
    return ReadGains("CustomEQHzValueInfo", index);
}

void CHs6533Profiledata::SetCustomGains(int index, const std::vector<int>& gains) {
    WriteGains("CustomEQHzValueInfo", index, gains);
}

void CHs6533Profiledata::RemoveCustomGains(int index) {
    const Json::Value& existing = Access::Member(DeviceSection(), "CustomEQHzValueInfo");
    if (index < 0 || static_cast<Json::ArrayIndex>(index) >= Access::Size(existing)) {
        return;
    }
    Json::Value removed;
    SectionMember("CustomEQHzValueInfo").removeIndex(static_cast<Json::ArrayIndex>(index), &removed);
}
