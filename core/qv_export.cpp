#include "qv_export.h"

#include "export_form.h"
#include "failures.h"
#include "qv_record.h"
#include "replace_file.h"

namespace tarvel {
namespace {

constexpr int firstValueColumn = 2;

} // namespace

std::string defaultExportName(std::string_view fileTitle)
{
    if (fileTitle.empty())
        return {};
    return std::string(fileTitle.substr(0, fileTitle.find('.'))) + ".qv";
}

Outcome<std::string> qvExportText(int rows, const GridCellText& cellText)
{
    std::string text;
    // Whole metres of a few digits are the common case.
    text.reserve(static_cast<std::size_t>(rows) * 4 * 8);
    for (int row = 1; row <= rows; ++row) {
        for (int column = firstValueColumn; column < gridColumnCount; ++column) {
            const auto cell = cellText(row, column);
            const auto form = exportForm(cell);
            if (!form)
                return notANumber(row, gridColumnHeaders[static_cast<std::size_t>(column)], cell);
            text += *form;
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
