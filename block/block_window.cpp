/*
 * Builds the window where a new number is typed in a box beside the grid and blocks are copied and
 * pasted from a popup over it. The constructor creates the controls, then chains the tab order and
 * connects the signals, which need the controls to exist. A double-click or an editing key leads
 * through startEntry to the entry box, and Return there hands the text to editCurrentCell and the
 * focus back to the grid. Right presses and the popup keys both end in showPopupAt, which works in
 * twips until the popup is placed in pixels.
 */
#include "block_window.h"

#include "block_popup.h"
#include "popup_placement.h"
#include "window/commands/command_table.h"
#include "window/control_names.h"
#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"
#include "window/twips.h"
#include "window/widgets/text_box.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace tarvel {
namespace {

const MainWindow::Differences differences{
    .writeButton = {6720, 4080, 1635, 555},
    .doneLabel = {6750, 4680, 1635, 285},
    .exportButton = {6720, 5520, 1635, 555},
    .exportButtonName = control::blockExportButton,
    .exportEnabled = TrackFileCommands::ExportEnabled::always,
    .copyWithoutSelection = ClipboardCommands::WithoutSelection::nothing,
    .editingKeys =
        {
            {QStringLiteral("Arrow keys"), QStringLiteral("Move to another cell")},
            {QStringLiteral("F2, Enter"), QStringLiteral("Start a new number in the entry box")},
            {QStringLiteral("A character"),
             QStringLiteral("Start a new number in the entry box with it")},
            {QStringLiteral("Enter in the entry box"), QStringLiteral("Write the current cell")},
            {QStringLiteral("Up, Down in the popup"), QStringLiteral("Choose Copy or Paste")},
            {QStringLiteral("Enter in the popup"), QStringLiteral("Press the one chosen")},
            {QStringLiteral("Escape in the popup"), QStringLiteral("Close it")},
        },
};

// Spans the popup's two buttons: Copy runs from 0 to 255 and Paste from 240 to 240 + 255 = 495.
// The popup's geometry and its placement both use this size, so it must change together with the
// buttons.
constexpr TwipsSize popupSize{735, 495};

} // namespace

BlockWindow::BlockWindow(FileChooser& chooser, MessagePresenter& messages, QWidget* parent)
    : MainWindow(differences, chooser, messages, parent)
{
    buildEntryPanel();
    // Fits the gap left by `differences`: the label above ends at 4680 + 285 = 4965 and the export
    // button begins at 5520, while the switch takes 5040 to 5460.
    m_multiSelectSwitch =
        addButton(control::multiSelectSwitch, QStringLiteral("Multi Select Disabled"),
                  {6720, 5040, 1635, 420}, clientArea());
    m_multiSelectSwitch->setToolTip(
        QStringLiteral("Switches the grid between selecting one cell and a rectangle of cells."));
    m_popup = new BlockPopup(*grid(), clientArea());
    m_popup->setGeometry(pixelRect(4080, 1800, popupSize.width, popupSize.height));
    m_popup->raise();

    // Qt shows a child together with its parent unless the child was hidden explicitly, so without
    // this the popup would appear with the window.
    m_popup->hide();
    m_entryBox->clear();

    // Each call puts its second widget right after its first, so the chain is built from the front
    // and a new control must be linked in at its place.
    setTabOrder(grid(), readButton());
    setTabOrder(readButton(), trackLengthButton());
    setTabOrder(trackLengthButton(), m_entryBox);
    setTabOrder(m_entryBox, writeButton());
    setTabOrder(writeButton(), m_multiSelectSwitch);
    setTabOrder(m_multiSelectSwitch, exportButton());
    setTabOrder(exportButton(), m_popup->copyButton());
    setTabOrder(m_popup->copyButton(), m_popup->pasteButton());

    // A double-click types nothing, so it passes an empty text; editKeyPressed hands over its own
    // string.
    connect(grid(), &ValueGrid::cellDoubleClicked, this, [this] { startEntry({}); });
    connect(grid(), &ValueGrid::editKeyPressed, this, &BlockWindow::startEntry);
    connect(m_entryBox, &QLineEdit::returnPressed, this, &BlockWindow::enterEntry);
    connect(m_multiSelectSwitch, &QPushButton::clicked, this, &BlockWindow::toggleMultiSelect);
    connect(grid(), &ValueGrid::mousePressed, this, &BlockWindow::gridPressed);
    commands().bindButton(*m_popup->copyButton(), command::copy);
    commands().bindButton(*m_popup->pasteButton(), command::paste);
    commands().add({
        {.id = command::copyPastePopup,
         .text = QStringLiteral("Copy/Paste &Popup"),
         .keys = {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)},
         .run = [this] { openPopupAtCurrentCell(); }},
    });
    // Refused or not, a Copy or a Paste hides the popup first.
    connect(&clipboardCommands(), &ClipboardCommands::started, this, [this] {
        // closeIntoGrid also moves the focus. Without this check, a Copy or Paste run while the
        // popup is closed would pull the focus to the grid from wherever it was.
        if (m_popup->isVisible())
            m_popup->closeIntoGrid();
    });
}

