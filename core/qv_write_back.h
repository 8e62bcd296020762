#pragma once

// Writes the QV document's values back into the QV block of a track model file, in place. Every
// check comes before the first byte is written: the target is a model file, it is the very file
// the document was read from (not another one under its name), its block still stands where the
// load found it, its values are still those the document read or last wrote, and every edited
// value cell converts to a 32-bit value by the store rule. The blocks under the values are
// allocated first, so that a full disk refuses the write before it starts. Then the whole run of
// values goes out in one write, which is flushed to disk; should that fail part way, the values
// the file held are put back. No byte outside the value positions changes, and a value whose
// cell was not edited goes back byte for byte as it was read.

#include "file_identity.h"
#include "outcome.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tarvel {

class QvDocument;

// The values written, in file order.
Outcome<std::vector<std::int32_t>> writeBackQvValues(const std::filesystem::path& target,
                                                     const FileIdentity& loadedFile,
                                                     const QvDocument& document);

} // namespace tarvel
