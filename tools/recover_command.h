#pragma once

// tarvel-qv recover: after a write-back into the model file was cut short, puts back the values
// the file held before it, from the journal it left beside the file, and removes the journal.

#include "refusal.h"
#include "tool_arguments.h"

#include <optional>
#include <ostream>

namespace tarvel {

// Nothing when the file is whole again, or was; what was done is said on `out`.
std::optional<Refusal> runRecover(const RecoverRequest& request, std::ostream& out);

} // namespace tarvel
