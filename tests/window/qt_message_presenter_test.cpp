/*
 * Runs a QtMessagePresenter over a shown window and looks for the QProgressDialog among that
 * window's children. A run goes from beginProgress through showProgress, given the fraction done,
 * to endProgress, which must leave no dialog behind. The bool from showProgress tells the caller
 * whether to go on.
 */
#include "window/qt_message_presenter.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace tarvel {
namespace {

QProgressDialog* progressDialogOf(const QWidget& window)
{
    return window.findChild<QProgressDialog*>();
}

TEST(QtMessagePresenter, AProgressShowsOnlyOnceItHasRunForHalfASecondAndCancelStopsIt)
{
    QWidget window;
    window.show();
    QtMessagePresenter presenter;

    // Half done at once: it will not take half a second.
    presenter.beginProgress(&window, QStringLiteral("Read QV Values from 3DO"),
                            QStringLiteral("Looking for the QV block of oval.3do"));
    EXPECT_TRUE(presenter.showProgress(0.5));
    ASSERT_NE(progressDialogOf(window), nullptr);
    EXPECT_FALSE(progressDialogOf(window)->isVisible());
    presenter.endProgress();
    EXPECT_EQ(progressDialogOf(window), nullptr);

    presenter.beginProgress(&window, QStringLiteral("Read QV Values from 3DO"),
                            QStringLiteral("Looking for the QV block of oval.3do"));
    // The sleep blocks the event loop, so no dialog can appear before the showProgress call below,
    // and 600 ms is past the half second even for a small fraction.
    QThread::msleep(600);
    EXPECT_TRUE(presenter.showProgress(0.1));
    auto* dialog = progressDialogOf(window);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Read QV Values from 3DO"));
    EXPECT_EQ(dialog->labelText(), QStringLiteral("Looking for the QV block of oval.3do"));
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    auto* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The cancel reaches the caller only here, as false; endProgress is still called after it.
    EXPECT_FALSE(presenter.showProgress(0.2));
    presenter.endProgress();
    EXPECT_EQ(progressDialogOf(window), nullptr);
}

} // namespace
} // namespace tarvel
