/*
 * Runs one command line from arguments to exit status. The arguments are parsed into a
 * ToolRequest, whose type picks the handler, and a refusal the handler gives back goes to `err`.
 * Success is reported only after `out` has been flushed.
 */
#include "tool.h"

#include "export_command.h"
#include "import_command.h"
#include "info_command.h"
#include "recover_command.h"
#include "tool_arguments.h"

namespace tarvel {
namespace {

// Joins several lambdas into one object with an overload for each, so that std::visit picks the
// handler by the request's type.
template <class... Handlers> struct Overloaded : Handlers...
{
    using Handlers::operator()...;
};

std::optional<Refusal> runRequest(const ToolRequest& request, std::ostream& out)
{
    return std::visit(
        Overloaded{
            [&](const HelpRequest&) -> std::optional<Refusal> {
                // The return type is spelled out because a bare nullopt would give this lambda
                // another type than the rest, and std::visit needs one for all.
                out << usageText();
                return std::nullopt;
            },
            [&](const VersionRequest&) -> std::optional<Refusal> {
                out << "tarvel-qv " TARVEL_VERSION "\n";
                return std::nullopt;
            },
            [&](const InfoRequest& info) { return runInfo(info, out); },
            [&](const ExportRequest& exportRequest) { return runExport(exportRequest, out); },
            [&](const ImportRequest& import) { return runImport(import, out); },
            [&](const RecoverRequest& recover) { return runRecover(recover, out); },
        },
        request);
}

} // namespace

int runQvTool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err)
{
    const auto request = parseToolArguments(arguments);
    if (!request) {
        err << "tarvel-qv: " << request.failure().message << "\nTry 'tarvel-qv --help'.\n";
        return exitUsageError;
    }
    if (const auto refusal = runRequest(request.value(), out)) {
        writeRefusal(*refusal, err);
        return exitRefused;
    }
    // Output that never arrived (a full disk behind a redirection) is no success.
    if (!out.flush()) {
        // A stream keeps its failed state, so a write that failed long before the flush is caught
        // here too.
        err << "tarvel-qv: standard output: the results could not be written\n";
        return exitRefused;
    }
    return exitDone;
}

} // namespace tarvel
