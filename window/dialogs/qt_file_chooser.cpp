/*
 * Builds a new QFileDialog for each choice, so nothing carries over from one to the next. The open
 * and save methods set the modes, prepare adds the filters and the folder, and run shows the
 * dialog and turns its result into a path or nothing.
 */
#include "qt_file_chooser.h"

#include <QFileDialog>

namespace tarvel {
namespace {

void prepare(QFileDialog& dialog, const QList<FileFilter>& filters, const QString& folder)
{
    QStringList nameFilters;
    for (const auto& filter : filters)
        nameFilters.append(qtNameFilter(filter));
    // The any-case patterns are for matching; the user reads the descriptions alone.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(nameFilters);
    // An empty folder leaves the dialog in the directory it picks itself.
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
}

std::optional<QString> run(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> QtFileChooser::chooseFileToOpen(QWidget* parent,
                                                       const QList<FileFilter>& filters,
                                                       const QString& folder)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile allows a single file that exists, so the first selected one in run is the whole
    // choice.
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepare(dialog, filters, folder);
    return run(dialog);
}

std::optional<QString> QtFileChooser::chooseFileToSave(QWidget* parent,
                                                       const QList<FileFilter>& filters,
                                                       const QString& folder,
                                                       const QString& proposedName)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile also accepts a name that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    prepare(dialog, filters, folder);
    // Comes after prepare, so that a bare name is proposed in the folder set there.
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    return run(dialog);
}

} // namespace tarvel
