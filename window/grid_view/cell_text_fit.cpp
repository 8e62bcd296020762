#include "cell_text_fit.h"

#include <QFontMetrics>
#include <algorithm>

namespace tarvel {

QString cellTextToFit(const QString& text, int width, const QFontMetrics& metrics)
{
    // No printing character is narrower than the narrowest of these, nor than a pixel.
    int narrowest = metrics.horizontalAdvance(QLatin1Char('.'));
    for (const auto character : {QLatin1Char('i'), QLatin1Char('l'), QLatin1Char('|'),
                                 QLatin1Char(' '), QLatin1Char('\'')})
        narrowest = std::min(narrowest, metrics.horizontalAdvance(character));
    qsizetype fitting = std::max(width, 0) / std::max(narrowest, 1) + 1;
    if (text.size() <= fitting)
        return text;
    // A character of two UTF-16 units stays whole.
    if (text[fitting - 1].isHighSurrogate())
        --fitting;
    return text.left(fitting) + QChar(0x2026);
}

} // namespace tarvel
