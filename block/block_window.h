#pragma once

// The window of tarvel_block: the shared window, the entry panel with its entry box Text1, the
// multi-select switch Command4, the export button Command5 and the Copy/Paste popup Frame2.
// Copy and Paste exchange block text with the system clipboard, from the popup, the Edit menu
// or their keys; the Menu key and Shift+F10 open the popup at the current cell. F2, Enter or a
// typed character on a value cell start an entry, as a double-click does.

#include "window/main_window.h"

class QFrame;

namespace tarvel {

class BlockPopup;
class TextBox;

namespace command {
inline constexpr char copyPastePopup[] = "copyPastePopup";
} // namespace command

class BlockWindow final : public MainWindow
{
    Q_OBJECT

public:
    BlockWindow(FileChooser& chooser, MessagePresenter& messages, QWidget* parent = nullptr);

private:
    void buildEntryPanel();

    // With `typed` as the entry's first character, or an empty entry box.
    void startEntry(const QString& typed);
    void enterEntry();
    void toggleMultiSelect();
    void gridPressed(Qt::MouseButton button, QPoint pointerTwips);
    // Where a right press at `pointerTwips` on the grid puts it.
    void showPopupAt(QPoint pointerTwips);
    void openPopupAtCurrentCell();

    QFrame* m_entryPanel = nullptr;
    TextBox* m_entryBox = nullptr;
    QPushButton* m_multiSelectSwitch = nullptr;
    BlockPopup* m_popup = nullptr;
};

} // namespace tarvel
