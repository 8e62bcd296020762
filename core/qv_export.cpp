#include "qv_export.h"

#include "display_rule.h"
#include "export_form.h"
#include "failures.h"
#include "qv_document.h"
#include "qv_record.h"
#include "replace_file.h"

#include <charconv>
#include <unistd.h>

namespace tarvel {
namespace {

// Whole metres of a 32-bit value lie from -109093 to 109092: at most 7 characters. A line of
// four, each followed by a blank, ends with CR LF.
constexpr std::size_t longestWhole = 7;
constexpr std::size_t longestWholeLine = valuesPerRecord * (longestWhole + 1) + 2;

char* wholeField(char* at, std::int32_t metres)
{
    at = std::to_chars(at, at + longestWhole, metres).ptr;
    *at = ' ';
    return at + 1;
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
    const bool anyEdit = document.editCount() > 0;
    std::string text;
    // Whole metres of a few digits are the common case.
    text.reserve(static_cast<std::size_t>(document.recordCount()) * valuesPerRecord * 8);
    for (int record = 0; record < document.recordCount(); ++record) {
        const auto edited = [&] {
            for (int column = 0; column < valueColumnCount; ++column)
                if (document.edit({record, column}))
                    return true;
            return false;
        };
        // A line without edits, the common case, is made in place and appended once.
        if (!anyEdit || !edited()) {
            char line[longestWholeLine];
            char* end = line;
            for (int column = 0; column < valueColumnCount; ++column)
                end = wholeField(end, metresShown(document.value({record, column})));
            *end++ = '\r';
            *end++ = '\n';
            text.append(line, end);
            continue;
        }
        for (int column = 0; column < valueColumnCount; ++column) {
            const ValueCell cell{record, column};
            if (const auto edit = document.edit(cell)) {
                const auto form = exportForm(*edit);
                if (!form)
                    return notANumber(cell, *edit);
                text += *form;
                text += ' ';
            } else {
                char field[longestWhole + 1];
                text.append(field, wholeField(field, metresShown(document.value(cell))));
            }
        }
        text += "\r\n";
    }
    return text;
}

Outcome<Done> writeQvExport(const std::filesystem::path& target, std::string_view text)
{
    if (const auto error = replaceFile(target, std::as_bytes(std::span(text)))) {
        // The export is a new file beside the target: a folder that takes none refuses it,
        // however writable the target.
        const auto folder = target.has_parent_path() ? target.parent_path() : ".";
        if ((error == std::errc::permission_denied || error == std::errc::read_only_file_system ||
             error == std::errc::operation_not_permitted) &&
            ::access(folder.c_str(), W_OK | X_OK) != 0)
            return cannotWriteInFolder(target, folder, error);
        return cannotWrite(target, error);
    }
    return Done{};
}

} // namespace tarvel
