/*
 * Turns the arguments into a request for one command, or into a usage error. The first argument
 * picks a row of the table of commands, readCommandLine checks the rest against that row, and
 * requestOf builds the request from the checked result. The later step indexes the files without
 * testing, so it depends on the counts checked before it.
 */
#include "tool_arguments.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <vector>

namespace tarvel {
namespace {

struct OptionSyntax
{
    std::string_view name;
    // False makes the option a flag, which refuses a value given with "=".
    bool takesFile = false;
};

struct CommandSyntax
{
    std::string_view name;
    std::vector<std::string_view> files; // as the usage names them
    std::vector<OptionSyntax> options;
};

// A new command needs a row here, a branch in requestOf, and its name in the error message and the
// usage text, which are written out by hand.
const std::array<CommandSyntax, 4> commands{{
    {"info", {"MODEL.3do"}, {{"--track", true}, {"--json", false}}},
    {"export", {"MODEL.3do"}, {{"-o", true}}},
    {"import", {"MODEL.3do", "VALUES.qv"}, {{"--dry-run", false}}},
    {"recover", {"MODEL.3do"}, {}},
}};

Failure usageError(std::string reason)
{
    return {"Usage Error", std::move(reason)};
}

std::string inQuotes(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

bool isHelp(std::string_view argument)
{
    return argument == "--help" || argument == "-h";
}

bool isVersion(std::string_view argument)
{
    return argument == "--version";
}

// The files and options of one command, checked against its syntax: a flag maps to the empty text.
struct CommandLine
{
    std::vector<std::string> files;
    // The keys are views of the names in the table of commands, not of the arguments, so they stay
    // valid as long as the program runs.
    std::map<std::string_view, std::string> options;

    bool has(std::string_view option) const { return options.contains(option); }
    // Nothing means the option was not given, while a flag that was given yields the empty text.
    std::optional<std::string> value(std::string_view option) const
    {
        const auto found = options.find(option);
        return found == options.end() ? std::nullopt : std::optional(found->second);
    }
};

// Gives the checked line, or a request when help or the version is asked for, or the first usage
// error. Arguments are read from left to right, so "--help" wins over a mistake after it but not
// over one before it.
std::variant<CommandLine, ToolRequest, Failure> readCommandLine(const CommandSyntax& command,
                                                                std::span<const std::string> rest)
{
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string_view argument = rest[i];
        // A lone "-" is shorter than two characters and so counts as a file, as does an empty
        // argument. After "--" even a name that starts with "-" does.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            line.files.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (isHelp(argument))
            return HelpRequest{};
        if (isVersion(argument))
            return VersionRequest{};

        // Only long options may carry a value behind "=": "--track=A.trk" splits into name and
        // value, while "-o=A.qv" stays whole and is refused as unknown.
        const auto equals = argument.starts_with("--") ? argument.find('=') : argument.npos;
        const auto name = argument.substr(0, equals);
        const auto known =
            std::find_if(command.options.begin(), command.options.end(),
                         [&](const OptionSyntax& option) { return option.name == name; });
        if (known == command.options.end())
            return usageError("unknown option " + inQuotes(name) + " for " +
                              inQuotes(command.name));
        if (line.has(known->name))
            return usageError("option " + inQuotes(name) + " given twice");
        std::string value;
        if (known->takesFile) {
            // The value follows "=" or is the next argument, which the increment then skips. That
            // argument is taken even if it starts with "-", which is how "-o -" works.
            if (equals != argument.npos)
                value = argument.substr(equals + 1);
            else if (i + 1 < rest.size())
                value = rest[++i];
            // Covers both "--track=" and an option at the end of the line with nothing behind it.
            if (value.empty())
                return usageError("option " + inQuotes(name) + " needs a file name");
        } else if (equals != argument.npos) {
            return usageError("option " + inQuotes(name) + " takes no value");
        }
        line.options.emplace(known->name, std::move(value));
    }

    // The number of files given is also the index of the first one missing: import with one file
    // asks for files[1], "VALUES.qv".
    if (line.files.size() < command.files.size())
        return usageError(inQuotes(command.name) + " needs " +
                          std::string(command.files[line.files.size()]));
    if (line.files.size() > command.files.size())
        return usageError("unexpected " + inQuotes(line.files[command.files.size()]) + " after " +
                          inQuotes(command.name) + " and its " +
                          (command.files.size() == 1 ? "file" : "files"));
    return line;
}

// Expects a line that readCommandLine has accepted for this same command; the file indexes below
// rest on that.
ToolRequest requestOf(std::string_view command, const CommandLine& line)
{
    if (command == "info")
        return InfoRequest{line.files[0], line.value("--track"), line.has("--json")};
    if (command == "export") {
        // Without "-o" this is empty and compares unequal to "-", so the request then carries no
        // output name.
        const auto output = line.value("-o");
        if (output == "-")
            return ExportRequest{line.files[0], std::nullopt, true};
        return ExportRequest{line.files[0], output, false};
    }
    if (command == "recover")
        return RecoverRequest{line.files[0]};
    // What is left is import, the one command with a second file. A new command must be tested for
    // above, or it would end up here.
    return ImportRequest{line.files[0], line.files[1], line.has("--dry-run")};
}

} // namespace

Outcome<ToolRequest> parseToolArguments(std::span<const std::string> arguments)
{
    if (arguments.empty())
        return usageError("no command given");
    // Only the command, help or the version may come first, so "--json info" is refused as an
    // unknown command.
    const std::string_view first = arguments.front();
    if (isHelp(first))
        return ToolRequest{HelpRequest{}};
    if (isVersion(first))
        return ToolRequest{VersionRequest{}};
    const auto command =
        std::find_if(commands.begin(), commands.end(),
                     [&](const CommandSyntax& syntax) { return syntax.name == first; });
    if (command == commands.end())
        return usageError("unknown command " + inQuotes(first) +
                          " (info, export, import or recover)");

    auto read = readCommandLine(*command, arguments.subspan(1));
    if (auto* failure = std::get_if<Failure>(&read))
        return std::move(*failure);
    // Help or the version was asked for after the command's name, so the files were not counted
    // and there is no line to build from.
    if (auto* request = std::get_if<ToolRequest>(&read))
        return std::move(*request);
    return requestOf(command->name, std::get<CommandLine>(read));
}

std::string usageText()
{
    // Fixed text, not made from the table of commands, so a changed option or file name has to be
    // changed here as well.
    return R"(Usage: tarvel-qv info MODEL.3do [--track TRACK.trk] [--json]
       tarvel-qv export MODEL.3do [-o OUT.qv]
       tarvel-qv import MODEL.3do VALUES.qv [--dry-run]
       tarvel-qv recover MODEL.3do
       tarvel-qv --help | --version

Reads and writes the QV values of a kart track's model file (.3do) without a window, by the
rules of tarvel_cell and tarvel_block.

  info     where the QV block lies, and the least and greatest value of each column in whole
           metres; --track adds the track length and the start step; --json prints one
           JSON object
  export   writes the QV export file the programs write after a load: OUT.qv, or the model
           file's name up to its first "." and ".qv" in its folder; "-o -" writes to
           standard output
  import   writes the values of a QV export file into the model file's QV block, each field
           checked first; a field that shows a value's whole metres keeps the value as it
           is; --dry-run lists the values that would change and writes nothing
  recover  after a write-back into the model file was cut short (the program killed, the
           power lost), puts back the values it held before, from the journal the
           write-back left beside it; every other command refuses such a file until then

Exit status: 0 done, 1 a file refused or not read or written, 2 a usage error.
See tarvel-qv(1).
)";
}

} // namespace tarvel
