#include "profile/basic_profiledata.h"

#include "platform/debug.h"
#include "profile/damaged_file.h"
#include "profile/data_folders.h"
#include "profile/json_fields.h"

#include <utility>

namespace {

using Access = CJsonAccess;

constexpr TJsonField<LightInfo, uint8_t> kLightFields[] = {
    {"SelectItem", &LightInfo::selectItem, &Access::ByteOf},
    {"Light", &LightInfo::light, &Access::ByteOf},
    {"Speed", &LightInfo::speed, &Access::ByteOf},
    {"Red", &LightInfo::red, &Access::ByteOf},
    {"Green", &LightInfo::green, &Access::ByteOf},
    {"Blue", &LightInfo::blue, &Access::ByteOf},
    {"Fx", &LightInfo::fx, &Access::ByteOf},
    {"MultiColor", &LightInfo::multiColor, &Access::FlagOf},
};

constexpr TJsonField<LightZone, uint8_t> kZoneFields[] = {
    {"LEDREGMode", &LightZone::mode, &Access::ByteOf},
    {"LEDBrightness", &LightZone::brightness, &Access::ByteOf},
    {"LEDSpeed", &LightZone::speed, &Access::ByteOf},
    {"LEDDirection", &LightZone::direction, &Access::FlagOf},
    {"LEDMultiColor", &LightZone::multiColor, &Access::FlagOf},
    {"red", &LightZone::red, &Access::ByteOf},
    {"green", &LightZone::green, &Access::ByteOf},
    {"blue", &LightZone::blue, &Access::ByteOf},
};

// The effect steps take the zone's names, all as plain bytes, and their timing.
constexpr TJsonField<LedEffectStep, uint8_t> kStepFields[] = {
    {"LEDREGMode", &LedEffectStep::mode, &Access::ByteOf},
    {"LEDBrightness", &LedEffectStep::brightness, &Access::ByteOf},
    {"LEDSpeed", &LedEffectStep::speed, &Access::ByteOf},
    {"LEDDirection", &LedEffectStep::direction, &Access::ByteOf},
    {"LEDMultiColor", &LedEffectStep::multiColor, &Access::ByteOf},
    {"red", &LedEffectStep::red, &Access::ByteOf},
    {"green", &LedEffectStep::green, &Access::ByteOf},
    {"blue", &LedEffectStep::blue, &Access::ByteOf},
};

constexpr TJsonField<LedEffectStep, int32_t> kStepTimeFields[] = {
    {"Time", &LedEffectStep::time, &Access::IntOf},
    {"Cyle", &LedEffectStep::cycle, &Access::IntOf},
};

LightZone DecodeZone(const Json::Value& element) {
    LightZone zone;
    if (element.isNull()) {
        return zone;
    }
    ReadJsonFields(element, zone, kZoneFields);
    zone.present = 1;
    return zone;
}

LedEffectStep DecodeStep(const Json::Value& element) {
    LedEffectStep step;
    ReadJsonFields(element, step, kStepFields);
    ReadJsonFields(element, step, kStepTimeFields);
    return step;
}

// The folder part of a path, with its final '/', or "" for a bare name.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

CBasicProfiledata::CBasicProfiledata() = default;

int CBasicProfiledata::Save() {
    return SaveDeviceSection(deviceSection_, profilePath_);
}

int CBasicProfiledata::SaveDeviceSection(Json::Value value, std::string path) {
    Json::Value document = document_.ReadJsonValue(path);
    SetAsideIfDamaged(document, path);
    Json::Value& devices = Access::MemberRef(document, "Device");
    Access::ElementRef(devices, static_cast<Json::ArrayIndex>(deviceIndex_)) = std::move(value);
    return document_.wirtejsonFile(path, document);
}

int CBasicProfiledata::WriteDocument(const Json::Value& value, const std::string& path) {
    return document_.wirtejsonFile(path, value);
}

void CBasicProfiledata::SetProfilePath(const std::string& path) {
    if (!path.empty()) {
        profilePath_ = path;
    }
}

void CBasicProfiledata::SetDefaultProfilePath(const std::string& path) {
    if (!path.empty()) {
        defaultProfilePath_ = path;
    }
}

void CBasicProfiledata::SetLightConfigPath(const std::string& path) {
    lightConfigPath_ = path;
}

void CBasicProfiledata::SetDeviceIndex(int index) {
    // A negative index would name element 4 billion of "Device"; every kind uses 0.
    deviceIndex_ = index < 0 ? 0 : index;
}

void CBasicProfiledata::OpenActiveProfile(const std::string& profilePath, const std::string& lightConfigPath,
                                          const std::string& defaultProfilePath) {
    SetDefaultProfilePath(defaultProfilePath);
    SetDeviceIndex(0);
    SetProfilePath(profilePath);
    SetLightConfigPath(lightConfigPath);
    LoadDeviceSection(profilePath);
}

Json::Value CBasicProfiledata::LoadDeviceSection(const std::string& path) {
    const auto index = static_cast<Json::ArrayIndex>(deviceIndex_);
    Json::Value document = document_.ReadJsonValue(path);
    deviceSection_ = Access::Element(Access::Member(document, "Device"), index);
    // A section that is not an object is as good as absent: it holds nothing a reader takes.
    if (!deviceSection_.isObject()) {
        SetAsideIfDamaged(document, path);
        const Json::Value defaults = document_.ReadJsonValue(defaultProfilePath_);
        deviceSection_ = Access::Element(Access::Member(defaults, "Device"), index);
        Access::ElementRef(Access::MemberRef(document, "Device"), index) = deviceSection_;
        document_.wirtejsonFile(path, document);
    }
    return deviceSection_;
}

void CBasicProfiledata::SetAsideIfDamaged(const Json::Value& document, const std::string& path) {
    if (!document.isNull() || !CDamagedFile::HasContent(path)) {
        return;
    }
    if (std::string moved = CDamagedFile::MoveAside(path); !moved.empty()) {
        setAside_.push_back(std::move(moved));
    }
}

std::vector<std::string> CBasicProfiledata::TakeSetAsideFiles() {
    return std::exchange(setAside_, {});
}

LightInfo CBasicProfiledata::GetLightInfo() {
    const Json::Value& info = Access::Member(deviceSection_, "LightInfo");
    if (info.isNull()) {
        currentLighting_ = defaultLighting_;
        return currentLighting_;
    }
    LightInfo result;
    ReadJsonFields(info, result, kLightFields);
    currentLighting_ = result;
    return result;
}

void CBasicProfiledata::SetLightInfo(uint32_t a, uint32_t b, uint32_t c) {
    SetLightInfo(UnpackLightRecord(a, b, c));
}

void CBasicProfiledata::SetLightInfo(const LightInfo& light) {
    currentLighting_ = light;
    Json::Value object(Json::objectValue);
    WriteJsonFields(object, light, kLightFields);
    SectionMember("LightInfo") = std::move(object);
}

std::vector<LightZone> CBasicProfiledata::GetLightList() {
    const Json::Value& list = Access::Member(deviceSection_, "LightList");
    std::vector<LightZone> zones;
    zones.reserve(Access::Size(list));
    for (Json::ArrayIndex i = 0; i < Access::Size(list); ++i) {
        zones.push_back(DecodeZone(list[i]));
    }
    zones_ = zones;
    return zones;
}

Json::Value CBasicProfiledata::LoadLightConfig(const std::string& path) {
    lightConfig_ = document_.ReadJsonValue(path);
    effectFolder_ = FolderOf(path);
    return lightConfig_;
}

std::vector<LedEffectStep> CBasicProfiledata::GetCustomLightEffect() {
    effectSteps_.clear();
    if (lightConfig_.isNull() || currentLighting_.selectItem < builtInEffectCount_) {
        return effectSteps_;
    }
    const Json::Value& lists = Access::Member(lightConfig_, "LightInfo");
    const Json::Value& list = Access::Element(lists, static_cast<Json::ArrayIndex>(deviceIndex_));
    const auto position = static_cast<Json::ArrayIndex>(currentLighting_.selectItem - builtInEffectCount_);
    const std::string guid = Access::String(Access::Member(Access::Element(list, position), "Guid"));
    if (!CDataFolders::IsSafeFileName(guid)) {
        if (!guid.empty()) {
            platform::DebugFormat("灯效 Guid 不能作为文件名：%s\n", guid.c_str());
        }
        return effectSteps_;
    }
    // The effect files belong to the light configuration that names them, so they are looked
    // for in its folder rather than in whatever the process's working folder happens to be.
    const Json::Value effect = document_.ReadJsonValue(effectFolder_ + guid + ".light");
    const Json::Value& steps = Access::Member(effect, "LEDEffectList");
    for (Json::ArrayIndex i = 0; i < Access::Size(steps); ++i) {
        effectSteps_.push_back(DecodeStep(steps[i]));
    }
    return effectSteps_;
}

std::vector<KeyAssignment> CBasicProfiledata::GetKeyList() {
    const Json::Value& list = Access::Member(deviceSection_, "KeyList");
    keyAssignments_.clear();
    keyAssignments_.reserve(Access::Size(list));
    for (Json::ArrayIndex i = 0; i < Access::Size(list); ++i) {
        KeyAssignment key;
        key.keyPosition = static_cast<uint16_t>(i);
        key.SetCode(KeyFunctionCode::FromPacked(static_cast<uint32_t>(Access::IntOf(list[i], "Assignment"))));
        key.defaultKeyPosition = static_cast<uint16_t>(i);
        key.SetDefaultCode(
            KeyFunctionCode::FromPacked(static_cast<uint32_t>(Access::IntOf(list[i], "DefaultAssignment"))));
        keyAssignments_.push_back(key);
    }
    return keyAssignments_;
}

void CBasicProfiledata::SetKeyList(const std::vector<KeyAssignment>& list) {
    keyAssignments_ = list;
    Json::Value& keys = SectionMember("KeyList");
    for (size_t i = 0; i < list.size(); ++i) {
        const KeyAssignment& key = list[i];
        Access::MemberRef(Access::ElementRef(keys, static_cast<Json::ArrayIndex>(i)), "Assignment") =
            static_cast<int>(key.Code().Packed());
    }
}

Json::Value& CBasicProfiledata::SectionMember(const char* key) {
    return Access::MemberRef(deviceSection_, key);
}
