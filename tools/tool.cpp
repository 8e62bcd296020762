/*
 * Takes one command line from its arguments to an exit status. Requests for help or the version
 * are answered before the command is looked up, so they work even beside an unknown command.
 * Otherwise the command found in the table has its arguments read by its own syntax, runs, and its
 * result becomes the status. Refusals and usage errors go to the error stream.
 */
#include "tool.h"

#include "core/failures.h"
#include "tool_commands.h"
#include "written_refusal.h"

#include <algorithm>
#include <new>

namespace tarvel {
namespace {

bool isHelp(std::string_view argument)
{
    return argument == "--help" || argument == "-h";
}

bool isVersion(std::string_view argument)
{
    return argument == "--version";
}

// Whether an argument before any "--" asks for the help, or the version.
bool asks(std::span<const std::string> arguments, bool (*request)(std::string_view))
{
    const auto end = std::find(arguments.begin(), arguments.end(), "--");
    return std::any_of(arguments.begin(), end, [&](const std::string& a) { return request(a); });
}

int usageFailure(const std::string& reason, std::ostream& err)
{
    err << "tarvel-qv: " << reason << "\nTry 'tarvel-qv --help'.\n";
    return exitUsageError;
}

// A usage error exits with 2 whichever stage finds it, while a refusal exits with the command's
// own troubleStatus.
int runCommand(const ToolCommand& command, std::span<const std::string> arguments,
               std::ostream& out, std::ostream& err)
{
    auto read = readCommandLine(command.name, command.syntax, arguments);
    if (const auto* error = std::get_if<UsageError>(&read))
        return usageFailure(error->reason, err);
    const auto result = command.run(std::get<CommandLine>(read), out, err);
    if (const auto* error = std::get_if<UsageError>(&result))
        return usageFailure(error->reason, err);
    if (const auto* refusal = std::get_if<Refusal>(&result)) {
        writeRefusal(*refusal, err);
        return command.troubleStatus;
    }
    return std::get<int>(result);
}

} // namespace

int runQvTool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.empty())
        return usageFailure("no command given", err);
    // Help wins when both are asked for, and "info --help" gives the general usage text.
    if (asks(arguments, isHelp)) {
        out << usageText();
        return out.flush() ? exitDone : exitRefused;
    }
    if (asks(arguments, isVersion)) {
        out << "tarvel-qv " TARVEL_VERSION "\n";
        return out.flush() ? exitDone : exitRefused;
    }
    const auto* command = findToolCommand(arguments.front());
    if (!command)
        return usageFailure("unknown command " + inSingleQuotes(arguments.front()) + " (" +
                                toolCommandNames() + ")",
                            err);
    int status = exitDone;
    try {
        status = runCommand(*command, arguments.subspan(1), out, err);
    } catch (const std::bad_alloc&) {
        // Memory running out ends with the status of a refusal, though some results may already
        // have been written.
        err << "tarvel-qv: " << outOfMemory().message << '\n';
        return command->troubleStatus;
    }
    // Output that never arrived (a full disk behind a redirection) is no success.
    if (!out.flush()) {
        err << "tarvel-qv: standard output: the results could not be written\n";
        // Replaces the command's own status: diff's 1 for a difference must not stand when the
        // difference could not be written.
        return command->troubleStatus;
    }
    return status;
}

} // namespace tarvel
