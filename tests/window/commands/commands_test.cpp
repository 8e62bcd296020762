/*
 * Runs the window's commands as a user would and checks that button, shortcut and menu entry have
 * the same effect. The fixture's `ways` turns one command into a list of named callables; tests
 * loop over it, script the file chooser or the answers before a call, then read the grid, files,
 * clipboard or recorded messages. Other tests hold the command table, menus and help text against
 * one another and check when entries are enabled. Order matters within a test: a track header
 * comes before a load, and a load before edits, writes and exports.
 */
#include "../../support/metre.h"
#include "../../support/qt_printers.h"
#include "../editing_fixture.h"
#include "window/commands/command_table.h"
#include "window/commands/edit_commands.h"
#include "window/commands/shaping_commands.h"
#include "window/commands/view_commands.h"

#include <QAction>
#include <QClipboard>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <functional>

namespace tarvel {
namespace {

using test::metre;

template <class Window> class CommandsTest : public test::EditingTest<Window>
{
protected:
    QMenuBar& menus() const { return *test::control<QMenuBar>(*this->window, control::menuBar); }

    QAction* entry(const char* id) const { return test::command(*this->window, id); }

    // The menu titled `title` ("&File").
    QMenu* menu(const QString& title) const
    {
        for (QAction* action : menus().actions())
            if (action->text() == title)
                return action->menu();
        ADD_FAILURE() << "no menu " << title.toStdString();
        return nullptr;
    }

    // The ways the user runs one command: its button where it has one, its shortcut pressed
    // where the focus is, and its menu entry.
    std::vector<std::pair<std::string, std::function<void()>>>
    ways(const char* button, QKeySequence key, const QString& menuTitle, const char* id)
    {
        std::vector<std::pair<std::string, std::function<void()>>> all;
        // Commands with no button pass null and get two ways instead of three, so a loop over Undo
        // runs twice.
        if (button)
            all.push_back({"its button", [this, button] { this->click(button); }});
        // The focus widget is looked up when the way is run, not when the list is built, because
        // an earlier way may have moved the focus. `key[0]` is the first combination of the
        // sequence; a chord of several would be cut to its first.
        all.push_back({"its shortcut", [this, key] {
                           const QKeyCombination combination = key[0];
                           QTest::keyClick(QApplication::focusWidget(), combination.key(),
                                           combination.keyboardModifiers());
                       }});
        // Checks that the entry stands in the named menu before triggering it. A failed ASSERT
        // leaves only this lambda, so the calling test still goes on to its own checks.
        all.push_back({"its menu entry", [this, menuTitle, id] {
                           QAction* action = entry(id);
                           ASSERT_NE(action, nullptr);
                           ASSERT_TRUE(menu(menuTitle)->actions().contains(action));
                           action->trigger();
                       }});
        return all;
    }

    QString report() const
    {
        return test::control<QLabel>(*this->window, control::statusReport)->text();
    }
};

// Each TYPED_TEST below is instantiated once per window type in `BothPrograms`, and `ProgramName`
// supplies the names the instantiations are reported under.
TYPED_TEST_SUITE(CommandsTest, test::BothPrograms, test::ProgramName);

// `run` counts on through all four loops, so a command that did nothing would leave an older
// number behind and fail. With three ways per command the numbers are 1 to 3 for track lengths, 4
// to 6 for loads, 7 to 9 for writes and 10 to 12 for exports.
TYPED_TEST(CommandsTest, EachShortcutAndMenuEntryRunsTheCommandOfItsButton)
{
    using Keys = QKeySequence;
    const auto exportButton = test::exportButtonOf<TypeParam>;
    int run = 0;
    for (const auto& [way, trackHeader] :
         this->ways(control::trackLengthButton, Keys(Qt::CTRL | Qt::Key_T), "&File",
                    command::trackHeader)) {
        SCOPED_TRACE(way);
        ++run;
        this->chooser.choose(this->folder.write("t" + std::to_string(run) + ".trk",
                                                test::trackHeaderFile(run * metre)));
        trackHeader();
        EXPECT_EQ(this->label(control::lengthLabel).text(), QStringLiteral(" %1 Meters").arg(run));
    }
    for (const auto& [way, read] : this->ways(control::readButton, Keys(Qt::CTRL | Qt::Key_O),
                                              "&File", command::readValues)) {
        SCOPED_TRACE(way);
        ++run;
        // The same file is rewritten each time, with 4, 5 and then 6 m as its first value, so the
        // grid shows the new number only if the file was read again.
        this->chooser.choose(
            this->folder.write("oval.3do", test::modelFile({run * metre, 0, 0, 0})));
        read();
        EXPECT_EQ(this->grid().text(1, 2), QString::number(run));
    }
    for (const auto& [way, write] : this->ways(control::writeButton, Keys(Qt::CTRL | Qt::Key_S),
                                               "&File", command::writeValues)) {
        SCOPED_TRACE(way);
        ++run;
        // Column 3 is Back1, which the file stores third, after Forward2: the 7 typed in the first
        // round is written as {6 m, 0, 7 m, 0}.
        this->edit(1, 3, QString::number(run));
        write();
        // The last load read 6 m into Forward1.
        EXPECT_EQ(test::readFile(this->oval()), test::modelFile({6 * metre, 0, run * metre, 0}));
    }
    for (const auto& [way, exportValues] :
         this->ways(exportButton, Keys(Qt::CTRL | Qt::Key_E), "&File", command::exportValues)) {
        SCOPED_TRACE(way);
        ++run;
        this->edit(1, 5, QString::number(run));
        // A fresh name per run, such as e10.qv, keeps an earlier way's file from passing for this
        // one's output.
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
    // The file holds Forward1, Forward2, Back1, Back2 but the grid shows Forward1, Back1,
    // Forward2, Back2, so record 2, stored as 5, 6, 7, 8, reads 5, 7, 6, 8. Later loops build on
    // what earlier ones leave in the cells.
    this->loadValues(
        {metre, 2 * metre, 3 * metre, 4 * metre, 5 * metre, 6 * metre, 7 * metre, 8 * metre});
    for (const auto& [way, undo] :
         this->ways(nullptr, QKeySequence(Qt::CTRL | Qt::Key_Z), "&Edit", command::undo)) {
        SCOPED_TRACE(way);
        this->edit(2, 2, QStringLiteral("9"));
        undo();
        EXPECT_EQ(this->grid().text(2, 2), QStringLiteral("5"));
    }
    int run = 0;
    for (const auto& [way, redo] :
         this->ways(nullptr, QKeySequence(Qt::CTRL | Qt::Key_Y), "&Edit", command::redo)) {
        SCOPED_TRACE(way);
        ++run;
        // Redo needs an undone step first. The values differ, 21 and then 22, so the second way
        // cannot pass on the first one's result; the 22 stays in the cell and turns up in the
        // copied text below.
        this->edit(2, 3, QString::number(20 + run));
        this->undo();
        redo();
        EXPECT_EQ(this->grid().text(2, 3), QString::number(20 + run));
    }
    for (const auto& [way, selectAll] :
         this->ways(nullptr, QKeySequence(Qt::CTRL | Qt::Key_A), "&Edit", command::selectAll)) {
        SCOPED_TRACE(way);
        this->makeCurrent(1, 4);
        selectAll();
        // Rows 1 to 2 and columns 2 to 5: the value cells of both records, without the header row
        // and the two fixed columns on the left.
        EXPECT_EQ(this->grid().selectedRange(), (test::gridRange(1, 2, 2, 5)));
    }
    // With everything selected, each copy puts the same block on the clipboard.
    for (const auto& [way, copy] :
         this->ways(nullptr, QKeySequence(Qt::CTRL | Qt::Key_C), "&Edit", command::copy)) {
        SCOPED_TRACE(way);
        // Cleared first, or the second way would pass on the text the first one copied.
        QGuiApplication::clipboard()->clear();
        copy();
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  QStringLiteral("1\t3\t2\t4\r\n5\t22\t6\t8\r\n"));
    }
    run = 0;
    for (const auto& [way, paste] :
         this->ways(nullptr, QKeySequence(Qt::CTRL | Qt::Key_V), "&Edit", command::paste)) {
        SCOPED_TRACE(way);
        ++run;
        // A single row of two cells, 10 and 10, then 20 and 20; pasted at column 4 it fills
        // Forward2 and Back2 of record 2.
        QGuiApplication::clipboard()->setText(QStringLiteral("%1\t%1\r\n").arg(run * 10));
        this->makeCurrent(2, 4);
        paste();
        EXPECT_EQ(test::rowTexts(this->grid(), 2).mid(4),
                  (QStringList{QString::number(run * 10), QString::number(run * 10)}));
    }
    // Closing asks about the edits, whichever way it comes.
    for (const auto& [way, quit] :
         this->ways(nullptr, QKeySequence(Qt::CTRL | Qt::Key_Q), "&File", command::quit)) {
        SCOPED_TRACE(way);
        this->messages.clear();
        // Cancel keeps the window open, which the second way needs in order to ask again.
        this->messages.answer(Answer::cancel);
        quit();
        EXPECT_EQ(this->messages.questions().size(), 1);
        EXPECT_TRUE(this->window->isVisible());
    }
    EXPECT_TRUE(this->messages.messages().isEmpty());
}

TYPED_TEST(CommandsTest, AnEntryIsEnabledExactlyWhenItsButtonIs)
{
    const std::pair<const char*, const char*> pairs[] = {
        {control::trackLengthButton, command::trackHeader},
        {control::readButton, command::readValues},
        {control::writeButton, command::writeValues},
        {test::exportButtonOf<TypeParam>, command::exportValues},
    };
    // Compares the two states with each other, not with an expected value, so a button and entry
    // that agree on the wrong state would pass here; the explicit checks between the calls pin
    // down the actual state.
    const auto expectAlike = [&](const char* when) {
        for (const auto& [button, id] : pairs) {
            SCOPED_TRACE(testing::Message() << when << ", " << button);
            EXPECT_EQ(this->entry(id)->isEnabled(), this->button(button).isEnabled());
        }
    };
    expectAlike("at start-up");
    EXPECT_FALSE(this->entry(command::readValues)->isEnabled());
    EXPECT_FALSE(this->entry(command::undo)->isEnabled());
    this->readTrackLength(metre);
    expectAlike("after a track header");
    this->loadValues({metre, 0, 0, 0});
    expectAlike("after a load");
    EXPECT_TRUE(this->entry(command::writeValues)->isEnabled());
    // A header refused and a load refused after them disable nothing again.
    this->open(control::trackLengthButton, this->folder.write("bad.trk", {}));
    // Both files are empty and are refused with one message each; what the good files enabled has
    // to survive that.
    this->open(control::readButton, this->folder.write("bad.3do", {}));
    EXPECT_EQ(this->messages.messages().size(), 2);
    expectAlike("after refusals");
    EXPECT_TRUE(this->entry(command::readValues)->isEnabled());
    EXPECT_TRUE(this->entry(command::writeValues)->isEnabled());
}

TYPED_TEST(CommandsTest, EveryCommandStandsInItsMenuAndTheShortcutsListWithItsKeys)
{
    const auto rows = this->window->commands().rowsInMenuOrder();
    // The lower bound keeps the loop below from passing over an empty table, and commands can be
    // added without changing it.
    ASSERT_GE(rows.size(), 19u);
    this->entry(command::keyboardShortcuts)->trigger();
    ASSERT_EQ(this->messages.messages().size(), 1);
    const QString list = this->messages.messages()[0].text;
    // Indexed by the row's `Menu` value, so the titles must stand in the order of that enum.
    const QString menuTitles[] = {"&File", "&Edit", "&View", "&Help"};
    for (const CommandRow* row : rows) {
        SCOPED_TRACE(row->id);
        QAction* action = this->entry(row->id);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->shortcuts(), row->keys);
        if (row->menu != Menu::none) {
            EXPECT_TRUE(this->menu(menuTitles[int(row->menu)])->actions().contains(action));
        }
        for (const QKeySequence& key : row->keys) {
            const QString keyText = key.toString(QKeySequence::NativeText);
            EXPECT_TRUE(list.contains(keyText)) << keyText.toStdString();
        }
    }
}

TYPED_TEST(CommandsTest, ShapingAndUndoAreEnabledExactlyWhenTheyCanAct)
{
    const char* shaping[] = {command::fillLinearly, command::add, command::scale, command::set,
                             command::smooth};
    // Takes the grid's own selection as the measure, so all five commands are checked against the
    // state at the moment of the call.
    const auto expectShaping = [&](const char* when) {
        const bool selected = !this->grid().selectedRange().isEmpty();
        for (const char* id : shaping)
            EXPECT_EQ(this->entry(id)->isEnabled(), selected) << when << ", " << id;
    };
    expectShaping("at start-up");
    this->readTrackLength(100 * metre);
    this->loadValues(
        {metre, 2 * metre, 3 * metre, 4 * metre, 5 * metre, 6 * metre, 7 * metre, 8 * metre});
    expectShaping("after a load");
    this->grid().clearSelection();
    expectShaping("with no cell selected");
    EXPECT_FALSE(this->entry(command::fillLinearly)->isEnabled());

    // Their keys do nothing then: no message, no dialog, no step.
    this->press(Qt::Key_L);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(this->messages.messages().isEmpty());
    EXPECT_TRUE(this->messages.textsAskedFor().isEmpty());
    EXPECT_FALSE(this->entry(command::undo)->isEnabled());
    EXPECT_FALSE(this->entry(command::redo)->isEnabled());

    this->grid().selectCells(test::gridRange(1, 2, 2, 2));
    expectShaping("with cells selected");
    EXPECT_TRUE(this->entry(command::add)->isEnabled());
    this->edit(1, 3, QStringLiteral("9"));
    EXPECT_TRUE(this->entry(command::undo)->isEnabled());
    EXPECT_FALSE(this->entry(command::redo)->isEnabled());
    this->undo();
    EXPECT_FALSE(this->entry(command::undo)->isEnabled());
    EXPECT_TRUE(this->entry(command::redo)->isEnabled());
    // Loading empties the history: the step that could be redone a moment ago belonged to the old
    // values and must not be applied to the new ones.
    this->loadValues({metre, 0, 0, 0});
    expectShaping("after a second load");
    EXPECT_FALSE(this->entry(command::redo)->isEnabled());
}

TYPED_TEST(CommandsTest, ADisabledCommandsShortcutDoesNothing)
{
    // Before a track header there is nothing to read, and nothing to write.
    this->press(Qt::Key_O);
    this->press(Qt::Key_S);
    // An opened file dialog would be recorded as a request and a complaint as a message; the
    // disabled shortcuts may cause neither.
    EXPECT_TRUE(this->chooser.requests().isEmpty());
    EXPECT_TRUE(this->messages.messages().isEmpty());
}

TYPED_TEST(CommandsTest, EveryMenuAndEntryHasAMnemonicOfItsOwn)
{
    QStringList titles;
    for (const QAction* title : this->menus().actions()) {
        titles.append(title->text());
        // A new set for each menu, since a mnemonic has to be unique among the entries of one open
        // menu but may recur in another.
        QSet<QChar> letters;
        for (const QAction* action : title->menu()->actions()) {
            if (action->isSeparator())
                continue;
            const QString text = action->text();
            const auto mark = text.indexOf(QLatin1Char('&'));
            // Without an ampersand `indexOf` gives -1, and `mark + 1` would then take the first
            // letter for the mnemonic, so the test stops here.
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
    // Remembers who holds each key, so a clash can name both commands. Qt treats a shortcut shared
    // by two active actions as ambiguous and triggers neither.
    QMap<QKeySequence, QString> owners;
    for (const QAction* action : this->window->actions())
        for (const QKeySequence& key : action->shortcuts()) {
            EXPECT_FALSE(owners.contains(key))
                << key.toString().toStdString() << ": " << action->text().toStdString() << " and "
                << owners.value(key).toStdString();
            owners.insert(key, action->text());
        }
    // Two known owners show that the loop saw real actions; over an empty list the uniqueness
    // check would hold trivially.
    EXPECT_EQ(owners.value(QKeySequence(Qt::CTRL | Qt::Key_L)), QStringLiteral("Fill &Linearly"));
    EXPECT_EQ(owners.value(QKeySequence(Qt::Key_F9)), QStringLiteral("QV &Plot"));
}

TYPED_TEST(CommandsTest, UndoAndRedoAreNamedAfterTheirSteps)
{
    this->readTrackLength(metre);
    // Sixteen values make four records, enough rows for the block pasted below: 4 rows of 2 cells
    // give the 8 in the step's name.
    this->loadValues(std::vector<std::int32_t>(16, metre));
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\r\n3\t4\r\n5\t6\r\n7\t8\r\n"));
    this->makeCurrent(1, 2);
    this->press(Qt::Key_V);
    EXPECT_EQ(this->entry(command::undo)->text(), QStringLiteral("&Undo Paste of 8 Cells"));
    EXPECT_EQ(this->entry(command::redo)->text(), QStringLiteral("&Redo"));
    this->type(3, 5, QStringLiteral("9"));
    EXPECT_EQ(this->entry(command::undo)->text(), QStringLiteral("&Undo Edit of Record 3, Back2"));
    this->undo();
    EXPECT_EQ(this->entry(command::redo)->text(), QStringLiteral("&Redo Edit of Record 3, Back2"));
    // Cuts the report at its first " at " and compares what stands before it, leaving the rest of
    // the text open.
    EXPECT_EQ(this->report().section(QStringLiteral(" at "), 0, 0),
              QStringLiteral("Undid Edit of Record 3, Back2"));
}

TYPED_TEST(CommandsTest, TheHelpListsEveryShortcutAndTellsTheVersionAndLicence)
{
    this->entry(command::keyboardShortcuts)->trigger();
    ASSERT_EQ(this->messages.messages().size(), 1);
    const QString list = this->messages.messages()[0].text;
    EXPECT_EQ(this->messages.messages()[0].title, QStringLiteral("Keyboard Shortcuts"));
    // Information the user asked for, not a warning.
    EXPECT_TRUE(this->messages.messages()[0].information);
    // Each full fragment ties a key to its label across the markup between them, and the closing <
    // makes the label end there, so a longer name would not match.
    for (const char* line :
         {"<b>Ctrl+T</b></td><td>&nbsp;&nbsp;Get Track Length from .trk<",
          "<b>Ctrl+O</b></td><td>&nbsp;&nbsp;Read QV Values from 3DO<",
          "<b>Ctrl+S</b></td><td>&nbsp;&nbsp;Write QV Values to 3DO<",
          "<b>Ctrl+E</b></td><td>&nbsp;&nbsp;Export QV Values to QV format file<",
          "<b>Ctrl+Q</b></td><td>&nbsp;&nbsp;Quit<",
          "Ctrl+Z",
          "Ctrl+Y",
          "Ctrl+C",
          "Ctrl+V",
          "Ctrl+A</b></td><td>&nbsp;&nbsp;Select All<",
          "F2, Enter",
          "Escape",
          "<b>Ctrl+L</b></td><td>&nbsp;&nbsp;Fill Linearly<",
          "<b>Ctrl+Shift+A</b></td><td>&nbsp;&nbsp;Add<",
          "<b>Ctrl+Shift+S</b></td><td>&nbsp;&nbsp;Scale<",
          "<b>Ctrl+Shift+E</b></td><td>&nbsp;&nbsp;Set<",
          "<b>Ctrl+Shift+M</b></td><td>&nbsp;&nbsp;Smooth<",
          "<b>F9</b></td><td>&nbsp;&nbsp;QV Plot<",
          "<b>Ctrl+Shift+O</b></td><td>&nbsp;&nbsp;Open Reference<",
          "<b>Ctrl+Shift+W</b></td><td>&nbsp;&nbsp;Close Reference<",
          "<b>F8</b></td><td>&nbsp;&nbsp;Go to Next Difference<",
          "<b>Shift+F8</b></td><td>&nbsp;&nbsp;Go to Previous Difference<",
          "<b>Ctrl+Shift+R</b></td><td>&nbsp;&nbsp;Take from Reference<",
          "<b>Left, Right (QV Plot)</b></td><td>&nbsp;&nbsp;Move the current record<",
          "<b>+, - (QV Plot)</b>",
          "<b>Ctrl+Left, Ctrl+Right (QV Plot)</b>",
          "<b>1, 2, 3, 4 (QV Plot)</b>",
          "<b>Ctrl+1 to Ctrl+4 (QV Plot)</b>"})
        EXPECT_TRUE(list.contains(QString::fromUtf8(line))) << line;
    this->entry(command::about)->trigger();
    ASSERT_EQ(this->messages.messages().size(), 2);
    EXPECT_EQ(this->messages.messages()[1].title, QStringLiteral("About Tarvel"));
    // `TARVEL_VERSION` has to be a string literal, as the compiler joins it to its neighbours; the
    // line break after it keeps a longer version from matching.
    EXPECT_TRUE(this->messages.messages()[1].text.startsWith(
        QStringLiteral("Tarvel " TARVEL_VERSION "\n")));
    EXPECT_TRUE(this->messages.messages()[1].text.contains(QStringLiteral("MIT licence")));
}

} // namespace
} // namespace tarvel
