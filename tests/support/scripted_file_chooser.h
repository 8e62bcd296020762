#pragma once

// A file chooser that answers from a script the test wrote beforehand and keeps what each
// dialog was asked to show.

#include "window/dialogs/file_chooser.h"

#include <QStringList>
#include <deque>
#include <filesystem>

namespace tarvel::test {

class ScriptedFileChooser final : public FileChooser
{
public:
    struct Request
    {
        bool save = false;
        QList<FileFilter> filters;
        QString folder;
        QString proposedName;
    };

    // The next dialog confirms `path`, or is cancelled.
    void choose(const QString& path) { m_answers.push_back({true, path}); }
    void choose(const std::filesystem::path& path)
    {
        choose(QString::fromStdString(path.string()));
    }
    void cancel() { m_answers.push_back({false, {}}); }

    const QList<Request>& requests() const { return m_requests; }
    bool scriptDone() const { return m_answers.empty(); }

    std::optional<QString> chooseFileToOpen(QWidget* parent, const QList<FileFilter>& filters,
                                            const QString& folder) override;
    std::optional<QString> chooseFileToSave(QWidget* parent, const QList<FileFilter>& filters,
                                            const QString& folder,
                                            const QString& proposedName) override;

private:
    std::optional<QString> next();

    struct Answer
    {
        bool confirmed;
        QString path;
    };
    std::deque<Answer> m_answers;
    QList<Request> m_requests;
};

} // namespace tarvel::test
