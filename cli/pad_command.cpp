#include "cli/pad_command.h"

#include "cli/active_profile.h"
#include "cli/command_arguments.h"
#include "cli/device_session.h"
#include "devices/pad/mouse_pad_protocol.h"
#include "devices/pad/mouse_pad_settings.h"
#include "profile/basic_profiledata.h"
#include "profile/data_folders.h"
#include "profile/profile_list.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

using namespace command_arguments;
using namespace padwire;

namespace {

constexpr const char* kNoPadText =
    "No Norvik mouse pad is connected. Plug one in (or set NORVIK_SIMULATE=mousepad to try an "
    "emulated one).";

// The bound pad with its record read back and its active profile loaded, as the pad page has
// them after it connected.
class CPadContext {
public:
    int Open(std::ostream& err) {
        if (const int bound = session_.OpenFirstBound(kKindMousePad, kNoPadText, row_, err);
            bound != kExitOk) {
            return bound;
        }
        protocol_ = std::make_unique<CMousePadProtocol>(Device().Command());
        int read = protocol_->ReadInfo();
        if (read == channel_result::kOk) {
            read = protocol_->ReadParameters(profileIndex_);
        }
        if (read != channel_result::kOk) {
            err << "norvikctl: the mouse pad did not give its settings (result " << read
                << "); nothing was changed.\n";
            return kExitFailure;
        }
        return LoadActiveProfile(err);
    }

    CDeviceConnection& Device() { return session_.Device(row_); }
    std::string Name() const { return DeviceDescriptors()[row_].deviceName; }
    int LedCount() const { return DevicePages()[row_].ledCount; }
    int ProfileIndex() const { return profileIndex_; }
    CMousePadProtocol& Protocol() { return *protocol_; }
    CBasicProfiledata& Profile() { return profile_; }
    const CProfileList& List() const { return *list_; }

private:
    int LoadActiveProfile(std::ostream& err) {
        return CActiveProfile::Open(kKindMousePad, Name(), "the mouse pad", list_, profile_, err);
    }

    CDeviceSession session_;
    int row_ = -1;
    int profileIndex_ = 0;
    CBasicProfiledata profile_;
    std::unique_ptr<CMousePadProtocol> protocol_;
    std::unique_ptr<CProfileList> list_;
};

std::string ColourText(uint8_t red, uint8_t green, uint8_t blue) {
    char text[8];
    std::snprintf(text, sizeof(text), "%02X%02X%02X", red, green, blue);
    return text;
}

Json::Value LightJson(const PadRecord& record) {
    Json::Value light;
    light["mode"] = record.lightMode;
    light["brightness"] = record.brightness;
    light["speed"] = record.speed;
    light["multicolour"] = record.multiColour != 0;
    light["red"] = record.red;
    light["green"] = record.green;
    light["blue"] = record.blue;
    return light;
}

int Info(CPadContext& pad, const Arguments& args, std::ostream& out) {
    const ProfileEntry& entry = pad.List().Entries()[pad.List().SelectedIndex()];
    if (args.json) {
        Json::Value value;
        value["device"] = pad.Name();
        value["path"] = pad.Device().Row().path;
        value["led_count"] = pad.LedCount();
        value["active_slot"] = pad.ProfileIndex();
        value["profile"]["name"] = entry.name;
        value["profile"]["uuid"] = entry.uuid;
        value["profile"]["path"] = pad.List().CurrentProfilePath();
        PrintJson(out, value);
        return kExitOk;
    }
    out << "device:          " << pad.Name() << "\n"
        << "path:            " << pad.Device().Row().path << "\n"
        << "lights:          " << pad.LedCount() << "\n"
        << "active slot:     " << pad.ProfileIndex() << "\n"
        << "active profile:  " << entry.name << " (" << pad.List().CurrentProfilePath() << ")\n";
    return kExitOk;
}

int Get(CPadContext& pad, const Arguments& args, std::ostream& out) {
    const PadRecord& record = pad.Protocol().Record();
    if (args.json) {
        Json::Value value;
        value["slot"] = record.activeProfile;
        value["light"] = LightJson(record);
        PrintJson(out, value);
        return kExitOk;
    }
    out << "slot:   " << int{record.activeProfile} << "\n"
        << "light:  mode " << int{record.lightMode} << ", brightness " << int{record.brightness} << ", speed "
        << int{record.speed} << ", colour " << ColourText(record.red, record.green, record.blue)
        << (record.multiColour != 0 ? " (multicolour)" : "") << "\n";
    return kExitOk;
}

int Light(CPadContext& pad, const LightRequest& request, const Arguments& args, std::ostream& out,
          std::ostream& err) {
    const int result = CMousePadSettings(pad.Profile(), pad.Protocol())
                           .SetLight(request.AppliedTo(pad.Profile().GetLightInfo()));
    if (result != CMousePadSettings::kOk) {
        return RefuseWrite(result, "the mouse pad", "the new light", err);
    }
    Json::Value extra;
    extra["light"] = LightJson(pad.Protocol().Record());
    PrintDone("light mode " + std::to_string(request.mode), args, out, extra);
    return kExitOk;
}

const std::vector<SubcommandShape>& Subcommands() {
    static const std::vector<SubcommandShape> table{
        {"info", 0, {}},
        {"get", 0, {}},
        {"light", 1, {"brightness", "speed", "colour"}},
    };
    return table;
}

}  // namespace

void CPadCommand::PrintHelp(std::ostream& out) const {
    out << "usage: norvikctl pad COMMAND [--json]\n"
           "\n"
           "Reads and changes the connected Norvik lit mouse pad. A light change is stored in the\n"
           "pad's active profile (the one the program shows) and written to the pad.\n"
           "\n"
           "commands:\n"
           "  info                     the pad, its lights and its active profile\n"
           "  get                      the light the pad holds now\n"
           "  light MODE [--brightness B] [--speed S] [--colour RRGGBB]\n"
           "                           light mode 0-8 (0 wave, 1 spectrum, 2 breathing, 3 static,\n"
           "                           4 blink, 5 ripple, 6 four-colour breathing, 7 four-colour\n"
           "                           blink, 8 off), brightness and speed 0-4\n"
           "\n"
           "exit codes: 0 done, 1 the pad refused or did not answer, 2 bad arguments or a value out\n"
           "of range (nothing changed), 3 no mouse pad connected.\n"
           "\n"
           "Without hardware: NORVIK_SIMULATE=mousepad NORVIK_SIM_STATE=FILE keeps an emulated pad in\n"
           "FILE across commands.\n";
}

int CPadCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Arguments parsed;
    if (const std::optional<int> done = ReadCommandLine(args, *this, parsed, out, err)) {
        return *done;
    }
    const auto& words = parsed.words;
    int shape = kExitOk;
    if (FindSubcommand(Subcommands(), "pad", parsed, *this, err, shape) == nullptr) {
        return shape;
    }
    std::optional<LightRequest> request;
    if (words[0] == "light") {
        const LightLimits limits{.modeCount = kLightModeCount,
                                 .highestLevel = kHighestLevel,
                                 .refusalEnd = " Nothing was changed."};
        request = ParseLightRequest(parsed, limits, err);
        if (!request) {
            return kExitUsage;
        }
    }
    CPadContext pad;
    if (const int opened = pad.Open(err); opened != kExitOk) {
        return opened;
    }
    if (words[0] == "info") {
        return Info(pad, parsed, out);
    }
    if (words[0] == "get") {
        return Get(pad, parsed, out);
    }
    return Light(pad, *request, parsed, out, err);
}
