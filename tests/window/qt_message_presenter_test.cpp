#include "support/qt_printers.h"
#include "window/qt_message_presenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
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

const Question closing{QStringLiteral("Unwritten Edits"),
                       QStringLiteral("Write them?"),
                       {Answer::write, Answer::discard, Answer::cancel},
                       Answer::write};

TEST(QtMessagePresenter, AsksWithAButtonForEachAnswerInItsWords)
{
    QStringList captions;
    const Answer answer = askAndThen(closing, [&captions](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Unwritten Edits"));
        EXPECT_EQ(box.text(), QStringLiteral("Write them?"));
        for (const auto* button : box.buttons())
            captions.append(button->text());
        for (auto* button : box.buttons())
            if (button->text() == QStringLiteral("Discard"))
                QTest::mouseClick(button, Qt::LeftButton);
    });
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"Cancel", "Discard", "Write"}));
    EXPECT_EQ(answer, Answer::discard);
}

TEST(QtMessagePresenter, EnterChoosesThePreferredAnswerAndEscapeCancels)
{
    EXPECT_EQ(askAndThen(closing, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }),
              Answer::write);
    const Question writing{QStringLiteral("Write"),
                           QStringLiteral("Write anyway?"),
                           {Answer::write, Answer::cancel},
                           Answer::cancel};
    EXPECT_EQ(askAndThen(writing, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }),
              Answer::cancel);
    EXPECT_EQ(askAndThen(closing, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }),
              Answer::cancel);
}

} // namespace
} // namespace tarvel
