/*
 * Turns a model file's QV block into export text and writes it to a file or to standard output.
 * The text is built in full before a target is looked at, so a block that cannot be exported or a
 * bad track file ends the run with no output. The checks on the target come last, just before the
 * write.
 */
#include "export_command.h"

#include "core/display_rule.h"
#include "core/qv_document.h"
#include "core/qv_export.h"
#include "core/track_header.h"
#include "csv_export.h"
#include "values_files/track_files.h"

namespace tarvel {
namespace {

// Compares the files and not their spelling, so "./oval.3do" and "oval.3do" in one folder count as
// the same.
bool isSameFile(const std::filesystem::path& one, const std::filesystem::path& other)
{
    std::error_code missing; // a target that does not exist yet is no other file
    return std::filesystem::equivalent(one, other, missing);
}

bool isThere(const std::filesystem::path& path)
{
    // symlink_status does not follow a link, so a link whose target is gone still counts as there.
    // So does a path whose state cannot be read, as its type is then other than not_found: in
    // doubt the export asks for --force.
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() !=
           std::filesystem::file_type::not_found;
}

CommandResult runExportLine(const CommandLine& line, std::ostream& out, std::ostream&)
{
    // The values go in by position and must stay in the order of ExportRequest's fields; the plain
    // false is toStandardOutput, set below when OUT is "-".
    ExportRequest request{line.operands[0],  line.value("-o"),    false,
                          line.has("--csv"), line.has("--force"), line.value("--track")};
    if (request.trackFile && !request.csv)
        return UsageError{"option '--track' goes with '--csv'"};
    if (request.outputFile == "-") {
        request.outputFile.reset();
        request.toStandardOutput = true;
    }
    return runExport(request, out);
}

} // namespace

std::filesystem::path defaultExportPath(const std::filesystem::path& modelFile, bool csv)
{
    // The replacement relies on the default name ending in "qv": "oval.3do" gives "oval.qv", whose
    // last two characters become "csv".
    auto name = defaultExportName(modelFile.filename().string());
    if (csv)
        name.replace(name.size() - 2, 2, "csv");
    return modelFile.parent_path() / name;
}

ToolCommand exportCommand()
{
    return {
        "export",
        {{"MODEL.3do"}, {{"-o", "OUT"}, {"--csv", ""}, {"--track", "TRACK.trk"}, {"--force", ""}}},
        "writes the QV export file the programs write after a load: OUT,\n"
        "           or the model file's name up to its first \".\" and \".qv\" in its\n"
        "           folder, which it replaces only with --force; \"-o -\" writes to\n"
        "           standard output. --csv writes CSV (\".csv\"): a header line, each\n"
        "           value in metres as exactly as an import reads it back, the Start\n"
        "           column from --track\n",
        runExportLine};
}

CommandResult runExport(const ExportRequest& request, std::ostream& out)
{
    std::int32_t startStep = 0;
    auto read = readModelFile(request.modelFile);
    if (auto* refusal = std::get_if<Refusal>(&read))
        return std::move(*refusal);
    auto& block = std::get<QvBlock>(read);
    if (request.trackFile) {
        const auto length = readTrackLength(*request.trackFile);
        if (!length)
            return refusalOf(*request.trackFile, length.failure());
        // The qualifier is needed because the local variable startStep hides the function of that
        // name.
        startStep = tarvel::startStep(length.value(), block.place.valueCount);
    }

    std::string text;
    if (request.csv) {
        text = csvExportText(block.values, startStep);
    } else {
        // The block is moved into the document, so nothing after this line may use its values or
        // its place.
        const QvDocument document(std::move(block), 0);
        auto qv = qvExportText(document);
        if (!qv)
            return refusalOf(request.modelFile, qv.failure());
        text = std::move(qv).value();
    }

    if (request.toStandardOutput) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        return exitDone;
    }
    // The test against the model file holds for both kinds of target, even with --force. The test
    // for an existing file covers the default name alone: a file named with -o is replaced without
    // --force.
    const auto target =
        request.outputFile.value_or(defaultExportPath(request.modelFile, request.csv));
    // A model file named like its own export ("oval.qv") would be replaced by text.
    if (isSameFile(target, request.modelFile))
        return Refusal{target, "This is the model file itself; the export would replace it. "
                               "Nothing was written."};
    // The default name stops at the first ".": oval.v2.3do would replace the export of oval.3do.
    if (!request.outputFile && !request.force && isThere(target))
        return Refusal{target, "This file exists already. Give --force to replace it, or -o to "
                               "name the file to write. Nothing was written."};
    if (const auto written = writeQvExport(target, text); !written)
        return refusalOf(target, written.failure());
    return exitDone;
}

} // namespace tarvel
