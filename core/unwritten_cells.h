#pragma once

// How many value cells a write-back would change in the file: the cells the document calls
// unwritten, counted at once.

#include <cstddef>

namespace tarvel {

class QvDocument;

std::size_t unwrittenCellCount(const QvDocument& document);

} // namespace tarvel
