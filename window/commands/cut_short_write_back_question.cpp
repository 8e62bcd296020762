/*
 * Stands between choosing a model file and reading it: looks for a write-back that did not finish,
 * then lets the user restore the old values, accept the file or give up. A true result lets the
 * load go on. A false one means the user backed out or has been shown the failure, so the caller
 * has nothing left to report.
 */
#include "cut_short_write_back_question.h"

#include "core/cut_short_write_back.h"
#include "window/dialogs/message_presenter.h"
#include "window/dialogs/show_failure.h"

namespace tarvel {
namespace {

Question cutShortQuestion(const std::filesystem::path& modelFile)
{
    return {QStringLiteral("Write-Back Cut Short"),
            QStringLiteral("A write-back into \"%1\" was cut short before it was done, so its QV "
                           "block may hold some new values and some old ones.\n\n"
                           "Put back the values it held before that write-back, or keep the "
                           "file as it is?")
                .arg(QString::fromStdString(modelFile.string())),
            {Answer::putBack, Answer::keep, Answer::cancel},
            Answer::putBack};
}

} // namespace

bool settleCutShortWriteBack(QWidget* window, MessagePresenter& messages,
                             const std::filesystem::path& modelFile)
{
    // A file that cannot be looked at is refused by the load itself, with its reason.
    const auto found = findCutShortWriteBack(modelFile);
    // The outcome wraps the answer, so two tests are needed: the first for a look that failed, the
    // second for a file with no such write-back.
    if (!found || !found.value())
        return true;
    switch (messages.ask(window, cutShortQuestion(modelFile))) {
    case Answer::putBack:
        if (const auto recovered = recoverCutShortWriteBack(modelFile); !recovered) {
            showFailure(messages, window, recovered.failure());
            return false;
        }
        return true;
    case Answer::keep:
        if (const auto kept = keepAfterCutShortWriteBack(modelFile); !kept) {
            showFailure(messages, window, kept.failure());
            return false;
        }
        return true;
    // Cancel lands here: neither recovery nor keeping is tried, and the false stops the load.
    default:
        return false;
    }
}

} // namespace tarvel
