#pragma once

// Asks the user for a file to open or to save: the platform's dialogs in the programs, a script
// in the tests.

#include "file_filter.h"

#include <QList>
#include <QString>
#include <optional>

class QWidget;

namespace tarvel {

class FileChooser
{
public:
    virtual ~FileChooser() = default;

    // The chosen file's full name, or nothing when the user cancels. `folder` may be empty.
    virtual std::optional<QString>
    chooseFileToOpen(QWidget* parent, const QList<FileFilter>& filters, const QString& folder) = 0;
    virtual std::optional<QString> chooseFileToSave(QWidget* parent,
                                                    const QList<FileFilter>& filters,
                                                    const QString& folder,
                                                    const QString& proposedName) = 0;
};

} // namespace tarvel
