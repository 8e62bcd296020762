/*
 * Reads the model file's block, lays the fields of a values file over a copy of its values, and
 * then either lists the changes or writes the copy back. The block's own values stay as read,
 * because the listing, the write-back and the closing count all compare them with the copy. A
 * refusal at any step before the write-back returns before the model file is touched.
 */
#include "import_command.h"

#include "change_listing.h"
#include "core/failures.h"
#include "core/qv_record.h"
#include "core/qv_write_back.h"
#include "utf8_text.h"
#include "values_files/imported_record.h"
#include "values_files/track_files.h"
#include "values_files/values_file.h"

#include <string>
#include <vector>

namespace tarvel {
namespace {

// Starts with a space because it is appended to a finished sentence.
const char* const nothingWritten = " Nothing was written.";

// Shared by the command's own description and by the hint on swapped arguments, so that both show
// the same syntax.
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
    // The kind of refusal is recognised by its text alone, so this must run before anything is
    // appended to the reason. Standard input is left out, since "-" names no file that could be
    // looked into.
    if (refusal.reason == notATrackModelFile().message && request.valuesFile != "-" &&
        isModelFile(request.valuesFile))
        return {request.modelFile,
                "This is not a model file, but \"" + shownName(request.valuesFile) +
                    "\" is: the arguments are in the wrong order. Give the model file first: "
                    "tarvel-qv " +
                    syntaxText("import", importSyntax) + "." + nothingWritten};
    return refusal;
}

// The block's values as the fields give them, in file order: one value for each the block holds,
// so that an import that changes every value holds no more than the block again; or the refusal
// of the first line or field that is not right.
std::variant<std::vector<std::int32_t>, Refusal>
importedValues(ValuesFile& file, const ImportRequest& request, std::span<const std::int32_t> values)
{
    const int records = static_cast<int>(values.size() / valuesPerRecord);
    // Starting from the block's values gives each field the value it is to be compared with, in
    // the same place where its result goes.
    std::vector<std::int32_t> given(values.begin(), values.end());
    RecordFields fields;
    // Must come before the first next(): the loop below writes into a copy with room for just this
    // many records, and a longer file has to end it with the surplus step.
    file.limitRecords(records);
    ValuesFile::Step step;
    while ((step = file.next(fields)) == ValuesFile::Step::record) {
        // The record just read is the last so far; its fields take the place of its values.
        const auto record =
            std::span(given)
                .subspan(static_cast<std::size_t>(file.records() - 1) * valuesPerRecord)
                .first<valuesPerRecord>();
        // The same span is passed as the values to compare with and as the place for the results.
        // For the third record, file.records() is 3 and the span covers values 8 to 11. A column
        // returned here is one whose number is out of range; the half-filled copy is then dropped.
        if (const auto column = importRecord(fields, record, file.form(), record))
            return withNothingWritten(file.outOfRange(*column, fields[*column]));
    }
    // The remaining lines are counted so that the mismatch message can give the file's full
    // number. Counting can itself end in a refusal, which is why that test comes after this one.
    if (step == ValuesFile::Step::surplus)
        step = file.countToEnd();
    if (step == ValuesFile::Step::refused)
        return withNothingWritten(file.refusal());
    // Catches a file that is too short as well as one that is too long; up to here a short file
    // has merely ended, with the tail of the copy still holding the block's values.
    if (file.records() != records)
        return recordCountMismatch(request, file.records(), records);
    return given;
}

// Record by record, in the order of the value columns.
void listChanges(std::span<const std::int32_t> before, std::span<const std::int32_t> after,
                 std::ostream& out)
{
    std::vector<ValueChange> changes;
    const auto records = static_cast<int>(before.size() / valuesPerRecord);
    for (int record = 0; record < records; ++record)
        for (int column = 0; column < valueColumnCount; ++column) {
            // The loops run in column order, while both spans are in file order; valuePosition
            // leads from one to the other.
            const auto at = valuePosition({record, column});
            if (before[at] != after[at])
                changes.push_back({{record, column}, before[at], after[at]});
        }
    writeChangeListing(changes, out);
}

// "Changed 112 values in 30 records of t.3do".
void sayWhatChanged(std::span<const std::int32_t> before, std::span<const std::int32_t> after,
                    const std::filesystem::path& modelFile, std::ostream& err)
{
    std::size_t values = 0;
    std::size_t records = 0;
    for (std::size_t start = 0; start + valuesPerRecord <= before.size();
         start += valuesPerRecord) {
        // Counts without building a list. A record with 3 changed values adds 3 to the values and
        // 1 to the records, since the comparison below adds as 0 or 1.
        std::size_t changed = 0;
        for (std::size_t k = start; k < start + valuesPerRecord; ++k)
            changed += before[k] != after[k];
        values += changed;
        records += changed != 0;
    }
    err << "Changed " << valuesAndRecords(values, records) << " of " << shownName(modelFile)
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
    // The model file comes first because its record count limits how much of the values file is
    // accepted.
    auto read = readModelFile(request.modelFile);
    if (auto* refusal = std::get_if<Refusal>(&read))
        return modelFileRefused(request, std::move(*refusal));
    auto& block = std::get<QvBlock>(read);

    auto opened = ValuesFile::open(request.valuesFile);
    if (auto* refusal = std::get_if<Refusal>(&opened))
        return withNothingWritten(std::move(*refusal));
    auto imported = importedValues(std::get<ValuesFile>(opened), request, block.values);
    // Passed on as it is: importedValues has already added that nothing was written, unlike the
    // refusal of open() above.
    if (auto* refusal = std::get_if<Refusal>(&imported))
        return std::move(*refusal);
    const auto& given = std::get<std::vector<std::int32_t>>(imported);

    // Standing after the checks on the values file, a dry run refuses the same lines and fields as
    // a real import.
    if (request.dryRun) {
        listChanges(block.values, given, out);
        return exitDone;
    }
    // Takes the old values beside the new ones, so block.values must not be changed before this
    // call. It is also made when no value differs, and the line below then reports 0 values.
    const auto written =
        writeBackValues(request.modelFile, block.file, block.place, block.values, given);
    if (!written)
        return refusalOf(request.modelFile, written.failure());
    // Said only after the write has succeeded, and on err, so that out carries nothing but the
    // listing of a dry run.
    if (!request.quiet)
        sayWhatChanged(block.values, given, request.modelFile, err);
    return exitDone;
}

} // namespace tarvel
