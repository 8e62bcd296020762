#pragma once

// The window of tarvel_block: the shared window, the entry panel with its entry box Text1, the
// multi-select switch Command4, the export button Command5 and the Copy/Paste popup Frame2.
// Copy and Paste exchange block text with the system clipboard; Ctrl+C and Ctrl+V on the grid do
// the same.

#include "window/main_window.h"

class QFrame;

namespace tarvel {

class TextBox;

class BlockWindow final : public MainWindow
{
    Q_OBJECT

public:
    BlockWindow(FileChooser& chooser, MessagePresenter& messages, QWidget* parent = nullptr);

private:
    void buildEntryPanel();
    void buildPopup();

    void startEntry();
    void enterEntry();
    void toggleMultiSelect();
    void gridPressed(Qt::MouseButton button, QPoint pointerTwips);
    void copyBlock();
    void pasteBlock();
    void closePopup();

    QFrame* m_entryPanel = nullptr;
    TextBox* m_entryBox = nullptr;
    QPushButton* m_multiSelectSwitch = nullptr;
    QFrame* m_popup = nullptr;
    QPushButton* m_copyButton = nullptr;
    QPushButton* m_pasteButton = nullptr;
};

} // namespace tarvel
