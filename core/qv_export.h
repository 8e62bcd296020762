#pragma once

// The QV export file (".qv"): one line per record, each holding the export forms of the cells
// Forward1, Back1, Forward2 and Back2 (the value columns), every one followed by a blank, the
// line ended by CR LF. Nothing else: no header, no count.

#include "outcome.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvel {

class QvDocument;

// The proposed export name: the title up to its first "." and ".qv"; no name for no title.
std::string defaultExportName(std::string_view fileTitle);

// The whole file for what the document's cells show, or the refusal of the first cell that is
// not a number. An unedited cell shows its whole metres and is written as they are, unparsed.
Outcome<std::string> qvExportText(const QvDocument& document);

// Replaces `target` with `text`, whole or not at all.
Outcome<Done> writeQvExport(const std::filesystem::path& target, std::string_view text);

} // namespace tarvel
