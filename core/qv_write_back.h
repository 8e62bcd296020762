#pragma once

// Writes the QV document's values back into the QV block of a track model file, in place. The
// model file is locked against every other writer and reader from the first check to the last
// sync. Every check comes before the first byte is written: the target is a model file, it is
// the very file the document was read from (not another one under its name), no write-back into
// it was cut short, its block still stands where the load found it, its values are still those
// the document read or last wrote, and every edited value cell converts to a 32-bit value by the
// store rule. The blocks under the values are allocated first, so that a full disk refuses the
// write before it starts. Then the journal of the values that change is written and synced
// where every name of the file finds it (journal_places.h), the whole run of values goes out in one
// write, which is flushed to disk, and the journal is removed: a kill at any moment leaves the file
// old or new once the journal is used. Should the write fail part way, the values the file held are
// put back. No byte outside the value positions changes, and a value whose cell was not edited goes
// back byte for byte as it was read.

#include "file_identity.h"
#include "outcome.h"
#include "qv_block.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace tarvel {

class QvDocument;

// The values written, in file order.
Outcome<std::vector<std::int32_t>> writeBackQvValues(const std::filesystem::path& target,
                                                     const FileIdentity& loadedFile,
                                                     const QvDocument& document);

// The same for values held apart from any document: `after` written over `before`, which the
// file is to hold at `place`, both in file order.
Outcome<Done> writeBackValues(const std::filesystem::path& target, const FileIdentity& loadedFile,
                              const QvBlockPlace& place, std::span<const std::int32_t> before,
                              std::span<const std::int32_t> after);

} // namespace tarvel
