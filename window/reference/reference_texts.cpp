/*
 * Words what ReferenceDifferences has already counted for the status bar, and works out a single
 * cell's difference for its tooltip.
 */
#include "reference_texts.h"

#include "core/value_reading.h"
#include "plot_data/reference_differences.h"
#include "plot_data/value_stood_for.h"

namespace tarvel {
namespace {

// Only exactly 1 takes the singular: 1 gives "1 value", 0 gives "0 values".
QString counted(std::size_t count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

} // namespace

QString referenceReport(const QString& name, const ReferenceDifferences& reference, int gridRecords)
{
    const std::size_t values = reference.differingValues();
    // The four texts are filled in by one arg() call, so a "%2" within the file's name stays as it
    // is. The verb follows the count of values, not of records.
    QString report =
        values == 0 ? QStringLiteral("Reference %1: no value differs").arg(name)
                    : QStringLiteral("Reference %1: %2 in %3 %4")
                          .arg(name, counted(values, "value", "values"),
                               counted(reference.differingRecords(), "record", "records"),
                               values == 1 ? QStringLiteral("differs") : QStringLiteral("differ"));
    // A grid of 100 records against a reference of 96 gives 4 beyond the reference; the other way
    // round gives -4, negated before the cast to an unsigned count.
    const int beyond = gridRecords - reference.recordCount();
    if (beyond > 0)
        report += QStringLiteral("; %1 beyond it")
                      .arg(counted(static_cast<std::size_t>(beyond), "record lies", "records lie"));
    else if (beyond < 0)
        report += QStringLiteral("; %1 beyond the grid")
                      .arg(counted(static_cast<std::size_t>(-beyond), "of its records lies",
                                   "of its records lie"));
    return report;
}

QString referenceTip(const QvDocument& document, const ReferenceDifferences& reference,
                     ValueCell cell)
{
    const std::int32_t theirs = reference.value(cell).value_or(0);
    // Widened before subtracting: 2 000 000 000 less -2 000 000 000 is 4 000 000 000, which 32
    // bits cannot hold.
    const std::int64_t difference =
        std::int64_t{valueStoodForOrBehind(document, cell)} - std::int64_t{theirs};
    return QStringLiteral("Reference: %1, difference %2%3")
        .arg(QString::fromStdString(exactValueText(theirs)),
             difference > 0 ? QStringLiteral("+") : QString(),
             QString::fromStdString(exactValueText(difference)));
}

} // namespace tarvel
