#include "block_window.h"

#include "window/twips.h"
#include "window/value_grid.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvel {
namespace {

const MainWindow::Placement placement{
    .writeButton = {6720, 4080, 1635, 555},
    .doneLabel = {6750, 4680, 1635, 285},
    .exportButton = {6720, 5520, 1635, 555},
    .exportButtonName = QStringLiteral("Command5"),
};

} // namespace

BlockWindow::BlockWindow(FileChooser& chooser, MessagePresenter& messages, QWidget* parent)
    : MainWindow(placement, chooser, messages, parent)
{
    buildEntryPanel();
    m_multiSelectSwitch =
        addButton(QStringLiteral("Command4"), QStringLiteral("Multi Select Disabled"),
                  {6720, 5040, 1635, 420}, this);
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
}

void BlockWindow::buildEntryPanel()
{
    m_entryPanel = new QFrame(this);
    m_entryPanel->setObjectName(QStringLiteral("Frame1"));
    m_entryPanel->setFrameShape(QFrame::StyledPanel);
    m_entryPanel->setGeometry(pixelRect(6720, 2160, 1635, 1770));
    addLabel(QStringLiteral("Label3"), QStringLiteral("<--Click a Cell"), {120, 240, 1365, 285},
             Qt::AlignLeft, m_entryPanel);
    auto* numberHint = addLabel(QStringLiteral("Label4"), QStringLiteral("Enter New Number"),
                                {135, 675, 1365, 285}, Qt::AlignHCenter, m_entryPanel);
    numberHint->setAutoFillBackground(true);
    addLabel(QStringLiteral("Label5"), QStringLiteral("v----------------------v"),
             {135, 810, 1365, 285}, Qt::AlignHCenter, m_entryPanel);
    m_entryBox = new QLineEdit(m_entryPanel);
    m_entryBox->setObjectName(QStringLiteral("Text1"));
    m_entryBox->setGeometry(pixelRect(135, 1080, 1365, 285));
    addLabel(QStringLiteral("Label6"), QStringLiteral("Press Enter"), {135, 1485, 1365, 285},
             Qt::AlignHCenter, m_entryPanel);
}

void BlockWindow::buildPopup()
{
    m_popup = new QFrame(this);
    m_popup->setObjectName(QStringLiteral("Frame2"));
    m_popup->setGeometry(pixelRect(4080, 1800, 735, 495));
    m_popup->setAutoFillBackground(true);
    m_popup->setBackgroundRole(QPalette::Window);
    m_popup->setForegroundRole(QPalette::WindowText);
    m_copyButton =
        addButton(QStringLiteral("Command6"), QStringLiteral("Copy"), {0, 0, 735, 255}, m_popup);
    m_pasteButton =
        addButton(QStringLiteral("Command7"), QStringLiteral("Paste"), {0, 240, 735, 255}, m_popup);
    m_popup->raise();
}

} // namespace tarvel
