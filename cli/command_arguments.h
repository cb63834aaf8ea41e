#pragma once

#include "cli/cli_command.h"
#include "devices/common/key_function_code.h"
#include "profile/basic_profiledata.h"
#include "profile/profile_records.h"

#include <json/value.h>

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// What the device families of norvikctl ("mouse", "keyboard", "headset") share when they read their
// command lines and print their answers. Pure functions; norvikctl's only thread.
namespace command_arguments {

// The parsed command line of one device subcommand.
struct Arguments {
    std::vector<std::string> words;              // the subcommand and its positional values
    std::map<std::string, std::string> options;  // --name value
    bool json = false;
    bool verify = false;  // read back what was written (commands that support it)
};

// Splits the words from the options; false with a message for an option that lacks its value.
bool ParseArguments(const std::vector<std::string>& args, Arguments& parsed, std::string& error);

// Reads a family's command line and answers "--help", "help" and an empty line as every family
// does: the exit code when that ends the command, nothing when parsed holds a subcommand to run.
std::optional<int> ReadCommandLine(const std::vector<std::string>& args, const CCliCommand& family,
                                   Arguments& parsed, std::ostream& out, std::ostream& err);

// A decimal number within [low, high], or nothing.
std::optional<int> ParseNumber(const std::string& text, int low, int high);

// "0x" and the value in upper-case hex digits.
std::string Hex(unsigned value, int digits);

void PrintJson(std::ostream& out, const Json::Value& value);

// RRGGBB (an optional leading '#') into the light record; a chosen colour ends multicolour.
bool ParseColour(std::string text, LightInfo& light);

// What "light MODE [--brightness B] [--speed S] [--colour RRGGBB]" asks for.
struct LightRequest {
    uint8_t mode = 0;
    std::optional<uint8_t> brightness;
    std::optional<uint8_t> speed;
    std::optional<LightInfo> colour;  // red, green, blue with multicolour off

    // The stored light with the mode and whatever the options chose.
    LightInfo AppliedTo(LightInfo light) const;
};

// What a device's light takes, and how its refusals read.
struct LightLimits {
    int modeCount = 0;
    int highestLevel = 0;  // brightness and speed run from 0 to this
    const char* colourRule = "six hexadecimal digits, RRGGBB";
    const char* refusalEnd = "";  // follows each refusal, after its full stop
};

// The light request of words[1] and the options, or nothing with the refusal written.
std::optional<LightRequest> ParseLightRequest(const Arguments& args, const LightLimits& limits,
                                              std::ostream& err);

// The answer to a change that was done: the text, or with --json {ok, message} and the members of
// extra.
void PrintDone(const std::string& done, const Arguments& args, std::ostream& out,
               Json::Value extra = Json::Value(Json::objectValue));

// kExitFailure with the message for a change that was stored in the profile but that the device
// ("the mouse") did not take (what: "the new settings").
int RefuseWrite(int result, const std::string& device, const std::string& what, std::ostream& err);

// The answer to a change stored in the profile and then written to the device ("the mouse"):
// kExitOk when the device took it, else kExitFailure naming the device and the write's result.
int ReportChange(bool taken, int result, const std::string& device, const std::string& what,
                 const std::string& done, const Arguments& args, std::ostream& out, std::ostream& err);

// The FUNCTION of "assign" for a key, against its factory code and the macros of the data folder:
// the code, or nothing with the refusal written.
std::optional<KeyFunctionCode> ParseAssignedFunction(const std::string& text, const KeyAssignment& key,
                                                     const std::string& dataFolder, std::ostream& err);

// Stores the key list in the profile and writes it as "Apply" does: the macros first when code
// runs one, then the key table. Protocol is the device's, with WriteMacros and WriteKeyTable. The
// key table write's result, or nothing with the message when the device ("the mouse") did not
// take the macros.
template <class Protocol>
std::optional<int> StoreAndWriteKeys(CBasicProfiledata& profile, Protocol& protocol,
                                     const std::vector<KeyAssignment>& keys, const KeyFunctionCode& code,
                                     const std::string& dataFolder, const std::string& device,
                                     std::ostream& err) {
    profile.SetKeyList(keys);
    profile.Save();
    const bool macro = code.type == FunctionType::kMacro || code.type == FunctionType::kMacroRepeated;
    if (macro && protocol.WriteMacros(dataFolder) != 0) {
        err << "norvikctl: the profile was saved, but " << device << " did not take the macros.\n";
        return std::nullopt;
    }
    return protocol.WriteKeyTable(0, keys);
}

// The refusal of a macro write's result, naming the device ("mouse"): kExitMemoryFull for a
// positive count of events too many (nothing sent), kExitFailure for a write it did not take;
// nothing when the macros were written.
std::optional<int> RefuseMacroWrite(int result, const std::string& device, std::ostream& err);

// A subcommand's name, its number of values and the options it takes.
struct SubcommandShape {
    const char* name;
    size_t values;  // positional values after the name, or kOwnValues
    std::vector<std::string> options;
};

// The subcommand checks its values itself.
inline constexpr size_t kOwnValues = static_cast<size_t>(-1);

// kExitOk when the command line has the subcommand's number of values and only its options, else
// kExitUsage with the refusal written (and the family's help, for a wrong number of values).
int CheckShape(const SubcommandShape& shape, const std::string& familyName, const Arguments& parsed,
               const CCliCommand& family, std::ostream& err);

// Refuses a first word that names no subcommand of the family: kExitUsage, with the help.
int RefuseUnknown(const std::string& familyName, const Arguments& parsed, const CCliCommand& family,
                  std::ostream& err);

// The entry of table (SubcommandShape and more) that the first word names when the command line
// fits it; else nullptr with exit set to kExitUsage and the refusal written.
template <typename Entry>
const Entry* FindSubcommand(const std::vector<Entry>& table, const std::string& familyName,
                            const Arguments& parsed, const CCliCommand& family, std::ostream& err,
                            int& exit) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const Entry& entry) { return parsed.words[0] == entry.name; });
    exit = found == table.end() ? RefuseUnknown(familyName, parsed, family, err)
                                : CheckShape(*found, familyName, parsed, family, err);
    return exit == kExitOk ? &*found : nullptr;
}

}  // namespace command_arguments
