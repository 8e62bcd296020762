/*
 * Asks the chooser for files and keeps the current one, as text for display and as a path for file
 * access. showOpen() and showSave() replace it through take() once the user confirms, and a cancel
 * leaves it alone. The chooseOther functions just return the choice.
 */
#include "file_dialog.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace tarvel {

FileDialog::FileDialog(FileChooser& chooser, QWidget* parent)
    : QObject(parent), m_chooser(chooser), m_window(parent)
{}

bool FileDialog::showOpen()
{
    return take(m_chooser.chooseFileToOpen(m_window, parseFileFilter(m_filter), folder()));
}

bool FileDialog::showSave(const QString& proposedName)
{
    return take(
        m_chooser.chooseFileToSave(m_window, parseFileFilter(m_filter), folder(), proposedName));
}

std::optional<QString> FileDialog::chooseOtherFileToOpen(const QString& filter) const
{
    return m_chooser.chooseFileToOpen(m_window, parseFileFilter(filter), folder());
}

std::optional<QString> FileDialog::chooseOtherFileToSave(const QString& filter,
                                                         const QString& proposedName) const
{
    return m_chooser.chooseFileToSave(m_window, parseFileFilter(filter), folder(), proposedName);
}

QString FileDialog::fileTitle() const
{
    return QFileInfo(m_fileName).fileName();
}

void FileDialog::setFileName(const QString& fileName)
{
    m_fileName = fileName;
    m_path = QFile::encodeName(fileName).toStdString();
}

// The path is kept as given and not rebuilt from the text, since bytes that do not decode would be
// lost on the way back.
void FileDialog::setFilePath(const std::filesystem::path& path)
{
    m_path = path;
    m_fileName = QFile::decodeName(QByteArray::fromStdString(path.native()));
}

// An empty name is answered first because QFileInfo defines no absolute path for it.
QString FileDialog::folder() const
{
    return m_fileName.isEmpty() ? QString() : QFileInfo(m_fileName).absolutePath();
}

bool FileDialog::take(const std::optional<QString>& chosen)
{
    if (!chosen)
        return false;
    setFileName(*chosen);
    return true;
}

} // namespace tarvel
