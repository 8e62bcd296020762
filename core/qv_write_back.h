#pragma once

// Writes the grid's values back into the QV block of a track model file, in place. Every check
// comes before the first byte is written: the target is a model file, it is the file the last
// load read, its block still stands where that load found it, and every value cell converts to
// a 32-bit value by the store rule. Then the whole run of values goes out in one write, which
// is flushed to disk. No byte outside the value positions changes.

#include "grid_cells.h"
#include "outcome.h"
#include "qv_block.h"

#include <filesystem>

namespace tarvel {

// What the last successful load read: the file and the place of its QV block.
struct LoadedQvBlock
{
    std::filesystem::path file;
    QvBlockPlace place;
};

Outcome<Done> writeBackQvValues(const std::filesystem::path& target, const LoadedQvBlock& loaded,
                                const GridCellText& cellText);

} // namespace tarvel
