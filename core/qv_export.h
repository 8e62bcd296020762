#pragma once

// The QV export file (".qv"): one line per grid row from row 1 on, each holding the export
// forms of Forward1, Back1, Forward2 and Back2 (grid columns 2 to 5), every one followed by a
// blank, the line ended by CR LF. Nothing else: no header, no count.

#include "grid_cells.h"
#include "outcome.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvel {

// The proposed export name: the title up to its first "." and ".qv"; no name for no title.
std::string defaultExportName(std::string_view fileTitle);

// The whole file for the grid's data rows 1 to `rows`, or the refusal of the first cell that
// is not a number.
Outcome<std::string> qvExportText(int rows, const GridCellText& cellText);

// Replaces `target` with `text`, whole or not at all.
Outcome<Done> writeQvExport(const std::filesystem::path& target, std::string_view text);

} // namespace tarvel