// The labels and the box are children of the panel, so their rectangles are measured from its
// corner, not from the client area's.
void BlockWindow::buildEntryPanel()
{
    m_entryPanel = new QFrame(clientArea());
    m_entryPanel->setObjectName(control::entryPanel);
    m_entryPanel->setFrameShape(QFrame::StyledPanel);
    m_entryPanel->setGeometry(pixelRect(6720, 2160, 1635, 1770));
    addLabel(control::clickHint, QStringLiteral("<--Click a Cell"), {120, 240, 1365, 285},
             Qt::AlignLeft, m_entryPanel);
    auto* numberHint = addLabel(control::numberHint, QStringLiteral("Enter New Number"),
                                {135, 675, 1365, 285}, Qt::AlignHCenter, m_entryPanel);
    numberHint->setAutoFillBackground(true);
    // Overlaps the number hint: that label reaches down to 675 + 285 = 960 and this one begins at
    // 810.
    addLabel(control::arrowHint, QStringLiteral("v----------------------v"), {135, 810, 1365, 285},
             Qt::AlignHCenter, m_entryPanel);
    m_entryBox = new TextBox(m_entryPanel);
    m_entryBox->setObjectName(control::entryBox);
    m_entryBox->setAccessibleName(QStringLiteral("New number"));
    m_entryBox->setGeometry(pixelRect(135, 1080, 1365, 285));
    // Ends at 1485 + 285 = 1770, exactly the panel's height, so a further line below needs a
    // taller panel.
    addLabel(control::enterHint, QStringLiteral("Press Enter"), {135, 1485, 1365, 285},
             Qt::AlignHCenter, m_entryPanel);
}

void BlockWindow::startEntry(const QString& typed)
{
    // The box starts empty, but while the grid shows exact values it starts with what the cell
    // shows, all selected, so that the first key typed still replaces it.
    if (typed.isEmpty() && showsExactValues() && isValueCell(grid()->currentCell())) {
        m_entryBox->setFullText(grid()->currentText());
        m_entryBox->selectAll();
    } else {
        // Replaces whatever an earlier entry left in the box; an empty `typed` clears it.
        m_entryBox->setText(typed);
    }
    // A QLineEdit selects all its text when it gets the focus by Tab, but not for this reason. The
    // character just typed therefore stays, and the next key is added after it.
    m_entryBox->setFocus(Qt::OtherFocusReason);
}

// The entry box reports Return and the keypad's Enter as returnPressed, whatever modifier is held.
void BlockWindow::enterEntry()
{
    // Nothing is asked about the outcome: the focus returns to the grid whatever became of the
    // text, and the box keeps it until the next entry starts.
    editCurrentCell(m_entryBox->fullText());
    grid()->setFocus(Qt::OtherFocusReason);
}

void BlockWindow::toggleMultiSelect()
{
    // The grid holds the state and the caption follows it. The caption set in the constructor
    // relies on the grid starting with single selection.
    const bool enable = !grid()->multiSelect();
    grid()->setMultiSelect(enable);
    m_multiSelectSwitch->setText(enable ? QStringLiteral("Multi Select Enabled")
                                        : QStringLiteral("Multi Select Disabled"));
}

void BlockWindow::gridPressed(Qt::MouseButton button, QPoint pointerTwips)
{
    switch (button) {
    case Qt::RightButton:
        showPopupAt(pointerTwips);
        break;
    case Qt::LeftButton:
        m_popup->hide();
        break;
    default: // a middle press leaves the popup as it is
        break;
    }
}

// For a grid at (100, 100) of 5000 by 3000, a press at (4500, 1000) gives the corner (4600, 1100).
// As 4600 + 735 passes the right edge at 5100, x becomes 3865; 1100 + 495 stays above 3100, so y
// is kept.
void BlockWindow::showPopupAt(QPoint pointerTwips)
{
    const QRect area = grid()->geometryTwips();
    const auto place =
        popupPosition({pointerTwips.x(), pointerTwips.y()},
                      {{area.x(), area.y()}, {area.width(), area.height()}}, popupSize);
    m_popup->showAt({twipsToPixels(place.x), twipsToPixels(place.y)});
}

void BlockWindow::openPopupAtCurrentCell()
{
    // The keys are the grid's: in the entry box they belong to its text.
    ValueGrid& grid = *this->grid();
    if (!grid.hasFocus())
        return;
    const GridCell cell = grid.currentCell();
    // Scrolling comes before the cell's position is read below, since it moves the cell; read
    // earlier, the popup would open where the cell used to be.
    if (cell.row > 0)
        grid.scrollToCell(cell.row, cell.column);
    // As a right press in the middle of the current cell places it.
    showPopupAt({grid.columnLeftTwips(cell.column) + grid.columnWidthTwips(cell.column) / 2,
                 grid.rowTopTwips(cell.row) + grid.rowHeightTwips(cell.row) / 2});
}

} // namespace tarvel
