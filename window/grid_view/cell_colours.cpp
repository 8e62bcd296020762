/*
 * Picks each cell colour from a light and a dark variant, asking the application's palette at each
 * call, so that a changed palette counts from the next paint on.
 */
#include "cell_colours.h"

#include <QGuiApplication>
#include <QPalette>

namespace tarvel {

bool darkCells()
{
    // Lightness runs from 0 to 255, so 128 is its middle.
    return QGuiApplication::palette().color(QPalette::Base).lightness() < 128;
}

QColor standOutColour()
{
    return darkCells() ? QColor(255, 128, 128) : QColor(192, 0, 0);
}

QColor unwrittenMarkColour()
{
    return darkCells() ? QColor(110, 170, 255) : QColor(0, 84, 166);
}

QColor unwrittenBackground()
{
    return darkCells() ? QColor(20, 45, 80) : QColor(222, 236, 255);
}

QColor referenceMarkColour()
{
    return darkCells() ? QColor(255, 170, 60) : QColor(160, 82, 0);
}

} // namespace tarvel
