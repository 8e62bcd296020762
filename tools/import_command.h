#pragma once

// tarvel-qv import: writes the values of a QV export file into the QV block of a model file,
// by the programs' own rules. The model file's document is given each field as the text of its
// value cell: a field that shows what the value shows keeps the value byte for byte, any other
// is stored by the store rule. Every line and field is checked before anything is written;
// then the write-back writes the whole run of values once and syncs it.

#include "refusal.h"
#include "tool_arguments.h"

#include <optional>
#include <ostream>

namespace tarvel {

// Nothing when the values were written, or for a dry run listed on `out`.
std::optional<Refusal> runImport(const ImportRequest& request, std::ostream& out);

} // namespace tarvel
