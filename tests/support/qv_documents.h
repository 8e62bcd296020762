#pragma once

// QV documents as the tests describe them: values in file units, and edits of value cells.

#include "core/qv_document.h"

#include <array>
#include <map>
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

// Every edit the document holds, by cell, with its text.
std::map<ValueCell, std::string> editsOf(const QvDocument& document);
// How many cells of a held rectangle hold an edit.
std::size_t editCount(const HeldEdits& edits);

} // namespace tarvel::test
