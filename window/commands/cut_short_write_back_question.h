#pragma once

// Before a load: a write-back into the model file that was cut short (the program stopped, the
// power lost) may have left its QV block part new, part old. The user is told so and chooses to
// put the old values back, to keep the file as it is, or not to read it.

#include <filesystem>

class QWidget;

namespace tarvel {

class MessagePresenter;

// Whether the load may go on: there was no such write-back, or the user chose what became of it
// and that was done. Anything the question or its answer could not do is shown.
bool settleCutShortWriteBack(QWidget* window, MessagePresenter& messages,
                             const std::filesystem::path& modelFile);

} // namespace tarvel
