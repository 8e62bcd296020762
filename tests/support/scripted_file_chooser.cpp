/*
 * Stands in for the file dialogs: both kinds note what they were asked to show, then take the
 * oldest scripted answer. Open and save share one queue, so a test must script its answers in the
 * order the dialogs will appear.
 */
#include "scripted_file_chooser.h"

#include <gtest/gtest.h>

namespace tarvel::test {

std::optional<QString> ScriptedFileChooser::chooseFileToOpen(QWidget*,
                                                             const QList<FileFilter>& filters,
                                                             const QString& folder)
{
    m_requests.append({false, filters, folder, {}});
    return next();
}

std::optional<QString> ScriptedFileChooser::chooseFileToSave(QWidget*,
                                                             const QList<FileFilter>& filters,
                                                             const QString& folder,
                                                             const QString& proposedName)
{
    m_requests.append({true, filters, folder, proposedName});
    return next();
}

std::optional<QString> ScriptedFileChooser::next()
{
    // An unscripted dialog fails the test but still returns, as if cancelled, so the window's code
    // runs on and front() is not called on an empty queue.
    if (m_answers.empty()) {
        ADD_FAILURE() << "a file dialog was shown that the test did not expect";
        return std::nullopt;
    }
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    if (!answer.confirmed)
        return std::nullopt;
    return answer.path;
}

} // namespace tarvel::test
