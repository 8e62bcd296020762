#include "../track_file_command_fixture.h"
#include "window/commands/view_commands.h"
#include "window/plot/qv_plot.h"
#include "window/start/window_placement.h"

#include <QAction>
#include <QDockWidget>
#include <QGuiApplication>
#include <QScreen>

namespace tarvel {
namespace {

// The plot opened from each program's window on each of two screens, of 1920 by 1080 and 1366
// by 768 pixels, at the scale of the run (1, 1.5 or 2, as QT_SCALE_FACTOR gives it): within the
// screen, docked where the window grown by the plot fits on it, else floating.
template <class Window> class PlotOnScreensTest : public test::WindowFixture<Window>
{
protected:
    QDockWidget& dock() const
    {
        return *test::control<QDockWidget>(*this->window, control::qvPlotDock);
    }
};

TYPED_TEST_SUITE(PlotOnScreensTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(PlotOnScreensTest, ThePlotOpensWithinTheScreenAtAnyScale)
{
    const auto screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    const double scale = screens[0]->devicePixelRatio();
    for (QScreen* screen : screens) {
        SCOPED_TRACE(screen->name().toStdString() + " at scale " + std::to_string(scale));
        // A fresh window, centred on the screen as a start there places it.
        this->window = std::make_unique<TypeParam>(this->chooser, this->messages);
        this->window->show();
        const QRect area = screen->availableGeometry();
        const QSize frame = this->window->frameGeometry().size();
        this->window->move(area.topLeft() + centredPosition(area.size(), frame));
        ASSERT_EQ(this->window->screen(), screen);
        const QSize size = this->window->size();

        test::command(*this->window, command::qvPlot)->trigger();
        QDockWidget& dock = this->dock();
        ASSERT_TRUE(dock.isVisible());
        const QvPlot& plot = *this->window->template findChild<QvPlot*>(control::qvPlot);
        EXPECT_GE(plot.height(), plot.minimumHeight());
        EXPECT_GE(plot.width(), plot.minimumWidth());
        const bool room = area.height() - frame.height() >= dock.minimumSizeHint().height();
        EXPECT_EQ(dock.isFloating(), !room);
        if (room) {
            EXPECT_TRUE(area.contains(this->window->frameGeometry()));
            EXPECT_GT(this->window->height(), size.height());
        } else {
            EXPECT_TRUE(area.contains(dock.frameGeometry()));
            EXPECT_EQ(this->window->height(), size.height());
            // The wide screen at scale 2 has room for it beside the window.
            if (screen->name() == QStringLiteral("Wide")) {
                EXPECT_FALSE(this->window->frameGeometry().intersects(dock.frameGeometry()));
            }
        }
    }
    // Each screen at scale 1 has room for the docked plot.
    if (scale == 1) {
        EXPECT_FALSE(this->dock().isFloating());
    }
}

} // namespace
} // namespace tarvel
