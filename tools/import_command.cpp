#include "import_command.h"

#include "change_listing.h"
#include "core/failures.h"
#include "core/qv_document.h"
#include "core/qv_write_back.h"
#include "track_files.h"
#include "utf8_text.h"
#include "values_file.h"

#include <string>
#include <vector>

namespace tarvel {
namespace {

const char* const nothingWritten = " Nothing was written.";

const CommandSyntax importSyntax{{"MODEL.3do", "VALUES"}, {{"--dry-run", ""}, {"-q", ""}}};

Refusal withNothingWritten(Refusal refusal)
{
    refusal.reason += nothingWritten;
    return refusal;
}

Refusal recordCountMismatch(const ImportRequest& request, int lines, int records)
{
    return {request.valuesFile,
            "it holds " + std::to_string(lines) + (lines == 1 ? " record line" : " record lines") +
                ", but the QV block of \"" + shownName(request.modelFile) + "\" holds " +
                std::to_string(records) + (records == 1 ? " record" : " records") +
                ", one line each." + nothingWritten};
}

// The model file refused as none: when the values file is one, the two were swapped.
Refusal modelFileRefused(const ImportRequest& request, Refusal refusal)
{
    if (refusal.reason == notATrackModelFile().message && request.valuesFile != "-" &&
        isModelFile(request.valuesFile))
        return {request.modelFile,
                "This is not a model file, but \"" + shownName(request.valuesFile) +
                    "\" is: the arguments are in the wrong order. Give the model file first: "
                    "tarvel-qv " +
                    syntaxText("import", importSyntax) + "." + nothingWritten};
    return refusal;
}

// The values the fields give the cells, where they differ from the cells' values, record by
// record in the grid's order; or the refusal of the first line or field that is not right.
std::variant<std::vector<CellValue>, Refusal>
importedValues(ValuesFile& file, const ImportRequest& request, std::span<const std::int32_t> values)
{
    const int records = static_cast<int>(values.size() / valuesPerRecord);
    std::vector<CellValue> given;
    RecordFields fields;
    file.limitRecords(records);
    ValuesFile::Step step;
    while ((step = file.next(fields)) == ValuesFile::Step::record) {
        const int row = file.records();
        const auto record =
            values.subspan(static_cast<std::size_t>(row - 1) * valuesPerRecord, valuesPerRecord);
        for (std::size_t field = 0; field < valuesPerRecord; ++field) {
            const int column = firstValueColumn + static_cast<int>(field);
            const auto value = record[static_cast<std::size_t>(*valueIndexOfColumn(column))];
            const auto imported = importedValue(fields[field], value, file.form());
            if (!imported)
                return withNothingWritten(file.outOfRange(field, fields[field]));
            if (*imported != value)
                given.push_back({{row, column}, *imported});
        }
    }
    if (step == ValuesFile::Step::surplus)
        step = file.countToEnd();
    if (step == ValuesFile::Step::refused)
        return withNothingWritten(file.refusal());
    if (file.records() != records)
        return recordCountMismatch(request, file.records(), records);
    return given;
}

void listChanges(std::span<const CellValue> given, std::span<const std::int32_t> values,
                 std::ostream& out)
{
    std::vector<ValueChange> changes;
    changes.reserve(given.size());
    for (const auto& [cell, value] : given) {
        const auto position = static_cast<std::size_t>(cell.row - 1) * valuesPerRecord +
                              static_cast<std::size_t>(*valueIndexOfColumn(cell.column));
        changes.push_back({cell.row, cell.column, values[position], value});
    }
    writeChangeListing(changes, out);
}

// "Changed 112 values in 30 records of t.3do".
void sayWhatChanged(std::span<const CellValue> given, const std::filesystem::path& modelFile,
                    std::ostream& err)
{
    std::size_t records = 0;
    for (std::size_t i = 0; i < given.size(); ++i)
        records += i == 0 || given[i].cell.row != given[i - 1].cell.row;
    err << "Changed " << valuesAndRecords(given.size(), records) << " of " << shownName(modelFile)
        << '\n';
}

CommandResult runImportLine(const CommandLine& line, std::ostream& out, std::ostream& err)
{
    return runImport({line.operands[0], line.operands[1], line.has("--dry-run"), line.has("-q")},
                     out, err);
}

} // namespace

ToolCommand importCommand()
{
    return {"import", importSyntax,
            "writes the values of a values file into the model file's QV block,\n"
            "           every line and field checked first. A field keeps its value\n"
            "           exactly when it is the value rounded to the field's own decimals,\n"
            "           or what the export writes for it (whole metres floored in a .qv\n"
            "           file, the shortest exact decimal in CSV) as a number or rounded\n"
            "           to the field's decimals; any other is stored by the store rule.\n"
            "           Says on standard error how many values changed, unless -q;\n"
            "           --dry-run lists the values that would change and writes nothing\n",
            runImportLine};
}

CommandResult runImport(const ImportRequest& request, std::ostream& out, std::ostream& err)
{
    auto read = readModelFile(request.modelFile);
    if (auto* refusal = std::get_if<Refusal>(&read))
        return modelFileRefused(request, std::move(*refusal));
    auto& block = std::get<QvBlock>(read);

    auto opened = ValuesFile::open(request.valuesFile);
    if (auto* refusal = std::get_if<Refusal>(&opened))
        return withNothingWritten(std::move(*refusal));
    auto imported = importedValues(std::get<ValuesFile>(opened), request, block.values);
    if (auto* refusal = std::get_if<Refusal>(&imported))
        return std::move(*refusal);
    const auto& given = std::get<std::vector<CellValue>>(imported);

    if (request.dryRun) {
        listChanges(given, block.values, out);
        return exitDone;
    }
    // When the file holds these values already, nothing is written.
    if (!given.empty()) {
        const FileIdentity modelFile = block.file;
        QvDocument document(std::move(block), 0);
        document.setValues(given);
        const auto written = writeBackQvValues(request.modelFile, modelFile, document);
        if (!written)
            return refusalOf(request.modelFile, written.failure());
    }
    if (!request.quiet)
        sayWhatChanged(given, request.modelFile, err);
    return exitDone;
}

} // namespace tarvel
