#pragma once

// The status bar below the client area: the current cell and its exact value, what the last
// command did and when, how many value cells a write-back would still change, whether the grid
// shows exact values, and how the cells compare with the reference shown.

#include "edit/grid_cell.h"

#include <QStatusBar>
#include <cstddef>

class QLabel;

namespace tarvel {

class QvDocument;

class StatusBar final : public QStatusBar
{
    Q_OBJECT

public:
    explicit StatusBar(QWidget* parent);

    // "Record 12, Forward1: 12.70 m (250 000 file units)"; nothing for the header row.
    void showCell(const QvDocument& document, GridCell cell);
    // What a command did, with the time it did it.
    void tell(const QString& done);
    // Hidden when there is none.
    void showUnwritten(std::size_t cells);
    // "Exact values" while the grid shows them; hidden otherwise.
    void showExactValues(bool exact);
    // What the reference shown is and how many values differ from it; hidden while none is.
    void showReference(const QString& report);

private:
    QLabel* m_cell;
    QLabel* m_report;
    QLabel* m_unwritten;
    QLabel* m_exactValues;
    QLabel* m_reference;
};

// "24 QV records", "1 QV record".
QString recordsText(int records);
// "8 cells", "1 cell".
QString cellsText(std::size_t cells);

} // namespace tarvel
