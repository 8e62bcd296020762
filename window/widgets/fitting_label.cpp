#include "fitting_label.h"

#include <QPainter>
#include <algorithm>

namespace tarvel {
namespace {

// Narrower than this, a caption is no longer comfortable to read; it is cut instead.
constexpr int narrowestStretch = 70;

} // namespace

QFont FittingLabel::fittedFont() const
{
    QFont face = font();
    const int needed = QFontMetrics(face).horizontalAdvance(text());
    const int available = contentsRect().width();
    if (needed <= available || needed == 0)
        return face;
    int stretch = std::max(narrowestStretch, available * 100 / needed);
    // Glyph widths do not scale exactly with the stretch; step down until the caption fits.
    for (; stretch > narrowestStretch; --stretch) {
        face.setStretch(stretch);
        if (QFontMetrics(face).horizontalAdvance(text()) <= available)
            break;
    }
    face.setStretch(stretch);
    return face;
}

void FittingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(fittedFont());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextSingleLine, text());
}

} // namespace tarvel
