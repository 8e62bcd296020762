#pragma once

// The window of tarvel_cell: the shared window, a hint panel, the export button Command4 and
// the cell editor Text1 that opens over the clicked cell, or over the current cell at F2, Enter
// or a typed character. Copy takes the selected cell, or the current one. The grid's context
// menu holds the commands that act on cells.

#include "window/main_window.h"

class QFrame;
class QLabel;

namespace tarvel {

class CellEditor;

class CellWindow final : public MainWindow
{
    Q_OBJECT

public:
    CellWindow(FileChooser& chooser, MessagePresenter& messages, QWidget* parent = nullptr);

private:
    void showHints();
    void showCellMenu(QPoint at);

    QFrame* m_hintPanel;
    QLabel* m_clickHint;
    QLabel* m_numberHint;
    QLabel* m_enterHint;
    CellEditor* m_cellEditor;
};

} // namespace tarvel
