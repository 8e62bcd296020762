#include "view_commands.h"

#include "command_table.h"
#include "plot_commands.h"
#include "window/dialogs/file_dialog.h"
#include "window/dialogs/message_presenter.h"
#include "window/grid_view/qv_document_model.h"
#include "window/plot/plot_gestures.h"
#include "window/plot/plot_link.h"
#include "window/plot/qv_plot.h"
#include "window/widgets/status_bar.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>
#include <utility>

namespace tarvel {
namespace {

// Between the window's frame and the plot's, in pixels.
constexpr int besideGap = 8;

} // namespace

ViewCommands::ViewCommands(const WindowParts& parts, CommandTable& table, QObject* parent)
    : QObject(parent), m_parts(parts), m_table(table)
{
    table.add({
        {.id = command::qvPlot,
         .text = QStringLiteral("QV &Plot"),
         .keys = {QKeySequence(Qt::Key_F9)},
         .menu = Menu::view,
         .run = [this] { showPlot(); }},
        {.id = command::savePlotImage,
         .text = QStringLiteral("&Save QV Plot as PNG\u2026"),
         .menu = Menu::view,
         .run = [this] { saveImageOfPlot(); }},
        {.id = command::exactValues,
         .text = QStringLiteral("&Exact Values"),
         .menu = Menu::view,
         .section = 1,
         .checkable = true,
         .run = [this] { showExactValues(); }},
    });
}

QvPlot& ViewCommands::madePlot()
{
    if (!m_plot) {
        // A window of its own: the main window's client area keeps its layout.
        m_plot = new QvPlot(m_parts.document, &m_parts.window);
        m_plot->setWindowFlag(Qt::Window);
        linkPlotToGrid(*m_plot, m_parts.grid);
        m_plot->setGestures(new PlotGestures(
            *m_plot, m_parts, [this] { return PlotCommands::falloff(m_table); }, m_plot));
        // The window's shortcuts work in the plot's window too: records chosen there are shaped
        // by the same keys.
        m_plot->addActions(m_parts.window.actions());
        m_plot->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_plot, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
            QMenu menu(m_plot);
            menu.addAction(m_table.action(command::savePlotImage));
            PlotCommands::fillPlotMenu(menu, m_table);
            menu.exec(m_plot->mapToGlobal(at));
        });
    }
    return *m_plot;
}

void ViewCommands::showPlot()
{
    QvPlot& plot = madePlot();
    if (!std::exchange(m_placed, true)) {
        // Beside the window where the screen has room, else below it: the grid stays in view.
        const QRect screen = m_parts.window.screen()->availableGeometry();
        const QRect frame = m_parts.window.frameGeometry();
        plot.move(frame.right() + besideGap + plot.width() <= screen.right()
                      ? frame.topRight() + QPoint(besideGap, 0)
                      : QPoint(frame.left(), frame.bottom() + besideGap));
    }
    plot.show();
    plot.raise();
    plot.activateWindow();
}

void ViewCommands::showExactValues()
{
    const bool exact = m_table.action(command::exactValues)->isChecked();
    m_parts.document.showExactValues(exact);
    m_parts.status.showExactValues(exact);
}

void ViewCommands::saveImageOfPlot()
{
    QvPlot& plot = madePlot();
    const QString track = QFileInfo(m_parts.fileDialog.fileName()).completeBaseName();
    const QString proposed =
        (track.isEmpty() ? QString() : track + QLatin1Char(' ')) + QStringLiteral("QV Plot.png");
    const auto chosen =
        m_parts.fileDialog.chooseOtherFileToSave(QStringLiteral("PNG|*.png|"), proposed);
    if (!chosen)
        return;
    // Whatever name was typed, the picture never takes the place of a file of another kind.
    QString path = *chosen;
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");
    if (!plot.saveImage(path)) {
        m_parts.messages.showMessage(
            &m_parts.window, QStringLiteral("Save QV Plot"),
            QStringLiteral("The QV plot could not be saved as \"%1\". Nothing was saved.")
                .arg(path));
        return;
    }
    m_parts.status.tell(QStringLiteral("Saved the QV plot as ") + QFileInfo(path).fileName());
}

} // namespace tarvel
