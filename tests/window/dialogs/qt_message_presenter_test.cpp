/*
 * Drives real message boxes, a text dialog and a progress dialog as a user would. The presenter's
 * calls block until the box is closed, so each test first queues its clicks and keys on a zero
 * timer, which fires inside the box's own event loop. What the test sees there is stored in locals
 * and checked once the call returns. The progress test needs no timer, as its calls return at
 * once.
 */
#include "../../support/qt_printers.h"
#include "window/dialogs/qt_message_presenter.h"

#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace tarvel {
namespace {

// Acts on the question box once it is shown, as the user would.
Answer askAndThen(const Question& question, std::function<void(QMessageBox&)> act)
{
    QWidget window;
    window.show();
    // Has to be queued before ask, which does not return until the box closes. Holding act by
    // reference is enough, since it lives until then.
    QTimer::singleShot(0, [&act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no question box";
            return;
        }
        act(*box);
    });
    QtMessagePresenter presenter;
    return presenter.ask(&window, question);
}

// Shared by several tests; its preferred answer is also the first in the list.
const Question closing{QStringLiteral("Unwritten Edits"),
                       QStringLiteral("Write them?"),
                       {Answer::write, Answer::discard, Answer::cancel},
                       Answer::write};

// What the platform calls a Cancel button of a message box.
QString platformCancel()
{
    // Asked of a real box, since the word and its mnemonic can differ by platform and language.
    QMessageBox box;
    return box.addButton(QMessageBox::Cancel)->text();
}

TEST(QtMessagePresenter, AsksWithAButtonForEachAnswerInItsWordsWithItsMnemonic)
{
    QStringList captions;
    const Answer answer = askAndThen(closing, [&captions](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Unwritten Edits"));
        EXPECT_EQ(box.text(), QStringLiteral("Write them?"));
        // All captions are collected before any click, because the click closes the box.
        for (const auto* button : box.buttons())
            captions.append(button->text());
        for (auto* button : box.buttons())
            if (button->text() == QStringLiteral("&Discard"))
                QTest::mouseClick(button, Qt::LeftButton);
    });
    // The platform's button layout decides the order, so both lists are sorted before they are
    // compared.
    captions.sort();
    QStringList expected{"&Discard", "&Write", platformCancel()};
    expected.sort();
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(answer, Answer::discard);

    // A question without a Cancel answer. Escape still has to close its box, or ask would not
    // return.
    const Question cutShort{QStringLiteral("Write-Back Cut Short"),
                            QStringLiteral("Put them back?"),
                            {Answer::putBack, Answer::keep},
                            Answer::putBack};
    captions.clear();
    askAndThen(cutShort, [&captions](QMessageBox& box) {
        for (const auto* button : box.buttons())
            captions.append(button->text());
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"&Keep As It Is", "&Put Back"}));
}

TEST(QtMessagePresenter, AltWithAButtonsLetterIsItsShortcut)
{
    QMap<QString, QKeySequence> shortcuts;
    askAndThen(closing, [&shortcuts](QMessageBox& box) {
        for (const auto* button : box.buttons())
            shortcuts.insert(button->text(), button->shortcut());
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    // A caption that was not found gives an empty key sequence, which fails the comparison.
    EXPECT_EQ(shortcuts.value(QStringLiteral("&Write")), QKeySequence(Qt::ALT | Qt::Key_W));
    EXPECT_EQ(shortcuts.value(QStringLiteral("&Discard")), QKeySequence(Qt::ALT | Qt::Key_D));
}

// The box shown for a message, as the user sees it.
QMessageBox::Icon iconShown(const std::function<void(QtMessagePresenter&, QWidget*)>& show)
{
    QWidget window;
    window.show();
    // Stays NoIcon if no box comes up, which matches neither icon expected below.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&icon] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box";
            return;
        }
        icon = box->icon();
        // Closes the box; until then the call to show does not return.
        box->accept();
    });
    QtMessagePresenter presenter;
    show(presenter, &window);
    return icon;
}

TEST(QtMessagePresenter, AWarningAndInformationShowTheirOwnIcons)
{
    EXPECT_EQ(iconShown([](QtMessagePresenter& presenter, QWidget* window) {
                  presenter.showMessage(window, QStringLiteral("Paste Error"),
                                        QStringLiteral("Data would be truncated"));
              }),
              QMessageBox::Warning);
    EXPECT_EQ(iconShown([](QtMessagePresenter& presenter, QWidget* window) {
                  presenter.showInformation(window, QStringLiteral("Keyboard Shortcuts"),
                                            QStringLiteral("<table></table>"));
              }),
              QMessageBox::Information);
}

