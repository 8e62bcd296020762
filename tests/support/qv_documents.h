#pragma once

// QV documents as the tests describe them: values in file units, and edits of value cells.

#include "core/qv_document.h"

#include <array>
#include <string>
#include <vector>

namespace tarvel::test {

// A document loaded from a block of `values` (file order) that starts right after the header.
QvDocument documentOf(std::vector<std::int32_t> values, std::int32_t trackLength = 0);

// The texts of the value cells of records 0, 1, ... by value column: Forward1, Back1, Forward2,
// Back2.
using ValueRows = std::vector<std::array<std::string, 4>>;

// Gives each record's value cells the texts of its row, through the document's one way of
// editing.
void editValueCells(QvDocument& document, const ValueRows& rows);

} // namespace tarvel::test
