/*
 * Keeps the current file's name across dialogs: opening and saving both pass the parsed filter and
 * the current folder to the chooser, and take stores a confirmed answer as the new name.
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

QString FileDialog::fileTitle() const
{
    return QFileInfo(m_fileName).fileName();
}

std::filesystem::path FileDialog::filePath() const
{
    return QFile::encodeName(m_fileName).toStdString();
}

QString FileDialog::folder() const
{
    // Without a current file the folder is empty, which leaves the starting folder to the chooser.
    return m_fileName.isEmpty() ? QString() : QFileInfo(m_fileName).absolutePath();
}

bool FileDialog::take(const std::optional<QString>& chosen)
{
    if (!chosen)
        return false;
    m_fileName = *chosen;
    return true;
}

} // namespace tarvel
