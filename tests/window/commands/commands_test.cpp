#include "../../support/qt_printers.h"
#include "../editing_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <functional>

namespace tarvel {
namespace {

constexpr std::int32_t metre = 19685;

template <class Window> class CommandsTest : public test::EditingTest<Window>
{
protected:
    QMenuBar& menus() const { return *test::control<QMenuBar>(*this->window, control::menuBar); }

    // The entry of the menu titled `menu` ("&File") whose text starts with `entry`, mnemonic
    // included.
    QAction* entry(const QString& menu, const QString& entry) const
    {
        for (QAction* title : menus().actions()) {
            if (title->text() != menu)
                continue;
            for (QAction* action : title->menu()->actions())
                if (action->text().startsWith(entry))
                    return action;
        }
        ADD_FAILURE() << "no entry " << entry.toStdString() << " in " << menu.toStdString();
        return nullptr;
    }

    // The ways the user runs one command: its button where it has one, its shortcut pressed
    // where the focus is, and its menu entry.
    std::vector<std::pair<std::string, std::function<void()>>>
    ways(const char* button, QKeySequence key, const QString& menu, const QString& entryText)
    {
        std::vector<std::pair<std::string, std::function<void()>>> all;
        if (button)
            all.push_back({"its button", [this, button] { this->click(button); }});
        all.push_back({"its shortcut", [this, key] {
                           const QKeyCombination combination = key[0];
                           QTest::keyClick(QApplication::focusWidget(), combination.key(),
                                           combination.keyboardModifiers());
                       }});
        all.push_back({"its menu entry", [this, menu, entryText] {
                           QAction* action = entry(menu, entryText);
                           ASSERT_NE(action, nullptr);
                           action->trigger();
                       }});
        return all;
    }

    QString report() const
    {
        return test::control<QLabel>(*this->window, control::statusReport)->text();
    }
};

TYPED_TEST_SUITE(CommandsTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(CommandsTest, EachShortcutAndMenuEntryRunsTheCommandOfItsButton)
{
    using Keys = QKeySequence;
    const auto exportButton = test::exportButtonOf<TypeParam>;
    int run = 0;
    for (const auto& [way, trackHeader] :
         this->ways(control::trackLengthButton, Keys(Qt::CTRL | Qt::Key_T), "&File",
                    "Get &Track Length from .trk\u2026")) {
        SCOPED_TRACE(way);
        ++run;
        this->chooser.choose(this->folder.write("t" + std::to_string(run) + ".trk",
                                                test::trackHeaderFile(run * metre)));
        trackHeader();
        EXPECT_EQ(this->label(control::lengthLabel).text(), QStringLiteral(" %1 Meters").arg(run));
    }
    for (const auto& [way, read] : this->ways(control::readButton, Keys(Qt::CTRL | Qt::Key_O),
                                              "&File", "&Read QV Values from 3DO\u2026")) {
        SCOPED_TRACE(way);
        ++run;
        this->chooser.choose(
            this->folder.write("oval.3do", test::modelFile({run * metre, 0, 0, 0})));
        read();
        EXPECT_EQ(this->grid().text(1, 2), QString::number(run));
    }
    for (const auto& [way, write] : this->ways(control::writeButton, Keys(Qt::CTRL | Qt::Key_S),
                                               "&File", "&Write QV Values to 3DO")) {
        SCOPED_TRACE(way);
        ++run;
        this->edit(1, 3, QString::number(run));
        write();
        // The last load read 6 m into Forward1.
        EXPECT_EQ(test::readFile(this->oval()), test::modelFile({6 * metre, 0, run * metre, 0}));
    }
    for (const auto& [way, exportValues] :
         this->ways(exportButton, Keys(Qt::CTRL | Qt::Key_E), "&File",
                    "&Export QV Values to QV format file\u2026")) {
        SCOPED_TRACE(way);
        ++run;
        this->edit(1, 5, QString::number(run));
        const auto target = this->folder.path("e" + std::to_string(run) + ".qv");
        this->chooser.choose(target);
        exportValues();
        // Back1 holds what the last write-back wrote.
        EXPECT_EQ(test::readFile(target), this->bytesOf("6 9 0 " + std::to_string(run) + " \r\n"));
    }
    EXPECT_TRUE(this->messages.messages().isEmpty());
    EXPECT_TRUE(this->chooser.scriptDone());
}

TYPED_TEST(CommandsTest, EachEditShortcutAndMenuEntryRunsTheSameCommand)
{
    this->readTrackLength(100 * metre);
    this->loadValues(
        {metre, 2 * metre, 3 * metre, 4 * metre, 5 * metre, 6 * metre, 7 * metre, 8 * metre});
    for (const auto& [way, undo] :
         this->ways(nullptr, QKeySequence(Qt::CTRL | Qt::Key_Z), "&Edit", "&Undo")) {
        SCOPED_TRACE(way);
        this->edit(2, 2, QStringLiteral("9"));
        undo();
        EXPECT_EQ(this->grid().text(2, 2), QStringLiteral("5"));
    }
    int run = 0;
    for (const auto& [way, redo] :
         this->ways(nullptr, QKeySequence(Qt::CTRL | Qt::Key_Y), "&Edit", "&Redo")) {
        SCOPED_TRACE(way);
        ++run;
        this->edit(2, 3, QString::number(20 + run));
        this->undo();
        redo();
        EXPECT_EQ(this->grid().text(2, 3), QString::number(20 + run));
    }
    for (const auto& [way, selectAll] :
         this->ways(nullptr, QKeySequence(Qt::CTRL | Qt::Key_A), "&Edit", "Select &All")) {
        SCOPED_TRACE(way);
        this->makeCurrent(1, 4);
        selectAll();
        EXPECT_EQ(this->grid().selectedRange(), (test::gridRange(1, 2, 2, 5)));
    }
    // With everything selected, each copy puts the same block on the clipboard.
    for (const auto& [way, copy] :
         this->ways(nullptr, QKeySequence(Qt::CTRL | Qt::Key_C), "&Edit", "&Copy")) {
        SCOPED_TRACE(way);
        QGuiApplication::clipboard()->clear();
        copy();
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  QStringLiteral("1\t3\t2\t4\r\n5\t22\t6\t8\r\n"));
    }
    run = 0;
    for (const auto& [way, paste] :
         this->ways(nullptr, QKeySequence(Qt::CTRL | Qt::Key_V), "&Edit", "&Paste")) {
        SCOPED_TRACE(way);
        ++run;
        QGuiApplication::clipboard()->setText(QStringLiteral("%1\t%1\r\n").arg(run * 10));
        this->makeCurrent(2, 4);
        paste();
        EXPECT_EQ(test::rowTexts(this->grid(), 2).mid(4),
                  (QStringList{QString::number(run * 10), QString::number(run * 10)}));
    }
    // Closing asks about the edits, whichever way it comes.
    for (const auto& [way, quit] :
         this->ways(nullptr, QKeySequence(Qt::CTRL | Qt::Key_Q), "&File", "&Quit")) {
        SCOPED_TRACE(way);
        this->messages.clear();
        this->messages.answer(Answer::cancel);
        quit();
        EXPECT_EQ(this->messages.questions().size(), 1);
        EXPECT_TRUE(this->window->isVisible());
    }
    EXPECT_TRUE(this->messages.messages().isEmpty());
}

TYPED_TEST(CommandsTest, AnEntryIsEnabledExactlyWhenItsButtonIs)
{
    const std::pair<const char*, QString> pairs[] = {
        {control::trackLengthButton, "Get &Track Length"},
        {control::readButton, "&Read QV Values"},
        {control::writeButton, "&Write QV Values"},
        {test::exportButtonOf<TypeParam>, "&Export QV Values"},
    };
    const auto expectAlike = [&](const char* when) {
        for (const auto& [button, entryText] : pairs) {
            SCOPED_TRACE(testing::Message() << when << ", " << button);
            EXPECT_EQ(this->entry("&File", entryText)->isEnabled(),
                      this->button(button).isEnabled());
        }
    };
    expectAlike("at start-up");
    EXPECT_FALSE(this->entry("&File", "&Read QV Values")->isEnabled());
    EXPECT_FALSE(this->entry("&Edit", "&Undo")->isEnabled());
    this->readTrackLength(metre);
    expectAlike("after a track header");
    this->loadValues({metre, 0, 0, 0});
    expectAlike("after a load");
    EXPECT_TRUE(this->entry("&File", "&Write QV Values")->isEnabled());
}

TYPED_TEST(CommandsTest, ADisabledCommandsShortcutDoesNothing)
{
    // Before a track header there is nothing to read, and nothing to write.
    this->press(Qt::Key_O);
    this->press(Qt::Key_S);
    EXPECT_TRUE(this->chooser.requests().isEmpty());
    EXPECT_TRUE(this->messages.messages().isEmpty());
}

TYPED_TEST(CommandsTest, EveryMenuAndEntryHasAMnemonicOfItsOwn)
{
    QStringList titles;
    for (const QAction* title : this->menus().actions()) {
        titles.append(title->text());
        QSet<QChar> letters;
        for (const QAction* action : title->menu()->actions()) {
            if (action->isSeparator())
                continue;
            const QString text = action->text();
            const auto mark = text.indexOf(QLatin1Char('&'));
            ASSERT_GE(mark, 0) << text.toStdString();
            const QChar letter = text.at(mark + 1).toLower();
            EXPECT_FALSE(letters.contains(letter)) << text.toStdString();
            letters.insert(letter);
        }
    }
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Help"}));
}

TYPED_TEST(CommandsTest, NoTwoCommandsShareAShortcut)
{
    QMap<QKeySequence, QString> owners;
    for (const QAction* action : this->window->actions())
        for (const QKeySequence& key : action->shortcuts()) {
            EXPECT_FALSE(owners.contains(key))
                << key.toString().toStdString() << ": " << action->text().toStdString() << " and "
                << owners.value(key).toStdString();
            owners.insert(key, action->text());
        }
    EXPECT_EQ(owners.value(QKeySequence(Qt::CTRL | Qt::Key_L)), QStringLiteral("Fill &Linearly"));
    EXPECT_EQ(owners.value(QKeySequence(Qt::Key_F9)), QStringLiteral("QV &Plot"));
}

TYPED_TEST(CommandsTest, UndoAndRedoAreNamedAfterTheirSteps)
{
    this->readTrackLength(metre);
    this->loadValues(std::vector<std::int32_t>(16, metre));
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\r\n3\t4\r\n5\t6\r\n7\t8\r\n"));
    this->makeCurrent(1, 2);
    this->press(Qt::Key_V);
    EXPECT_EQ(this->entry("&Edit", "&Undo")->text(), QStringLiteral("&Undo Paste of 8 Cells"));
    EXPECT_EQ(this->entry("&Edit", "&Redo")->text(), QStringLiteral("&Redo"));
    this->type(3, 5, QStringLiteral("9"));
    EXPECT_EQ(this->entry("&Edit", "&Undo")->text(),
              QStringLiteral("&Undo Edit of Record 3, Back2"));
    this->undo();
    EXPECT_EQ(this->entry("&Edit", "&Redo")->text(),
              QStringLiteral("&Redo Edit of Record 3, Back2"));
    EXPECT_EQ(this->report().section(QStringLiteral(" at "), 0, 0),
              QStringLiteral("Undid Edit of Record 3, Back2"));
}

TYPED_TEST(CommandsTest, TheHelpListsEveryShortcutAndTellsTheVersionAndLicence)
{
    this->entry("&Help", "&Keyboard Shortcuts")->trigger();
    ASSERT_EQ(this->messages.messages().size(), 1);
    const QString list = this->messages.messages()[0].text;
    EXPECT_EQ(this->messages.messages()[0].title, QStringLiteral("Keyboard Shortcuts"));
    for (const char* line :
         {"<b>Ctrl+T</b></td><td>&nbsp;&nbsp;Get Track Length from .trk<",
          "<b>Ctrl+O</b></td><td>&nbsp;&nbsp;Read QV Values from 3DO<",
          "<b>Ctrl+S</b></td><td>&nbsp;&nbsp;Write QV Values to 3DO<",
          "<b>Ctrl+E</b></td><td>&nbsp;&nbsp;Export QV Values to QV format file<",
          "<b>Ctrl+Q</b></td><td>&nbsp;&nbsp;Quit<", "Ctrl+Z", "Ctrl+Y", "Ctrl+C", "Ctrl+V",
          "Ctrl+A</b></td><td>&nbsp;&nbsp;Select All<", "F2, Enter", "Escape",
          "<b>Ctrl+L</b></td><td>&nbsp;&nbsp;Fill Linearly<",
          "<b>Ctrl+Shift+A</b></td><td>&nbsp;&nbsp;Add<",
          "<b>Ctrl+Shift+S</b></td><td>&nbsp;&nbsp;Scale<",
          "<b>Ctrl+Shift+E</b></td><td>&nbsp;&nbsp;Set<",
          "<b>Ctrl+Shift+M</b></td><td>&nbsp;&nbsp;Smooth<",
          "<b>F9</b></td><td>&nbsp;&nbsp;QV Plot<"})
        EXPECT_TRUE(list.contains(QString::fromUtf8(line))) << line;
    this->entry("&Help", "&About Tarvel")->trigger();
    ASSERT_EQ(this->messages.messages().size(), 2);
    EXPECT_EQ(this->messages.messages()[1].title, QStringLiteral("About Tarvel"));
    EXPECT_TRUE(this->messages.messages()[1].text.startsWith(
        QStringLiteral("Tarvel " TARVEL_VERSION "\n")));
    EXPECT_TRUE(this->messages.messages()[1].text.contains(QStringLiteral("MIT licence")));
}

} // namespace
} // namespace tarvel
