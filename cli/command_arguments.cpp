#include "cli/command_arguments.h"

#include "cli/function_argument.h"
#include "macro/macro_list.h"

#include <algorithm>

#include <json/writer.h>

#include <charconv>
#include <cstdio>

namespace command_arguments {

bool ParseArguments(const std::vector<std::string>& args, Arguments& parsed, std::string& error) {
    for (size_t index = 0; index < args.size(); ++index) {
        const std::string& arg = args[index];
        if (arg == "--json") {
            parsed.json = true;
        } else if (arg == "--verify") {
            parsed.verify = true;
        } else if (arg.rfind("--", 0) == 0 && arg != "--help") {
            if (index + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return false;
            }
            parsed.options[arg.substr(2)] = args[++index];
        } else {
            parsed.words.push_back(arg);
        }
    }
    return true;
}

std::optional<int> ReadCommandLine(const std::vector<std::string>& args, const CCliCommand& family,
                                   Arguments& parsed, std::ostream& out, std::ostream& err) {
    std::string error;
    if (!ParseArguments(args, parsed, error)) {
        err << "norvikctl: " << error << "\n";
        return kExitUsage;
    }
    const auto& words = parsed.words;
    if (std::find(words.begin(), words.end(), "--help") != words.end() ||
        (!words.empty() && words[0] == "help")) {
        family.PrintHelp(out);
        return kExitOk;
    }
    if (words.empty()) {
        family.PrintHelp(err);
        return kExitUsage;
    }
    return std::nullopt;
}

std::optional<int> ParseNumber(const std::string& text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%0*X", digits, value);
    return text;
}

void PrintJson(std::ostream& out, const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    builder["emitUTF8"] = true;
    out << Json::writeString(builder, value) << "\n";
}

bool ParseColour(std::string text, LightInfo& light) {
    if (!text.empty() && text[0] == '#') {
        text.erase(0, 1);
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.size() != 6 || error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    light.red = static_cast<uint8_t>(value >> 16);
    light.green = static_cast<uint8_t>(value >> 8);
    light.blue = static_cast<uint8_t>(value);
    light.multiColor = 0;  // a chosen colour ends multicolour, as in the lighting panel
    return true;
}

LightInfo LightRequest::AppliedTo(LightInfo light) const {
    light.selectItem = mode;
    light.light = brightness.value_or(light.light);
    light.speed = speed.value_or(light.speed);
    if (colour) {
        light.red = colour->red;
        light.green = colour->green;
        light.blue = colour->blue;
        light.multiColor = 0;
    }
    return light;
}

std::optional<LightRequest> ParseLightRequest(const Arguments& args, const LightLimits& limits,
                                              std::ostream& err) {
    LightRequest request;
    const std::optional<int> mode = ParseNumber(args.words[1], 0, limits.modeCount - 1);
    if (!mode) {
        err << "norvikctl: MODE must be a light mode from 0 to " << limits.modeCount - 1 << "."
            << limits.refusalEnd << "\n";
        return std::nullopt;
    }
    request.mode = static_cast<uint8_t>(*mode);
    const std::pair<const char*, std::optional<uint8_t>*> levels[] = {{"brightness", &request.brightness},
                                                                      {"speed", &request.speed}};
    for (const auto& [name, field] : levels) {
        const auto option = args.options.find(name);
        if (option == args.options.end()) {
            continue;
        }
        const std::optional<int> level = ParseNumber(option->second, 0, limits.highestLevel);
        if (!level) {
            err << "norvikctl: --" << name << " must be from 0 to " << limits.highestLevel << "."
                << limits.refusalEnd << "\n";
            return std::nullopt;
        }
        *field = static_cast<uint8_t>(*level);
    }
    const auto colour = args.options.find("colour");
    if (colour == args.options.end()) {
        return request;
    }
    LightInfo parsed;
    if (!ParseColour(colour->second, parsed)) {
        err << "norvikctl: --colour must be " << limits.colourRule << "." << limits.refusalEnd << "\n";
        return std::nullopt;
    }
    request.colour = parsed;
    return request;
}

void PrintDone(const std::string& done, const Arguments& args, std::ostream& out, Json::Value extra) {
    if (!args.json) {
        out << done << "\n";
        return;
    }
    extra["ok"] = true;
    extra["message"] = done;
    PrintJson(out, extra);
}

int RefuseWrite(int result, const std::string& device, const std::string& what, std::ostream& err) {
    err << "norvikctl: the profile was saved, but " << device << " did not take " << what << " (result "
        << result << "). Check that it is connected and try again.\n";
    return kExitFailure;
}

int ReportChange(bool taken, int result, const std::string& device, const std::string& what,
                 const std::string& done, const Arguments& args, std::ostream& out, std::ostream& err) {
    if (!taken) {
        return RefuseWrite(result, device, what, err);
    }
    PrintDone(done, args, out);
    return kExitOk;
}

std::optional<KeyFunctionCode> ParseAssignedFunction(const std::string& text, const KeyAssignment& key,
                                                     const std::string& dataFolder, std::ostream& err) {
    const size_t macroCount = CMacroList(dataFolder).Names().size();
    const CFunctionArgument::Parsed parsed = CFunctionArgument::Parse(text, key.DefaultCode(), macroCount);
    if (!parsed.code) {
        err << "norvikctl: " << parsed.error << ". Nothing was changed.\n";
    }
    return parsed.code;
}

std::optional<int> RefuseMacroWrite(int result, const std::string& device, std::ostream& err) {
    if (result > 0) {
        err << "norvikctl: the macros do not fit the " << device << "'s memory; remove " << result
            << " events and try again. Nothing was sent.\n";
        return kExitMemoryFull;
    }
    if (result < 0) {
        err << "norvikctl: the " << device << " did not take the macros.\n";
        return kExitFailure;
    }
    return std::nullopt;
}

int CheckShape(const SubcommandShape& shape, const std::string& familyName, const Arguments& parsed,
               const CCliCommand& family, std::ostream& err) {
    if (shape.values != kOwnValues && parsed.words.size() != shape.values + 1) {
        err << "norvikctl: wrong number of values for '" << familyName << " " << shape.name << "'.\n\n";
        family.PrintHelp(err);
        return kExitUsage;
    }
    for (const auto& [name, value] : parsed.options) {
        if (std::find(shape.options.begin(), shape.options.end(), name) == shape.options.end()) {
            err << "norvikctl: '" << familyName << " " << shape.name << "' has no option --" << name << ".\n";
            return kExitUsage;
        }
    }
    return kExitOk;
}

int RefuseUnknown(const std::string& familyName, const Arguments& parsed, const CCliCommand& family,
                  std::ostream& err) {
    err << "norvikctl: unknown " << familyName << " command '" << parsed.words[0] << "'.\n\n";
    family.PrintHelp(err);
    return kExitUsage;
}

}  // namespace command_arguments
