#pragma once

// As much of a cell text as a cell of a given width can show: the style lays out every
// character it is given before it elides, so a long text is cut to what could fit first, and
// drawing it costs what drawing a short one does.

#include <QString>

class QFontMetrics;

namespace tarvel {

// The text itself when it could fit in `width` pixels, else its first characters that could,
// followed by an ellipsis.
QString cellTextToFit(const QString& text, int width, const QFontMetrics& metrics);

} // namespace tarvel
