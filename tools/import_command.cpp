#include "import_command.h"

#include "change_listing.h"
#include "core/failures.h"
#include "core/file.h"
#include "core/qv_block.h"
#include "core/qv_document.h"
#include "core/qv_write_back.h"
#include "core/store_rule.h"
#include "qv_values_file.h"

#include <array>
#include <string>

namespace tarvel {
namespace {

constexpr int firstValueColumn = 2;
const char* const nothingWritten = " Nothing was written.";

Outcome<std::string> readWholeFile(const std::filesystem::path& path)
{
    std::error_code error;
    const auto file = File::open(path, File::Access::read, error);
    if (!file)
        return cannotRead(path, error);
    std::string text(static_cast<std::size_t>(file->size()), '\0');
    if ((error = file->readAt(0, std::as_writable_bytes(std::span(text)))))
        return cannotRead(path, error);
    return text;
}

std::string fieldName(std::size_t line, std::size_t field)
{
    return "line " + std::to_string(line) + ", field " + std::to_string(field + 1) + " (" +
           std::string(gridColumnHeaders[field + firstValueColumn]) + ")";
}

// Gives the value cells of `document` the fields of `lines`, one line per record, checking
// each line and field on the way.
std::optional<std::string> giveFieldsTo(QvDocument& document, QvValueLines lines)
{
    std::array<CellText, valuesPerRecord> texts;
    for (std::size_t lineNumber = 1; !lines.atEnd(); ++lineNumber) {
        const auto line = splitQvValueLine(lines.next());
        if (line.fieldCount != valuesPerRecord)
            return "line " + std::to_string(lineNumber) + " holds " +
                   std::to_string(line.fieldCount) + (line.fieldCount == 1 ? " field" : " fields") +
                   "; a line holds four: Forward1, Back1, Forward2, Back2." + nothingWritten;
        const int row = static_cast<int>(lineNumber);
        for (std::size_t field = 0; field < valuesPerRecord; ++field) {
            if (!isDecimalNumber(line.fields[field]))
                return fieldName(lineNumber, field) + ": " + quotedText(line.fields[field]) +
                       " is not a decimal number." + nothingWritten;
            texts[field].cell = {row, firstValueColumn + static_cast<int>(field)};
            texts[field].text.assign(line.fields[field]);
        }
        // Only a field that is an edit goes through the store rule; the others keep their value,
        // whatever the store rule would make of their text.
        const auto edited = document.setTexts(texts);
        for (int column = edited.startColumn; column <= edited.endColumn; ++column) {
            const auto field = static_cast<std::size_t>(column - firstValueColumn);
            if (!storedFileUnits(texts[field].text) && document.edits().contains(texts[field].cell))
                return fieldName(lineNumber, field) + ": " + quotedText(texts[field].text) +
                       " is out of the range of a QV value." + nothingWritten;
        }
    }
    return std::nullopt;
}

std::string lineCountMismatch(std::size_t lines, const ImportRequest& request, int records)
{
    return "it holds " + std::to_string(lines) + (lines == 1 ? " line" : " lines") +
           ", but the QV block of \"" + request.modelFile.string() + "\" holds " +
           std::to_string(records) + (records == 1 ? " record" : " records") + ", one line each." +
           nothingWritten;
}

} // namespace

std::optional<Refusal> runImport(const ImportRequest& request, std::ostream& out)
{
    auto block = readQvBlock(request.modelFile);
    if (!block)
        return refusalOf(request.modelFile, block.failure());
    const auto text = readWholeFile(request.valuesFile);
    if (!text)
        return refusalOf(request.valuesFile, text.failure());

    const FileIdentity modelFile = block.value().file;
    QvDocument document(std::move(block).value(), 0);
    const QvValueLines lines(text.value());
    if (const auto count = lines.count(); count != static_cast<std::size_t>(document.recordCount()))
        return Refusal{request.valuesFile,
                       lineCountMismatch(count, request, document.recordCount())};
    if (auto reason = giveFieldsTo(document, lines))
        return Refusal{request.valuesFile, std::move(*reason)};

    if (request.dryRun) {
        const auto stored = document.storedValues();
        if (!stored)
            return refusalOf(request.valuesFile, stored.failure());
        writeChangeListing(valueChanges(document.values(), stored.value()), out);
        return std::nullopt;
    }
    const auto written = writeBackQvValues(request.modelFile, modelFile, document);
    if (!written)
        return refusalOf(request.modelFile, written.failure());
    return std::nullopt;
}

} // namespace tarvel
