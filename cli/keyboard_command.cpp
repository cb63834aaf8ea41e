#include "cli/keyboard_command.h"

#include "cli/active_profile.h"
#include "cli/command_arguments.h"
#include "cli/device_session.h"
#include "cli/function_argument.h"
#include "devices/common/assigned_name.h"
#include "devices/keyboard/keyboard_profiledata.h"
#include "devices/keyboard/keyboard_protocol.h"
#include "devices/keyboard/keyboard_settings.h"
#include "macro/macro_list.h"
#include "profile/data_folders.h"
#include "profile/profile_list.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

using namespace command_arguments;
using namespace keyboardwire;

namespace {

constexpr const char* kNoKeyboardText =
    "No Norvik keyboard is connected. Plug one in (or set NORVIK_SIMULATE=keyboard to try an "
    "emulated one).";
// FN chooses the keyboard's second layer; it can be lit but not reassigned.
constexpr size_t kFnPosition = 110;
constexpr int kHighestLevel = 4;

// The bound keyboard with its tables read back and its active profile loaded, as the keyboard
// page has them after it connected.
class CKeyboardContext {
public:
    int Open(std::ostream& err) {
        if (const int bound = session_.OpenFirstBound(kKindKeyboard, kNoKeyboardText, row_, err);
            bound != kExitOk) {
            return bound;
        }
        protocol_ = std::make_unique<CKeyboardProtocol>(Device().Command());
        const int read = protocol_->ReadDeviceInfo();
        if (read != channel_result::kOk) {
            err << "norvikctl: the keyboard did not give its key tables (result " << read
                << "); nothing was changed.\n";
            return kExitFailure;
        }
        return LoadActiveProfile(err);
    }

    CDeviceConnection& Device() { return session_.Device(row_); }
    std::string Name() const { return DeviceDescriptors()[row_].deviceName; }
    CKeyboardProtocol& Protocol() { return *protocol_; }
    CKeyboardProfiledata& Profile() { return profile_; }
    const CProfileList& List() const { return *list_; }
    std::string DataFolder() const { return CDataFolders::UserDataFolder(Name()); }

private:
    int LoadActiveProfile(std::ostream& err) {
        if (const int opened =
                CActiveProfile::Open(kKindKeyboard, Name(), "the keyboard", list_, profile_, err);
            opened != kExitOk) {
            return opened;
        }
        profile_.GetSystemSettings();
        protocol_->MapAssignedKeys(profile_.GetKeyList());
        return kExitOk;
    }

