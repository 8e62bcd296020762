/*
 * Builds two questions as plain data: title, text, the answers offered and the default one.
 * Nothing is shown or decided here; the caller hands the question to the message presenter and
 * acts on the answer.
 */
#include "questions.h"

#include "core/value_reading.h"

namespace tarvel {

Question unwrittenEditsQuestion(const QString& fileName, const QString& before)
{
    // One arg() call fills both places of %1 and leaves a percent sign in the file name alone.
    return {QStringLiteral("Unwritten Edits"),
            QStringLiteral("The QV values read from %1 have edits that are not written.\n\n"
                           "Write them into %1 before %2?")
                .arg(fileName, before),
            {Answer::write, Answer::discard, Answer::cancel},
            Answer::write};
}

Question notPlainNumbersQuestion(const NotPlainNumbers& found)
{
    QString text = QStringLiteral("Some edited cells do not hold a plain number. Each is written "
                                  "as the number it begins with:\n");
    for (const auto& line : found.listed)
        text += QLatin1Char('\n') + QString::fromStdString(line);
    // The count must not be smaller than the list: 8 found with 5 listed ends in "and 3 more
    // cells."
    if (const auto more = found.count - found.listed.size(); more > 0)
        text += more == 1 ? QStringLiteral("\nand 1 more cell.")
                          : QStringLiteral("\nand %1 more cells.").arg(more);
    text += QStringLiteral("\n\nWrite the QV values all the same?");
    // A wrong value written is worse than a question asked twice: Enter does not write.
    return {QStringLiteral("Write QV Values to 3DO"),
            text,
            {Answer::write, Answer::cancel},
            Answer::cancel};
}

} // namespace tarvel
