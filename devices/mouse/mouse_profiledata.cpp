#include "devices/mouse/mouse_profiledata.h"

#include "profile/json_fields.h"

namespace {

using Access = CJsonAccess;

constexpr TJsonField<MouseSystemSettings, uint16_t> kSystemFields[] = {
    {"DoubleClickTime", &MouseSystemSettings::doubleClick, &Access::WordOf},
    {"MouseSpeed", &MouseSystemSettings::pointerSpeed, &Access::WordOf},
    {"PointerPrecision", &MouseSystemSettings::pointerPrecision, &Access::WordOf},
    {"ScorllPage", &MouseSystemSettings::scrollByPage, &Access::WordOf},
    {"WheelScorlllinse", &MouseSystemSettings::scrollSpeed, &Access::WordOf},
    {"ASTSelectItem", &MouseSystemSettings::ast, &Access::WordOf},
    {"MSHSelectItem", &MouseSystemSettings::msh, &Access::WordOf},
    {"LOGOSelectItem", &MouseSystemSettings::logoLight, &Access::WordOf},
};

// The stage's bytes; its two DPI values are words kept as byte pairs.
constexpr TJsonField<DpiStage, uint8_t> kStageFields[] = {
    {"StageActive", &DpiStage::active, &Access::ByteOf}, {"StageXY", &DpiStage::separateXY, &Access::ByteOf},
    {"StageColorR", &DpiStage::red, &Access::ByteOf},    {"StageColorG", &DpiStage::green, &Access::ByteOf},
    {"StageColorB", &DpiStage::blue, &Access::ByteOf},
};

DpiStage DecodeStage(const Json::Value& element) {
    DpiStage stage;
    ReadJsonFields(element, stage, kStageFields);
    stage.SetDpiX(Access::WordOf(element, "StageDPIX"));
    stage.SetDpiY(Access::WordOf(element, "StageDPIY"));
    return stage;
}

Json::Value EncodeStage(const DpiStage& stage) {
    Json::Value element(Json::objectValue);
    WriteJsonFields(element, stage, kStageFields);
    element["StageDPIX"] = stage.DpiX();
    element["StageDPIY"] = stage.DpiY();
    return element;
}

}  // namespace

void DpiStage::SetDpiX(uint16_t value) {
    dpiX[0] = static_cast<uint8_t>(value);
    dpiX[1] = static_cast<uint8_t>(value >> 8);
}

void DpiStage::SetDpiY(uint16_t value) {
    dpiY[0] = static_cast<uint8_t>(value);
    dpiY[1] = static_cast<uint8_t>(value >> 8);
}

const char* CMouseProfiledata::StageArrayKey() const {
    switch (sensorId_) {
        case 0x3325:
        case 0x3389:
            return "StageDPIs";
        case 0x3360:
            return "StageDPIs_3360";
        default:
            return nullptr;
    }
}

std::vector<DpiStage> CMouseProfiledata::GetStages() {
    const Json::Value& section = Access::Member(DeviceSection(), "DPIStages");
    if (section.isNull()) {
        return stages_;
    }
    activeStage_ = Access::IntOf(section, "StageActive");
    const char* key = StageArrayKey();
    if (key == nullptr) {
        return stages_;
    }
    const Json::Value& list = Access::Member(section, key);
    for (Json::ArrayIndex i = 0; i < Access::Size(list); ++i) {
        const DpiStage stage = DecodeStage(list[i]);
        if (i < stages_.size()) {
            stages_[i] = stage;
        } else {
            stages_.push_back(stage);
        }
    }
    return stages_;
}

void CMouseProfiledata::SetStages(const std::vector<DpiStage>& stages) {
    stages_ = stages;
    const char* key = StageArrayKey();
    if (key == nullptr) {
        return;
    }
    Json::Value& list = Access::MemberRef(SectionMember("DPIStages"), key);
    for (size_t i = 0; i < stages.size(); ++i) {
        Access::ElementRef(list, static_cast<Json::ArrayIndex>(i)) = EncodeStage(stages[i]);
    }
}

void CMouseProfiledata::SetActiveStage(int stage) {
    activeStage_ = stage;
    Access::MemberRef(SectionMember("DPIStages"), "StageActive") = stage;
}

// The polling rate is kept in another object than the rest.
MouseSystemSettings CMouseProfiledata::GetSystemSettings() {
    MouseSystemSettings settings;
    ReadJsonFields(Access::Member(DeviceSection(), "SystemStages"), settings, kSystemFields);
    settings.pollingRate = Access::WordOf(Access::Member(DeviceSection(), "ReportStages"), "StageActive");
    systemSettings_ = settings;
    return settings;
}

void CMouseProfiledata::SetSystemSettings(const MouseSystemSettings& settings) {
    systemSettings_ = settings;
    WriteJsonFields(SectionMember("SystemStages"), settings, kSystemFields);
    Access::MemberRef(SectionMember("ReportStages"), "StageActive") = settings.pollingRate;
}

std::vector<MouseCorrection> CMouseProfiledata::GetCorrections() {
    const Json::Value& list = Access::Member(DeviceSection(), "CorrectInfo");
    corrections_.clear();
    for (Json::ArrayIndex i = 0; i < Access::Size(list); ++i) {
        MouseCorrection correction;
        correction.pixelThreshold = Access::ByteOf(list[i], "CorrectPixThresh");
        correction.minimumSquare = Access::ByteOf(list[i], "CorrectMinSq");
        correction.selected = Access::ByteOf(list[i], "CorrectSelect");
        correction.name = Access::String(Access::Member(list[i], "CorrectName"));
        corrections_.push_back(correction);
    }
    return corrections_;
}

void CMouseProfiledata::OpenActiveProfile(const std::string& profilePath, const std::string& lightConfigPath,
                                          const std::string& defaultProfilePath) {
    CBasicProfiledata::OpenActiveProfile(profilePath, lightConfigPath, defaultProfilePath);
    GetStages();
    GetSystemSettings();
}