    CDeviceSession session_;
    int row_ = -1;
    CKeyboardProfiledata profile_;
    std::unique_ptr<CKeyboardProtocol> protocol_;
    std::unique_ptr<CProfileList> list_;
};

int ReportWrite(int result, const std::string& done, const Arguments& args, std::ostream& out,
                std::ostream& err) {
    return ReportChange(result == CKeyboardSettings::kOk, result, "the keyboard", "the new settings", done,
                        args, out, err);
}

size_t MappedPositions(const KeyMaps& maps) {
    return static_cast<size_t>(std::count_if(maps.keyCode.begin(), maps.keyCode.end(),
                                             [](uint8_t key) { return key != kUnmapped; }));
}

int Info(CKeyboardContext& keyboard, const Arguments& args, std::ostream& out) {
    const InfoBlock& info = keyboard.Protocol().Info();
    const ProfileEntry& entry = keyboard.List().Entries()[keyboard.List().SelectedIndex()];
    const size_t mapped = MappedPositions(keyboard.Protocol().Maps());
    if (args.json) {
        Json::Value value;
        value["device"] = keyboard.Name();
        value["path"] = keyboard.Device().Row().path;
        value["key_count"] = info.keyCount;
        value["mapped_positions"] = static_cast<Json::UInt>(mapped);
        value["macro_capacity"] = static_cast<Json::UInt>(info.MacroCapacity());
        value["profile"]["name"] = entry.name;
        value["profile"]["uuid"] = entry.uuid;
        value["profile"]["path"] = keyboard.List().CurrentProfilePath();
        PrintJson(out, value);
        return kExitOk;
    }
    out << "device:          " << keyboard.Name() << "\n"
        << "path:            " << keyboard.Device().Row().path << "\n"
        << "firmware keys:   " << int{info.keyCount} << " (" << mapped << " of " << kKeyboardPositionCount
        << " host positions found)\n"
        << "macro memory:    " << info.MacroCapacity() << " bytes\n"
        << "active profile:  " << entry.name << " (" << keyboard.List().CurrentProfilePath() << ")\n";
    return kExitOk;
}

int Get(CKeyboardContext& keyboard, const Arguments& args, std::ostream& out, std::ostream& err) {
    std::array<uint8_t, kRecordSize> record{};
    const int result = keyboard.Protocol().ReadActiveProfile(keyboard.Profile(), record);
    if (result != channel_result::kOk) {
        err << "norvikctl: the keyboard did not return its settings (result " << result << ").\n";
        return kExitFailure;
    }
    ProfileRecord fields{};
    std::memcpy(&fields, record.data(), sizeof fields);
    const int speed = fields.inverseSpeed > kHighestSpeed ? 0 : kHighestSpeed - fields.inverseSpeed;
    if (args.json) {
        Json::Value value;
        value["slot"] = fields.activeSlot;
        Json::Value& light = value["light"];
        light["mode"] = fields.lightMode;
        light["brightness"] = fields.brightness;
        light["speed"] = speed;
        light["direction"] = fields.direction;
        light["multicolour"] = fields.multiColour;
        light["red"] = fields.red;
        light["green"] = fields.green;
        light["blue"] = fields.blue;
        value["polling"] = fields.pollingRate;
        value["winlock"] = fields.winFlag != 0;
        value["wkey"] = fields.wFlag != 0;
        value["sixkey"] = fields.key6Flag != 0;
        PrintJson(out, value);
        return kExitOk;
    }
    char colour[8];
    std::snprintf(colour, sizeof(colour), "%02X%02X%02X", fields.red, fields.green, fields.blue);
    const auto onOff = [](uint8_t flag) { return flag != 0 ? "on" : "off"; };
    out << "slot:           " << int{fields.activeSlot} << "\n"
        << "light:          mode " << int{fields.lightMode} << ", brightness " << int{fields.brightness}
        << ", speed " << speed << ", colour " << colour << (fields.multiColour ? " (multicolour)" : "")
        << "\n"
        << "polling option: " << int{fields.pollingRate} << "\n"
        << "Windows lock:   " << onOff(fields.winFlag) << "\n"
        << "W key flag:     " << onOff(fields.wFlag) << "\n"
        << "six-key mode:   " << onOff(fields.key6Flag) << "\n";
    return kExitOk;
}

int Keys(CKeyboardContext& keyboard, const Arguments& args, std::ostream& out) {
    const std::vector<KeyAssignment> keys = keyboard.Profile().GetKeyList();
    const std::vector<std::string> macros = CMacroList(keyboard.DataFolder()).Names();
    const PositionMap& map = keyboard.Protocol().Maps().keyCode;
    const auto resolve = [](std::string_view key) { return std::string(key); };
    Json::Value list(Json::arrayValue);
    for (size_t position = 0; position < kKeyboardPositionCount; ++position) {
        const std::string name(CAssignedName::OwnNameKey(DefaultKeyTable[position]).value_or(""));
        const bool assigned = position < keys.size();
        const KeyFunctionCode code =
            assigned ? KeyFunctionCode{keys[position].code1, keys[position].code2, keys[position].code3}
                     : DefaultKeyTable[position];
        const std::string function = CAssignedName::Text(CAssignedName::Name(code, macros), resolve);
        if (args.json) {
            Json::Value entry;
            entry["position"] = static_cast<Json::UInt>(position);
            entry["name"] = name;
            entry["firmware_key"] = map[position] == kUnmapped ? Json::Value() : Json::Value(map[position]);
            entry["code"] = code.Packed();
            entry["bytes"] = CFunctionArgument::Format(code);
            entry["function"] = function;
            list.append(entry);
            continue;
        }
        out << position << " " << (name.empty() ? "(unnamed)" : name) << ": ";
        if (map[position] == kUnmapped) {
            out << "not on this keyboard\n";
            continue;
        }
        out << "firmware key " << int{map[position]} << ", " << Hex(code.Packed(), 6)
            << (function.empty() ? "" : " " + function) << "\n";
    }
    if (args.json) {
        PrintJson(out, list);
    }
    return kExitOk;
}

int Assign(CKeyboardContext& keyboard, const Arguments& args, std::ostream& out, std::ostream& err) {
    std::vector<KeyAssignment> keys = keyboard.Profile().GetKeyList();
    const int count = static_cast<int>(std::min(keys.size(), kKeyboardPositionCount));
    const std::optional<int> position = ParseNumber(args.words[1], 0, count - 1);
    if (!position || keyboard.Protocol().Maps().keyCode[static_cast<size_t>(*position)] == kUnmapped) {
        err << "norvikctl: '" << args.words[1] << "' is not a key position of this keyboard; "
            << "'norvikctl keyboard keys' lists them.\n";
        return kExitUsage;
    }
    if (static_cast<size_t>(*position) == kFnPosition) {
        err << "norvikctl: the FN key keeps its function. Nothing was changed.\n";
        return kExitUsage;
    }
    KeyAssignment& key = keys[static_cast<size_t>(*position)];
    const std::optional<KeyFunctionCode> code =
        ParseAssignedFunction(args.words[2], key, keyboard.DataFolder(), err);
    if (!code) {
        return kExitUsage;
    }
    key.SetCode(*code);
    const std::optional<int> written = StoreAndWriteKeys(keyboard.Profile(), keyboard.Protocol(), keys, *code,
                                                         keyboard.DataFolder(), "the keyboard", err);
    if (!written) {
        return kExitFailure;
    }
    return ReportWrite(*written == channel_result::kOk ? CKeyboardSettings::kOk : *written,
                       "key " + std::to_string(*position) + " set to " + CFunctionArgument::Format(*code),
                       args, out, err);
}

int Polling(CKeyboardContext& keyboard, const Arguments& args, std::ostream& out, std::ostream& err) {
    const std::optional<int> option =
        ParseNumber(args.words[1], 0, CKeyboardSettings::kPollingOptionCount - 1);
    if (!option) {
        err << "norvikctl: N must be a polling option from 0 to "
            << CKeyboardSettings::kPollingOptionCount - 1 << ".\n";
        return kExitUsage;
    }
    CKeyboardSettings settings(keyboard.Profile(), keyboard.Protocol());
    return ReportWrite(settings.SetPollingRate(*option), "polling option " + std::to_string(*option), args,
                       out, err);
}

// winlock, wkey and sixkey: one flag of the settings record each.
int Flag(CKeyboardContext& keyboard, const Arguments& args, std::ostream& out, std::ostream& err) {
    const std::string& state = args.words[1];
    if (state != "on" && state != "off") {
        err << "norvikctl: usage: keyboard " << args.words[0] << " on|off.\n";
        return kExitUsage;
    }
    const bool on = state == "on";
    CKeyboardSettings settings(keyboard.Profile(), keyboard.Protocol());
    const std::string& flag = args.words[0];
    const int result = flag == "winlock" ? settings.SetWinLock(on)
                       : flag == "wkey"  ? settings.SetWFlag(on)
                                         : settings.SetSixKey(on);
    return ReportWrite(result, flag + " " + state, args, out, err);
}

int Light(CKeyboardContext& keyboard, const Arguments& args, std::ostream& out, std::ostream& err) {
    const std::optional<LightRequest> request =
        ParseLightRequest(args, {kLightModeLimit, kHighestLevel}, err);
    if (!request) {
        return kExitUsage;
    }
    CKeyboardSettings settings(keyboard.Profile(), keyboard.Protocol());
    return ReportWrite(settings.SetLight(request->AppliedTo(keyboard.Profile().GetLightInfo())),
                       "light mode " + std::to_string(request->mode), args, out, err);
}

int WriteMacros(CKeyboardContext& keyboard, const Arguments& args, std::ostream& out, std::ostream& err) {
    if (CMacroList(keyboard.DataFolder()).Entries().empty()) {
        return ReportWrite(CKeyboardSettings::kOk,
                           "there are no macros to write; the keyboard was left as it is", args, out, err);
    }
    const int result = keyboard.Protocol().WriteMacros(keyboard.DataFolder());
    if (const std::optional<int> refused = RefuseMacroWrite(result, "keyboard", err)) {
        return *refused;
    }
    return ReportWrite(CKeyboardSettings::kOk, "macros written", args, out, err);
}

struct Subcommand : SubcommandShape {
    std::function<int(CKeyboardContext&, const Arguments&, std::ostream&, std::ostream&)> run;
};

const std::vector<Subcommand>& Subcommands() {
    static const std::vector<Subcommand> table{
        {{"info", 0, {}}, [](auto& k, auto& a, auto& o, auto&) { return Info(k, a, o); }},
        {{"get", 0, {}}, Get},
        {{"keys", 0, {}}, [](auto& k, auto& a, auto& o, auto&) { return Keys(k, a, o); }},
        {{"assign", 2, {}}, Assign},
        {{"polling", 1, {}}, Polling},
        {{"winlock", 1, {}}, Flag},
        {{"wkey", 1, {}}, Flag},
        {{"sixkey", 1, {}}, Flag},
        {{"light", 1, {"brightness", "speed", "colour"}}, Light},
        {{"write-macros", 0, {}}, WriteMacros},
    };
    return table;
}

}  // namespace

