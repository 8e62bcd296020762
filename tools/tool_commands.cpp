/*
 * Holds the command table and derives from it the lookup by name, the list of names for messages
 * and the help. The table is built once, on first use, and a command's place in it sets its place
 * in messages and help alike.
 */
#include "tool_commands.h"

#include "diff_command.h"
#include "export_command.h"
#include "import_command.h"
#include "info_command.h"
#include "recover_command.h"
#include "textconv_command.h"

#include <algorithm>
#include <vector>

namespace tarvel {

std::span<const ToolCommand> toolCommands()
{
    // Static, so that the spans, and the pointers findToolCommand takes from them, stay valid
    // after the call.
    static const std::vector<ToolCommand> commands{
        infoCommand(), exportCommand(),  importCommand(),
        diffCommand(), recoverCommand(), textconvCommand(),
    };
    return commands;
}

const ToolCommand* findToolCommand(std::string_view name)
{
    const auto commands = toolCommands();
    const auto found =
        std::find_if(commands.begin(), commands.end(),
                     [&](const ToolCommand& command) { return command.name == name; });
    return found == commands.end() ? nullptr : &*found;
}

std::string toolCommandNames()
{
    const auto commands = toolCommands();
    std::string names;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // Six names join as "info, export, import, diff, recover or textconv": only the last is
        // preceded by " or ".
        if (i > 0)
            names += i + 1 == commands.size() ? " or " : ", ";
        names += commands[i].name;
    }
    return names;
}

std::string usageText()
{
    std::string text;
    for (const auto& command : toolCommands())
        text.append(text.empty() ? "Usage: " : "       ")
            .append("tarvel-qv ")
            .append(syntaxText(command.name, command.syntax))
            .append("\n");
    text += "       tarvel-qv --help | --version\n"
            "\n"
            "Reads and writes the QV values of a kart track's model file (.3do) without a\n"
            "window, by the rules of tarvel_cell and tarvel_block. A values file is a .qv\n"
            "file or a CSV file (.csv, or one whose first line is its header); \"-\" reads\n"
            "it from standard input.\n"
            "\n";
    for (const auto& command : toolCommands()) {
        std::string name(command.name);
        // With the two blanks in front, help text starts after 11 characters, the indent commands
        // give their further lines: "info" gets five blanks, "textconv" one. A name of nine would
        // touch its help, and a longer one would be cut.
        name.resize(9, ' ');
        text.append("  ").append(name).append(command.help);
    }
    text += "\n"
            "Exit status: 0 done, 1 a file refused or not read or written, 2 a usage error,\n"
            "unless a command above says otherwise.\n"
            "See tarvel-qv(1).\n";
    return text;
}

} // namespace tarvel