TEST(QtMessagePresenter, EnterChoosesThePreferredAnswerAndEscapeCancels)
{
    EXPECT_EQ(askAndThen(closing, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }),
              Answer::write);
    // Write comes first in the list but Cancel is preferred, so this shows that Enter follows the
    // preference and not the order of the buttons.
    const Question writing{QStringLiteral("Write"),
                           QStringLiteral("Write anyway?"),
                           {Answer::write, Answer::cancel},
                           Answer::cancel};
    EXPECT_EQ(askAndThen(writing, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }),
              Answer::cancel);
    EXPECT_EQ(askAndThen(closing, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }),
              Answer::cancel);
}

TEST(QtMessagePresenter, ATextTheCheckRefusesShowsWhyAndKeepsTheDialogOpenWithTheTextSelected)
{
    QWidget window;
    window.show();
    QStringList checked;
    // Keeps each text it is given; an empty result accepts the text, a refusal carries the title
    // and text of the box to show.
    const TextCheck check = [&checked](const QString& text) -> std::optional<TextRefusal> {
        checked.append(text);
        if (text == QStringLiteral("7"))
            return std::nullopt;
        return TextRefusal{QStringLiteral("Not a Number"),
                           QStringLiteral("\"%1\" is not.").arg(text)};
    };
    QString refusal;
    QString selectedAfter;
    bool stillOpen = false;
    const auto typeAndPressEnter = [](QWidget& dialog, const QString& text) {
        auto* edit = dialog.findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    };
    // Three steps, each queued before the one that waits for it: type the refused text, close the
    // refusal's box, then look at the dialog again and type an accepted text.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        // The refusal's box shows over the dialog; OK closes it and the dialog is there still.
        QTimer::singleShot(0, [&, dialog] {
            // The refusal's box is now the active modal widget in place of the dialog, which is
            // why the dialog's pointer was passed on.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            refusal = box->windowTitle() + QStringLiteral(": ") + box->text();
            box->accept();
            // Runs only after accept has let the box's loop end. The dialog pointer is copied,
            // since the function that held it may have returned by then.
            QTimer::singleShot(0, [&, dialog] {
                // Both are read before the second text is typed, which replaces the selection and
                // closes the dialog.
                stillOpen = dialog->isVisible();
                selectedAfter = dialog->findChild<QLineEdit*>()->selectedText();
                typeAndPressEnter(*dialog, QStringLiteral("7"));
            });
        });
        // Comes last because Enter brings up the refusal's box and does not return until it is
        // closed.
        typeAndPressEnter(*dialog, QStringLiteral("2 m"));
    });
    QtMessagePresenter presenter;
    const auto typed =
        presenter.askText(&window, QStringLiteral("Add"), QStringLiteral("Metres:"), check);
    EXPECT_EQ(refusal, QStringLiteral("Not a Number: \"2 m\" is not."));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(selectedAfter, QStringLiteral("2 m"));
    // The check ran once for each Enter, not for each key typed.
    EXPECT_EQ(checked, (QStringList{"2 m", "7"}));
    EXPECT_EQ(typed, std::optional<QString>(QStringLiteral("7")));
}

QProgressDialog* progressDialogOf(const QWidget& window)
{
    // Found as a child of the window, so null means that no progress dialog exists, hidden or not.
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
    // True tells the caller to go on.
    EXPECT_TRUE(presenter.showProgress(0.5));
    ASSERT_NE(progressDialogOf(window), nullptr);
    EXPECT_FALSE(progressDialogOf(window)->isVisible());
    presenter.endProgress();
    // Gone at once: a dialog merely marked for later deletion would still be found as a child of
    // the window.
    EXPECT_EQ(progressDialogOf(window), nullptr);

    presenter.beginProgress(&window, QStringLiteral("Read QV Values from 3DO"),
                            QStringLiteral("Looking for the QV block of oval.3do"));
    // Past the half second. No events are handled while sleeping, so it is the next showProgress
    // that has to bring up the dialog.
    QThread::msleep(600);
    // A tenth done after 600 ms means about six seconds in all, so there is something to wait for.
    EXPECT_TRUE(presenter.showProgress(0.1));
    auto* dialog = progressDialogOf(window);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Read QV Values from 3DO"));
    EXPECT_EQ(dialog->labelText(), QStringLiteral("Looking for the QV block of oval.3do"));
    // Blocks the window the work belongs to, not the whole application.
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    auto* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The click does not end the progress by itself: the caller learns of it from this false and
    // still has to call endProgress.
    EXPECT_FALSE(presenter.showProgress(0.2));
    presenter.endProgress();
    EXPECT_EQ(progressDialogOf(window), nullptr);
}

} // namespace
} // namespace tarvel