void CKeyboardCommand::PrintHelp(std::ostream& out) const {
    out << "usage: norvikctl keyboard COMMAND [--json]\n"
           "\n"
           "Reads and changes the connected Norvik keyboard. Every change is stored in the keyboard's\n"
           "active profile (the one the program shows) and written to the keyboard.\n"
           "\n"
           "commands:\n"
           "  info                     the keyboard, its key count, macro memory and active profile\n"
           "  get                      the settings the keyboard holds now (light, polling, flags)\n"
           "  keys                     the 126 key positions, their firmware keys and functions\n"
           "  assign POS FUNCTION      give key position POS (0-125, as 'keys' shows; not FN) a\n"
           "                           function: a name 'norvikctl codes' lists, default,\n"
           "                           macro:N[:MODE] or the code bytes in hex (20:00:04)\n"
           "  polling N                select polling option N (0-3)\n"
           "  winlock on|off           lock the Windows keys\n"
           "  wkey on|off              the W-key flag\n"
           "  sixkey on|off            six-key mode\n"
           "  light MODE [--brightness B] [--speed S] [--colour RRGGBB]\n"
           "                           light mode 0-24, brightness and speed 0-4\n"
           "  write-macros             write the macro list to the keyboard's macro memory\n"
           "\n"
           "exit codes: 0 done, 1 the keyboard refused or did not answer, 2 bad arguments or a value\n"
           "out of range (nothing changed), 3 no keyboard connected, 4 macros do not fit (nothing sent).\n"
           "\n"
           "Without hardware: NORVIK_SIMULATE=keyboard NORVIK_SIM_STATE=FILE keeps an emulated\n"
           "keyboard in FILE across commands.\n";
}

int CKeyboardCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Arguments parsed;
    if (const std::optional<int> done = ReadCommandLine(args, *this, parsed, out, err)) {
        return *done;
    }
    int shape = kExitOk;
    const Subcommand* command = FindSubcommand(Subcommands(), "keyboard", parsed, *this, err, shape);
    if (command == nullptr) {
        return shape;
    }
    CKeyboardContext keyboard;
    const int opened = keyboard.Open(err);
    if (opened != kExitOk) {
        return opened;
    }
    return command->run(keyboard, parsed, out, err);
}
