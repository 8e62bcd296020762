#pragma once

// CommonDialog1: the dialog all track file commands share. Its file name (with its folder) and
// title (the name alone) are the current file; a confirmed dialog replaces them, a cancelled one
// leaves them as they were. The dialogs open in the current file's folder.

#include "file_chooser.h"

#include <QObject>
#include <QString>
#include <filesystem>

class QWidget;

namespace tarvel {

class FileDialog final : public QObject
{
    Q_OBJECT

public:
    FileDialog(FileChooser& chooser, QWidget* parent);

    // Description and pattern pairs each ended by "|": "TRK|*.trk|".
    void setFilter(const QString& filter) { m_filter = filter; }

    // Each returns whether the user confirmed a file.
    bool showOpen();
    bool showSave(const QString& proposedName);
    // A file to save that is no track file, such as a picture of the plot: it does not become
    // the current file, which writing back opens. Nothing when the user cancels.
    std::optional<QString> chooseOtherFileToSave(const QString& filter,
                                                 const QString& proposedName) const;
    // The same of a file to read that is no file to write back into, such as a reference.
    std::optional<QString> chooseOtherFileToOpen(const QString& filter) const;

    const QString& fileName() const { return m_fileName; }
    // A file chosen without the dialog, which becomes the current file all the same.
    void setFileName(const QString& fileName);
    // The same by the bytes of its name, whatever they are; the name shows them as it can.
    void setFilePath(const std::filesystem::path& path);
    QString fileTitle() const;
    const std::filesystem::path& filePath() const { return m_path; }

private:
    QString folder() const;
    bool take(const std::optional<QString>& chosen);

    FileChooser& m_chooser;
    QWidget* m_window;
    QString m_filter;
    QString m_fileName;
    std::filesystem::path m_path;
};

} // namespace tarvel
