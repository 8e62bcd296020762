#pragma once

// The window of tarvel_cell: the shared window, a hint panel, the export button Command4 and
// the cell editor Text1 that opens over the clicked cell. Ctrl+C and Ctrl+V on the grid copy the
// selected cell and paste block text at the current cell.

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

protected:
    void qvValuesLoaded() override;

private:
    void copySelection();

    QFrame* m_hintPanel;
    QLabel* m_clickHint;
    QLabel* m_numberHint;
    QLabel* m_enterHint;
    CellEditor* m_cellEditor;
};

} // namespace tarvel
