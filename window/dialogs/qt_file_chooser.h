/*
 * Implements the chooser interface with Qt's dialog; the class holds no state of its own, so each
 * call depends on its arguments alone and returns nothing when the user cancels.
 */
#pragma once

// The file chooser of the programs: QFileDialog.

#include "file_chooser.h"

namespace tarvel {

class QtFileChooser final : public FileChooser
{
public:
    std::optional<QString> chooseFileToOpen(QWidget* parent, const QList<FileFilter>& filters,
                                            const QString& folder) override;
    std::optional<QString> chooseFileToSave(QWidget* parent, const QList<FileFilter>& filters,
                                            const QString& folder,
                                            const QString& proposedName) override;
};

} // namespace tarvel
