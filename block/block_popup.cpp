#include "block_popup.h"

#include "window/control_names.h"
#include "window/grid_view/value_grid.h"
#include "window/twips.h"
#include "window/widgets/wrapping_button.h"

#include <QApplication>
#include <QKeyEvent>

namespace tarvel {
namespace {

QPushButton* addButton(const char* name, const QString& caption, const QRect& twips,
                       const QString& tip, QWidget* parent)
{
    auto* button = new WrappingButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(pixelRect(twips));
    button->setToolTip(tip);
    return button;
}

} // namespace

BlockPopup::BlockPopup(ValueGrid& grid, QWidget* parent)
    : QFrame(parent), m_grid(grid),
      m_copy(addButton(control::copyButton, QStringLiteral("Copy"), {0, 0, 735, 255},
                       QStringLiteral("Puts the selected cells on the clipboard as block text "
                                      "(Ctrl+C)."),
                       this)),
      m_paste(addButton(control::pasteButton, QStringLiteral("Paste"), {0, 240, 735, 255},
                        QStringLiteral("Writes the block text on the clipboard into the grid "
                                       "from the current cell on (Ctrl+V)."),
                        this))
{
    setObjectName(control::popup);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    m_copy->installEventFilter(this);
    m_paste->installEventFilter(this);
}

void BlockPopup::showAt(QPoint place)
{
    move(place);
    show();
    raise();
    m_copy->setFocus(Qt::PopupFocusReason);
}

void BlockPopup::closeIntoGrid()
{
    // The grid takes the focus first: hiding a popup that holds it would pass it on to the next
    // control in the tab order.
    m_grid.setFocus(Qt::OtherFocusReason);
    hide();
}

void BlockPopup::keyPressEvent(QKeyEvent* event)
{
    if (!takeKey(*event))
        QFrame::keyPressEvent(event);
}

bool BlockPopup::takeKey(QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Escape:
        closeIntoGrid();
        break;
    case Qt::Key_Up:
        m_copy->setFocus(Qt::TabFocusReason);
        break;
    case Qt::Key_Down:
        m_paste->setFocus(Qt::TabFocusReason);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_paste->hasFocus())
            m_paste->click();
        else
            m_copy->click();
        break;
    default:
        return false;
    }
    event.accept();
    return true;
}

void BlockPopup::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    qApp->installEventFilter(this);
}

void BlockPopup::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    QFrame::hideEvent(event);
}

bool BlockPopup::eventFilter(QObject* watched, QEvent* event)
{
    // The buttons would pass the arrow keys on along the whole tab order.
    if (event->type() == QEvent::KeyPress && (watched == m_copy || watched == m_paste))
        return takeKey(static_cast<QKeyEvent&>(*event));
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        const auto* widget = static_cast<const QWidget*>(watched);
        // Presses in other windows (a message box) and on the grid, which places the popup or
        // hides it by its own rule, are none of this filter's business.
        if (widget->window() == window() && !holds(widget) && widget != &m_grid &&
            !m_grid.isAncestorOf(widget))
            hide();
    }
    return QFrame::eventFilter(watched, event);
}

bool BlockPopup::holds(const QWidget* widget) const
{
    return widget == this || isAncestorOf(widget);
}

} // namespace tarvel
