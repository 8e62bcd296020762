/*
 * Splits a "|"-separated filter string into description and pattern pairs, and turns each pair
 * into a Qt name filter that matches either letter case.
 */
#include "file_filter.h"

namespace tarvel {

QList<FileFilter> parseFileFilter(const QString& filter)
{
    const auto parts = filter.split(QLatin1Char('|'));
    QList<FileFilter> filters;
    // "TRK|*.trk|" splits into "TRK", "*.trk" and an empty last part; the bound i + 1 drops that
    // part, as it would a description without a pattern.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append({parts[i], parts[i + 1]});
    return filters;
}

QString anyCasePattern(const QString& pattern)
{
    QString result;
    for (const QChar c : pattern) {
        if (c.isLetter() && c.toLower() != c.toUpper())
            result += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            result += c;
    }
    return result;
}

QString qtNameFilter(const FileFilter& filter)
{
    QStringList patterns;
    for (const auto& pattern : filter.pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        patterns.append(anyCasePattern(pattern.trimmed()));
    return filter.description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
           QLatin1Char(')');
}

} // namespace tarvel
