#include "qv_export.h"

#include "display_rule.h"
#include "export_form.h"
#include "failures.h"
#include "qv_document.h"
#include "qv_record.h"
#include "replace_file.h"

#include <charconv>

namespace tarvel {
namespace {

constexpr int firstValueColumn = 2;

void appendWhole(std::string& text, std::int32_t number)
{
    char digits[12];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

} // namespace

std::string defaultExportName(std::string_view fileTitle)
{
    if (fileTitle.empty())
        return {};
    return std::string(fileTitle.substr(0, fileTitle.find('.'))) + ".qv";
}

Outcome<std::string> qvExportText(const QvDocument& document)
{
    const auto& edits = document.edits();
    auto edit = edits.lower_bound({1, 0});
    std::string text;
    // Whole metres of a few digits are the common case.
    text.reserve(static_cast<std::size_t>(document.recordCount()) * valuesPerRecord * 8);
    for (int row = 1; row < document.rowCount(); ++row) {
        for (int column = firstValueColumn; column < gridColumnCount; ++column) {
            const GridCell cell{row, column};
            while (edit != edits.end() && edit->first < cell)
                ++edit;
            if (edit != edits.end() && edit->first == cell) {
                const auto form = exportForm(edit->second);
                if (!form)
                    return notANumber(row, gridColumnHeaders[static_cast<std::size_t>(column)],
                                      edit->second);
                text += *form;
            } else {
                appendWhole(text, metresShown(document.value(cell)));
            }
            text += ' ';
        }
        text += "\r\n";
    }
    return text;
}

Outcome<Done> writeQvExport(const std::filesystem::path& target, std::string_view text)
{
    if (const auto error = replaceFile(target, std::as_bytes(std::span(text))))
        return cannotWrite(target, error);
    return Done{};
}

} // namespace tarvel
