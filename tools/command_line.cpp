/*
 * Splits a command's arguments into operands and options by the CommandSyntax it is given, and
 * formats that syntax as text. Faults come back as a UsageError in the variant, not as exceptions,
 * and the first one found ends the reading. Options may stand anywhere among the operands until
 * "--"; the operand count is checked after the loop, so a faulty option is reported first.
 */
#include "command_line.h"

#include <algorithm>

namespace tarvel {
namespace {

UsageError usageError(std::string reason)
{
    return {std::move(reason)};
}

} // namespace

std::string inSingleQuotes(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

std::string syntaxText(std::string_view command, const CommandSyntax& syntax)
{
    // For example, "import" with operand FILE and option --out taking NAME gives "import FILE
    // [--out NAME]".
    std::string text(command);
    for (const auto operand : syntax.operands)
        text.append(" ").append(operand);
    for (const auto& option : syntax.options) {
        text.append(" [").append(option.name);
        if (!option.argument.empty())
            text.append(" ").append(option.argument);
        text += ']';
    }
    return text;
}

std::optional<std::string> CommandLine::value(std::string_view option) const
{
    const auto found = options.find(option);
    return found == options.end() ? std::nullopt : std::optional(found->second);
}

std::variant<CommandLine, UsageError> readCommandLine(std::string_view command,
                                                      const CommandSyntax& syntax,
                                                      std::span<const std::string> arguments)
{
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The length is tested before argument[0] is read, and makes an empty argument an operand
        // too.
        const std::string_view argument = arguments[i];
        // "-" alone names standard input.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            line.operands.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Only long options split at "=", at the first one: "--out=a=b" has the value "a=b".
        // Without one, npos makes substr take the whole argument as the name.
        const auto equals = argument.starts_with("--") ? argument.find('=') : argument.npos;
        const auto name = argument.substr(0, equals);
        const auto known =
            std::find_if(syntax.options.begin(), syntax.options.end(),
                         [&](const OptionSyntax& option) { return option.name == name; });
        if (known == syntax.options.end())
            return usageError("unknown option " + inSingleQuotes(name) + " for " +
                              inSingleQuotes(command));
        if (line.has(known->name))
            return usageError("option " + inSingleQuotes(name) + " given twice");
        // A value comes from after the "=" or from the next argument, even one starting with "-";
        // ++i keeps that from being read again. An empty value is refused either way.
        std::string value;
        if (!known->argument.empty()) {
            if (equals != argument.npos)
                value = argument.substr(equals + 1);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            if (value.empty())
                return usageError("option " + inSingleQuotes(name) + " needs a file name");
        } else if (equals != argument.npos) {
            return usageError("option " + inSingleQuotes(name) + " takes no value");
        }
        line.options.emplace(known->name, std::move(value));
    }

    const auto& operands = syntax.operands;
    // The count given is also the index of the first missing operand: with one of two given,
    // operands[1] is named.
    if (line.operands.size() < operands.size())
        return usageError(inSingleQuotes(command) + " needs " +
                          std::string(operands[line.operands.size()]));
    if (line.operands.size() > operands.size())
        return usageError("unexpected " + inSingleQuotes(line.operands[operands.size()]) +
                          " after " + inSingleQuotes(command) + " and its " +
                          (operands.size() == 1 ? "file" : "files"));
    return line;
}

} // namespace tarvel
