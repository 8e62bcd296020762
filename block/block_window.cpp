#include "block_window.h"

#include "popup_placement.h"
#include "window/control_names.h"
#include "window/text_box.h"
#include "window/twips.h"
#include "window/value_grid.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace tarvel {
namespace {

const MainWindow::Placement placement{
    .writeButton = {6720, 4080, 1635, 555},
    .doneLabel = {6750, 4680, 1635, 285},
    .exportButton = {6720, 5520, 1635, 555},
    .exportButtonName = control::blockExportButton,
};

constexpr TwipsSize popupSize{735, 495};

} // namespace

BlockWindow::BlockWindow(FileChooser& chooser, MessagePresenter& messages, QWidget* parent)
    : MainWindow(placement, chooser, messages, parent)
{
    buildEntryPanel();
    m_multiSelectSwitch =
        addButton(control::multiSelectSwitch, QStringLiteral("Multi Select Disabled"),
                  {6720, 5040, 1635, 420}, this);
    m_multiSelectSwitch->setToolTip(
        QStringLiteral("Switches the grid between selecting one cell and a rectangle of cells."));
    buildPopup();

    m_popup->hide();
    m_entryBox->clear();

    setTabOrder(grid(), readButton());
    setTabOrder(readButton(), trackLengthButton());
    setTabOrder(trackLengthButton(), m_entryBox);
    setTabOrder(m_entryBox, writeButton());
    setTabOrder(writeButton(), m_multiSelectSwitch);
    setTabOrder(m_multiSelectSwitch, exportButton());
    setTabOrder(exportButton(), m_copyButton);
    setTabOrder(m_copyButton, m_pasteButton);

    connect(grid(), &ValueGrid::cellDoubleClicked, this, &BlockWindow::startEntry);
    connect(m_entryBox, &QLineEdit::returnPressed, this, &BlockWindow::enterEntry);
    connect(m_multiSelectSwitch, &QPushButton::clicked, this, &BlockWindow::toggleMultiSelect);
    connect(grid(), &ValueGrid::mousePressed, this, &BlockWindow::gridPressed);
    connect(m_copyButton, &QPushButton::clicked, this,
            [this] { runCommand([this] { copyBlock(); }); });
    connect(m_pasteButton, &QPushButton::clicked, this,
            [this] { runCommand([this] { pasteBlock(); }); });
    connect(grid(), &ValueGrid::copyKeyPressed, this,
            [this] { runCommand([this] { copyBlock(); }); });
    connect(grid(), &ValueGrid::pasteKeyPressed, this,
            [this] { runCommand([this] { pasteBlock(); }); });
}

void BlockWindow::buildEntryPanel()
{
    m_entryPanel = new QFrame(this);
    m_entryPanel->setObjectName(control::entryPanel);
    m_entryPanel->setFrameShape(QFrame::StyledPanel);
    m_entryPanel->setGeometry(pixelRect(6720, 2160, 1635, 1770));
    addLabel(control::clickHint, QStringLiteral("<--Click a Cell"), {120, 240, 1365, 285},
             Qt::AlignLeft, m_entryPanel);
    auto* numberHint = addLabel(control::numberHint, QStringLiteral("Enter New Number"),
                                {135, 675, 1365, 285}, Qt::AlignHCenter, m_entryPanel);
    numberHint->setAutoFillBackground(true);
    addLabel(control::arrowHint, QStringLiteral("v----------------------v"), {135, 810, 1365, 285},
             Qt::AlignHCenter, m_entryPanel);
    m_entryBox = new TextBox(m_entryPanel);
    m_entryBox->setObjectName(control::entryBox);
    m_entryBox->setAccessibleName(QStringLiteral("New number"));
    m_entryBox->setGeometry(pixelRect(135, 1080, 1365, 285));
    addLabel(control::enterHint, QStringLiteral("Press Enter"), {135, 1485, 1365, 285},
             Qt::AlignHCenter, m_entryPanel);
}

void BlockWindow::buildPopup()
{
    m_popup = new QFrame(this);
    m_popup->setObjectName(control::popup);
    m_popup->setGeometry(pixelRect(4080, 1800, popupSize.width, popupSize.height));
    m_popup->setAutoFillBackground(true);
    m_popup->setBackgroundRole(QPalette::Window);
    m_popup->setForegroundRole(QPalette::WindowText);
    m_copyButton =
        addButton(control::copyButton, QStringLiteral("Copy"), {0, 0, 735, 255}, m_popup);
    m_pasteButton =
        addButton(control::pasteButton, QStringLiteral("Paste"), {0, 240, 735, 255}, m_popup);
    m_copyButton->setToolTip(
        QStringLiteral("Puts the selected cells on the clipboard as block text (Ctrl+C)."));
    m_pasteButton->setToolTip(QStringLiteral(
        "Writes the block text on the clipboard into the grid from the current cell on (Ctrl+V)."));
    m_popup->raise();
}

void BlockWindow::startEntry()
{
    m_entryBox->clear();
    m_entryBox->setFocus(Qt::OtherFocusReason);
}

// The entry box reports Return and the keypad's Enter as returnPressed, whatever modifier is held.
void BlockWindow::enterEntry()
{
    editCurrentCell(m_entryBox->fullText());
    grid()->setFocus(Qt::OtherFocusReason);
}

void BlockWindow::toggleMultiSelect()
{
    // Any setting but 0 counts as enabled, so a click always lands on one of the two states.
    const bool enable = grid()->multiSelect() == 0;
    grid()->setMultiSelect(enable ? 1 : 0);
    m_multiSelectSwitch->setText(enable ? QStringLiteral("Multi Select Enabled")
                                        : QStringLiteral("Multi Select Disabled"));
}

void BlockWindow::gridPressed(Qt::MouseButton button, QPoint pointerTwips)
{
    switch (button) {
    case Qt::RightButton: {
        const QRect area = grid()->geometryTwips();
        const auto place =
            popupPosition({pointerTwips.x(), pointerTwips.y()},
                          {{area.x(), area.y()}, {area.width(), area.height()}}, popupSize);
        m_popup->move(twipsToPixels(place.x), twipsToPixels(place.y));
        m_popup->show();
        break;
    }
    case Qt::LeftButton:
        m_popup->hide();
        break;
    default: // a middle press leaves the popup as it is
        break;
    }
}

void BlockWindow::copyBlock()
{
    const CellRange block = grid()->selectedRange();
    copyCells(block);
    // The block's bottom-right cell stays current, so a Paste right after starts there.
    if (!block.isEmpty())
        grid()->setCurrentCell(block.endRow, block.endColumn);
    closePopup();
}

void BlockWindow::pasteBlock()
{
    // Refused or not, the popup is hidden first.
    closePopup();
    pasteAtCurrentCell();
}

void BlockWindow::closePopup()
{
    m_popup->hide();
    // The clicked button had the focus; it goes back to the grid the popup was opened over.
    grid()->setFocus(Qt::OtherFocusReason);
}

} // namespace tarvel
