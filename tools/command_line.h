#pragma once

// A command's part of the tool's command line: its operands and options, read by its syntax.
// Options may stand before, between or after the operands; "--" ends them.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarvel {

struct OptionSyntax
{
    std::string_view name;     // "--track", "-o"
    std::string_view argument; // as the usage names it, "TRACK.trk"; empty for a flag
};

struct CommandSyntax
{
    std::vector<std::string_view> operands; // as the usage names them
    std::vector<OptionSyntax> options;
};

// "info MODEL.3do [--track TRACK.trk] [--json]".
std::string syntaxText(std::string_view command, const CommandSyntax& syntax);

struct UsageError
{
    std::string reason;
};

// The operands and options given, checked against the syntax: a flag maps to the empty text.
struct CommandLine
{
    std::vector<std::string> operands;
    std::map<std::string_view, std::string> options;

    bool has(std::string_view option) const { return options.contains(option); }
    std::optional<std::string> value(std::string_view option) const;
};

// `arguments` are those after the command's name.
std::variant<CommandLine, UsageError> readCommandLine(std::string_view command,
                                                      const CommandSyntax& syntax,
                                                      std::span<const std::string> arguments);

// A name or argument as usage errors quote it: 'frob'.
std::string inSingleQuotes(std::string_view text);

} // namespace tarvel
