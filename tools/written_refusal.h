#pragma once

// A refusal as standard error shows it: "tarvel-qv: FILE: REASON". Names that are not UTF-8, in
// the file or in the reason, show replacement characters.

#include "values_files/refusal.h"

#include <ostream>

namespace tarvel {

void writeRefusal(const Refusal& refusal, std::ostream& err);

} // namespace tarvel
