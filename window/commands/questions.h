#pragma once

// The questions the window asks before it closes or loads over edits that are not written, and
// before a write-back that reads texts by the store rule as numbers they may not seem to be.

#include "window/dialogs/message_presenter.h"

namespace tarvel {

struct NotPlainNumbers;

// Write, Discard or Cancel, naming the model file the values were read from and what would drop
// the edits: "closing", "reading QV values".
Question unwrittenEditsQuestion(const QString& fileName, const QString& before);

// Write or Cancel, listing the cells that are no plain numbers and how many more there are.
Question notPlainNumbersQuestion(const NotPlainNumbers& found);

} // namespace tarvel
