/*
 * Drives edits, pastes, write-backs, loads, undo and redo through the window and checks that grid,
 * marks, caption and file agree after them. The thread through the tests is that an undo step
 * reaches back across a write-back, after which a cell can differ from the file though nothing new
 * was typed, while a load ends the history. Grid and file order the four values of a record
 * differently: columns 2 to 5 show Forward1, Back1, Forward2, Back2, and the file holds Forward1,
 * Forward2, Back1, Back2. Grid rows count from 1 for the first record, and model rows from 0.
 */
#include "../../support/metre.h"
#include "../editing_fixture.h"
#include "core/store_rule.h"
#include "window/grid_view/qv_document_model.h"

#include <QClipboard>
#include <QLabel>
#include <QSignalSpy>
#include <functional>
#include <optional>
#include <set>

namespace tarvel {
namespace {

using test::metre;
// 5.7 m: the cell shows 5.
constexpr std::int32_t withFraction = 5 * metre + 13780;

template <class Window> class UndoTest : public test::EditingTest<Window>
{
protected:
    // The track length comes first, since a model file is not read without it.
    void SetUp() override { this->readTrackLength(100 * metre); }

    // In file order. Forward1 shows 5 but holds 5.7 m, so an undo that restored the shown text
    // instead of the value would write a different number.
    void loadOneRecord() { this->loadValues({withFraction, 2 * metre, 3 * metre, 4 * metre}); }
};

TYPED_TEST_SUITE(UndoTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(UndoTest, EditsUndoneAndRedoneAreWhatTheWriteBackWrites)
{
    // Record 1 in file order: Forward1 5.7 m, Forward2 2 m, Back1 3 m, Back2 4 m.
    const auto type = [this](int column, const char* text) {
        // Makes a step to be run later, so column and text are captured by value; a reference
        // would outlive the call.
        return [this, column, text] { this->type(1, column, QString::fromLatin1(text)); };
    };
    const std::function<void()> undo = [this] { this->undo(); };
    const std::function<void()> redo = [this] { this->redo(); };
    const std::function<void()> write = [this] { this->write(); };
    // A load over edits not written gives them up.
    const std::function<void()> load = [this] {
        // The answer is set only when there are unwritten edits, as only then does the load ask.
        if (this->window->isWindowModified())
            this->messages.answer(Answer::discard);
        this->loadOneRecord();
    };
    const struct
    {
        const char* name;
        std::vector<std::function<void()>> steps;
        // In file order, whereas `values` below is in column order. This is why 2 m and 3 m here
        // face "3" and "2" there.
        std::initializer_list<std::int32_t> written;
        QStringList values; // Forward1, Back1, Forward2, Back2
        // Without a value the current cell is not checked.
        std::optional<GridCell> current;
    } cases[] = {
        {"an edit undone",
         {type(2, "8"), undo},
         {withFraction, 2 * metre, 3 * metre, 4 * metre},
         {"5", "3", "2", "4"},
         GridCell{1, 2}},
        {"an edit undone and redone",
         {type(2, "8"), undo, redo},
         {8 * metre, 2 * metre, 3 * metre, 4 * metre},
         {"8", "3", "2", "4"},
         GridCell{1, 2}},
        {"the second of two edits undone",
         {type(2, "8"), type(3, "9"), undo},
         {8 * metre, 2 * metre, 3 * metre, 4 * metre},
         {"8", "3", "2", "4"},
         GridCell{1, 3}},
        {"two edits undone, one redone",
         {type(2, "8"), type(3, "9"), undo, undo, redo},
         {8 * metre, 2 * metre, 3 * metre, 4 * metre},
         {"8", "3", "2", "4"},
         GridCell{1, 2}},
        {"more undos than edits",
         {type(2, "8"), undo, undo},
         {withFraction, 2 * metre, 3 * metre, 4 * metre},
         {"5", "3", "2", "4"},
         GridCell{1, 2}},
        {"an undo after a write-back gives back the value as read, fraction and all",
         {type(2, "8"), write, undo},
         {withFraction, 2 * metre, 3 * metre, 4 * metre},
         {"5", "3", "2", "4"},
         GridCell{1, 2}},
        {"and a redo writes the edit again",
         {type(2, "8"), write, undo, redo},
         {8 * metre, 2 * metre, 3 * metre, 4 * metre},
         {"8", "3", "2", "4"},
         GridCell{1, 2}},
        {"undos across a write-back, back to the load",
         {type(4, "4.5"), write, type(4, "6"), undo, undo},
         {withFraction, 2 * metre, 3 * metre, 4 * metre},
         {"5", "3", "2", "4"},
         GridCell{1, 4}},
        {"one undo across a write-back keeps what was written",
         {type(4, "4.5"), write, type(4, "6"), undo},
         {withFraction, 88582, 3 * metre, 4 * metre},
         {"5", "3", "4.5", "4"},
         GridCell{1, 4}},
        // After an undo across a write-back the document knows which values the file holds,
        // and forgets it as soon as they no longer differ from the cells'.
        {"an undo across a write-back, then a new load",
         {type(2, "8"), write, undo, load},
         {withFraction, 2 * metre, 3 * metre, 4 * metre},
         {"5", "3", "2", "4"},
         GridCell{1, 2}},
        {"an undo across a write-back, written, then written again",
         {type(2, "8"), write, undo, write, write},
         {withFraction, 2 * metre, 3 * metre, 4 * metre},
         {"5", "3", "2", "4"},
         GridCell{1, 2}},
        {"two written edits of one cell undone",
         {type(2, "8"), write, type(2, "9"), write, undo, undo},
         {withFraction, 2 * metre, 3 * metre, 4 * metre},
         {"5", "3", "2", "4"},
         GridCell{1, 2}},
        // The editors leave the current cell where each program puts it after Enter.
        {"an edit after an undo leaves nothing to redo",
         {type(2, "8"), undo, type(3, "9"), redo},
         {withFraction, 2 * metre, 9 * metre, 4 * metre},
         {"5", "9", "2", "4"},
         std::nullopt},
    };
    // One window serves all cases, and each starts with a load, which drops the steps of the case
    // before. Traced for the undos across a write-back: 4.5 is written, 6 is typed, the first undo
    // brings back 4.5 and the second the 2 m as loaded. The file still holds 4.5 then, so the
    // write below has a value to put back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load();
        for (const auto& step : c.steps)
            step();
        if (c.current) {
            EXPECT_EQ(this->grid().currentRow(), c.current->row);
            EXPECT_EQ(this->grid().currentColumn(), c.current->column);
        }
        // The first two columns hold no values of the record and are skipped.
        EXPECT_EQ(test::rowTexts(this->grid(), 1).mid(2), c.values);
        // Every case ends with a write-back, even one that wrote before, so the file shows what
        // the document would write after the last step.
        this->write();
        EXPECT_EQ(test::readFile(this->oval()), test::modelFile(c.written));
        EXPECT_TRUE(this->messages.messages().isEmpty());
    }
}

TYPED_TEST(UndoTest, TheModifiedMarkShowsExactlyWhileEditsAreNotWritten)
{
    this->loadOneRecord();
    const QString loaded = QStringLiteral("Tarvel oval.trk oval.3do");
    const QString marked = loaded + QLatin1Char('*');
    // The steps are one chain on the same window, each starting from what the one before left, so
    // they cannot be reordered or run alone. Take the write-back of 8: the undo after it puts 5.7
    // m in the cell while the file holds 8, so the mark returns, and the redo makes cell and file
    // equal and clears it. Typing the 8 that is already shown is no edit.
    const struct
    {
        const char* name;
        std::function<void()> step;
        QString caption;
    } steps[] = {
        {"an edit", [this] { this->type(1, 2, QStringLiteral("8")); }, marked},
        {"undone back to the load", [this] { this->undo(); }, loaded},
        {"redone", [this] { this->redo(); }, marked},
        {"written", [this] { this->write(); }, loaded},
        {"undone after the write-back", [this] { this->undo(); }, marked},
        {"redone to what was written", [this] { this->redo(); }, loaded},
        {"the text the cell shows anyway", [this] { this->type(1, 2, QStringLiteral("8")); },
         loaded},
        {"another edit", [this] { this->type(1, 3, QStringLiteral("9")); }, marked},
        {"a load, the edits given up",
         [this] {
             // The edit of column 3 is still unwritten here, so the load asks. It also adds the
             // file's name to the caption once more.
             this->messages.answer(Answer::discard);
             this->loadOneRecord();
         },
         loaded + QStringLiteral(" oval.3do")},
        {"an undo after the load", [this] { this->undo(); }, loaded + QStringLiteral(" oval.3do")},
    };
    for (const auto& [name, step, caption] : steps) {
        step();
        EXPECT_EQ(this->caption(), caption) << name;
    }
    // The load started anew: nothing of the edits before it comes back.
    EXPECT_EQ(test::rowTexts(this->grid(), 1).mid(2), (QStringList{"5", "3", "2", "4"}));
}

TYPED_TEST(UndoTest, AWriteBackClearsTheMarksAndShowsWhatTheFileHoldsAndAnUndoPastItMarksAgain)
{
    this->loadOneRecord();
    // Asks the model for the marks of the first record, whose row is 0 there and 1 in the grid.
    const auto marked = [this] {
        QList<bool> marks;
        for (int column = 2; column < 6; ++column)
            marks.append(this->grid()
                             .model()
                             ->index(0, column)
                             .data(QvDocumentModel::UnwrittenRole)
                             .toBool());
        return marks;
    };
    this->type(1, 3, QStringLiteral("1,5"));
    this->type(1, 4, QStringLiteral("12.5"));
    // Forward1, Back1, Forward2, Back2.
    EXPECT_EQ(marked(), (QList<bool>{false, true, true, false}));

    // The write-back asks first, because "1,5" is no plain number and will be stored as its
    // leading number.
    this->messages.answer(Answer::write); // "1,5" is written as 1 m
    this->write();
    EXPECT_EQ(marked(), (QList<bool>{false, false, false, false}));
    // "1,5" was written as 1 m and shows it; the plain number keeps its text.
    EXPECT_EQ(test::rowTexts(this->grid(), 1).mid(2), (QStringList{"5", "1", "12.5", "4"}));

    // Takes back the 12.5: the cell shows 2 again while the file holds 12.5, so it is marked.
    // Column 3 still agrees with the file.
    this->undo();
    EXPECT_EQ(marked(), (QList<bool>{false, false, true, false}));
    EXPECT_EQ(test::rowTexts(this->grid(), 1).mid(2), (QStringList{"5", "1", "2", "4"}));
    // Now column 3 is back at 3 m against the 1 m in the file, so both cells are marked.
    this->undo();
    EXPECT_EQ(marked(), (QList<bool>{false, true, true, false}));
    EXPECT_EQ(test::rowTexts(this->grid(), 1).mid(2), (QStringList{"5", "3", "2", "4"}));
    // Both cells equal the file again. The redo brings back "1" and not the typed "1,5", as the
    // write-back settled what the cell stands for.
    this->redo();
    this->redo();
    EXPECT_EQ(marked(), (QList<bool>{false, false, false, false}));
    EXPECT_EQ(test::rowTexts(this->grid(), 1).mid(2), (QStringList{"5", "1", "12.5", "4"}));
    // The export agrees with the grid and the file.
    const auto exported = this->folder.path("oval.qv");
    this->exportTo(exported);
    EXPECT_TRUE(this->messages.messages().isEmpty());
    // In the order of the columns and with the texts as shown: Forward1 is exported as 5, though
    // 5.7 m is held.
    EXPECT_EQ(test::readFile(exported), this->bytesOf("5 1 12.5 4 \r\n"));
}

TYPED_TEST(UndoTest, UndoAndRedoBringTheFirstChangedCellIntoView)
{
    // Enough records for row 150 to lie out of view when the grid is scrolled to the top.
    this->loadValues(std::vector<std::int32_t>(4 * 200, metre));
    auto& grid = this->grid();
    this->edit(150, 4, QStringLiteral("7"));
    const auto inView = [&grid] {
        const QRect cell = grid.visualRect(grid.model()->index(150 - 1, 4));
        return grid.viewport()->rect().contains(cell);
    };
    // Undo, then redo. Both times the grid is scrolled away and another cell made current, so that
    // the step itself has to bring the cell back; the assertion makes sure it was out of view.
    for (const auto& key : {Qt::Key_Z, Qt::Key_Y}) {
        grid.scrollToTop();
        this->makeCurrent(1, 2);
        ASSERT_FALSE(inView());
        this->press(key);
        EXPECT_EQ(grid.currentRow(), 150);
        EXPECT_EQ(grid.currentColumn(), 4);
        EXPECT_TRUE(inView());
    }
    EXPECT_EQ(grid.text(150, 4), QStringLiteral("7"));
}

TYPED_TEST(UndoTest, APasteOfEightThousandCellsIsOneStepUndoneInOneUpdate)
{
    // The paste starts at record 2, which leaves 2000 records of 4 cells, the eight thousand of
    // the name.
    constexpr int records = 2001;
    this->loadValues(std::vector<std::int32_t>(4 * records, metre));
    // An edit next to the pasted block, in a step of its own, which the undo of the paste must
    // leave alone.
    this->type(1, 5, QStringLiteral("-9"));
    QString block;
    // Each %1 is replaced by the row, so row 2 gives 2, 2.5, -2 and, after the last tab, an empty
    // fourth cell. That empty text is pasted as well and replaces the value shown.
    for (int row = 2; row <= records; ++row)
        block += QStringLiteral("%1\t%1.5\t-%1\t\r\n").arg(row);
    QGuiApplication::clipboard()->setText(block);
    this->makeCurrent(2, 2);
    this->press(Qt::Key_V);
    ASSERT_EQ(test::rowTexts(this->grid(), records).mid(2),
              (QStringList{"2001", "2001.5", "-2001", ""}));

    // Set up after the paste, so it counts the updates of the undo and the redo only. One signal
    // per cell would make it 8000 for each.
    QSignalSpy updates(this->grid().model(), &QAbstractItemModel::dataChanged);
    this->undo();
    EXPECT_EQ(updates.size(), 1);
    for (const int row : {2, 1000, records})
        EXPECT_EQ(test::rowTexts(this->grid(), row).mid(2), (QStringList{"1", "1", "1", "1"}))
            << row;
    EXPECT_EQ(this->grid().text(1, 5), QStringLiteral("-9"));
    // The undo makes the first cell of the block current, where the paste began.
    EXPECT_EQ(this->grid().currentRow(), 2);
    EXPECT_EQ(this->grid().currentColumn(), 2);

    this->redo();
    EXPECT_EQ(updates.size(), 2);
    EXPECT_EQ(test::rowTexts(this->grid(), 1000).mid(2),
              (QStringList{"1000", "1000.5", "-1000", ""}));
}

TYPED_TEST(UndoTest, APastedBlockAndEditsInsideAndBesideItAreUndoneAndRedoneExactly)
{
    // Four records of 5.7 m: every cell shows 5 and holds more.
    const std::vector<std::int32_t> loaded(4 * 4, withFraction);
    this->loadValues(loaded);
    const auto texts = [this] {
        QList<QStringList> rows;
        for (int row = 1; row <= 4; ++row)
            rows.append(test::rowTexts(this->grid(), row).mid(2));
        return rows;
    };
    // The text of the count, or an empty string while the label is hidden, which is how no
    // unwritten cells are shown.
    const auto unwritten = [this] {
        const auto& label = *test::control<QLabel>(*this->window, control::statusUnwritten);
        return label.isVisible() ? label.text() : QString();
    };
    const QStringList five{"5", "5", "5", "5"};
    const QList<QStringList> before{five, five, five, five};

    // Records 2 and 3, Back1 and Forward2: whole metres, a text read as its leading number,
    // "-0" and a decimal.
    QGuiApplication::clipboard()->setText(QStringLiteral("12\t1,5\r\n-0\t12.5\r\n"));
    this->makeCurrent(2, 3);
    this->press(Qt::Key_V);
    const QList<QStringList> pasted{five, {"5", "12", "1,5", "5"}, {"5", "-0", "12.5", "5"}, five};
    ASSERT_EQ(texts(), pasted);
    EXPECT_EQ(unwritten(), QStringLiteral("4 cells not written"));
    // This cell was pasted into and is counted already, so it adds nothing. The next edit lies
    // beside the block and takes the count from 4 to 5.
    this->type(2, 3, QStringLiteral("7"));
    this->type(2, 5, QStringLiteral("9.25"));
    const QList<QStringList> edited{
        five, {"5", "7", "1,5", "9.25"}, {"5", "-0", "12.5", "5"}, five};
    EXPECT_EQ(texts(), edited);
    EXPECT_EQ(unwritten(), QStringLiteral("5 cells not written"));

    // Two undos for the two typed edits; the third takes back the pasted block as a whole.
    this->undo();
    this->undo();
    EXPECT_EQ(texts(), pasted);
    this->undo();
    EXPECT_EQ(texts(), before);
    EXPECT_EQ(unwritten(), QString());
    this->redo();
    EXPECT_EQ(texts(), pasted);
    this->redo();
    this->redo();
    EXPECT_EQ(texts(), edited);
    EXPECT_EQ(unwritten(), QStringLiteral("5 cells not written"));

    // Written as the store rule reads each edit, and every other value as it was read.
    auto written = loaded;
    // A record starts at 4 * (record - 1), and the second number is the place in file order, so
    // Back1 of record 2 is 4 + 2 = 6.
    written[4 + 2] = 7 * metre;                // record 2, Back1
    // The expected units come from the store rule itself; the result is dereferenced, so the text
    // has to be one the rule can read.
    written[4 + 1] = *storedFileUnits("1,5");  // record 2, Forward2
    written[4 + 3] = *storedFileUnits("9.25"); // record 2, Back2
    written[8 + 2] = 0;                        // record 3, Back1
    written[8 + 1] = *storedFileUnits("12.5"); // record 3, Forward2
    // Needed for "1,5", about which the write-back asks.
    this->messages.answer(Answer::write);
    this->write();
    EXPECT_EQ(test::readFile(this->oval()), test::modelFile(written));
    EXPECT_EQ(unwritten(), QString());
    // After the write "1,5" shows the 1 that was stored. The "-0" below keeps its text, though the
    // file holds 0 for it.
    EXPECT_EQ(test::rowTexts(this->grid(), 2).mid(2), (QStringList{"5", "7", "1", "9.25"}));
    EXPECT_EQ(test::rowTexts(this->grid(), 3).mid(2), (QStringList{"5", "-0", "12.5", "5"}));
}

TYPED_TEST(UndoTest, APasteAndItsUndoOnOneRowRepaintEveryCellOfIt)
{
    this->loadValues(std::vector<std::int32_t>(4 * 3, metre));
    QSignalSpy updates(this->grid().model(), &QAbstractItemModel::dataChanged);
    // True when the updates since the last look named every cell of `row` from column 2 to 4.
    const auto repaintedCellsOfRow = [&](int row) {
        std::set<int> columns;
        // Each signal carries the top left and bottom right cell of a rectangle. The columns of
        // those that touch the row are gathered, so several smaller updates would do as well as
        // one.
        for (const auto& update : updates) {
            const auto from = update[0].toModelIndex();
            const auto to = update[1].toModelIndex();
            if (from.row() <= row - 1 && row - 1 <= to.row())
                for (int column = from.column(); column <= to.column(); ++column)
                    columns.insert(column);
        }
        // The next look must not count these updates again.
        updates.clear();
        // std::ranges::includes needs sorted ranges, which a std::set gives.
        return std::ranges::includes(columns, std::set{2, 3, 4});
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("7\t8\t9\r\n"));
    this->makeCurrent(2, 2);
    // Drops the updates that came before the paste, such as any from making the cell current.
    updates.clear();
    this->press(Qt::Key_V);
    ASSERT_EQ(test::rowTexts(this->grid(), 2).mid(2), (QStringList{"7", "8", "9", "1"}));
    EXPECT_TRUE(repaintedCellsOfRow(2));
    this->undo();
    ASSERT_EQ(test::rowTexts(this->grid(), 2).mid(2), (QStringList{"1", "1", "1", "1"}));
    EXPECT_TRUE(repaintedCellsOfRow(2));
    this->redo();
    EXPECT_TRUE(repaintedCellsOfRow(2));
}

TYPED_TEST(UndoTest, InTheTextBoxTheKeysOfUndoAndRedoEditItsText)
{
    this->loadOneRecord();
    // An undo that reached the cells instead of the text box would take this 9 away, which the
    // loop below checks after each key.
    this->type(1, 3, QStringLiteral("9"));
    auto& box = this->textBox();
    // A single click opens the text box in the one program, a double click in the other.
    if constexpr (TestFixture::isCellProgram)
        test::clickCell(this->grid(), 1, 2);
    else
        test::doubleClickCell(this->grid(), 1, 2);
    const QString opened = box.text();
    // The typed text replaces the one the box opened with and is a single step of the box's own
    // undo, so one Ctrl+Z leads back to `opened`.
    QTest::keyClicks(&box, QStringLiteral("123"));
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    } keys[] = {
        {Qt::Key_Z, Qt::ControlModifier, opened},
        {Qt::Key_Y, Qt::ControlModifier, QStringLiteral("123")},
        {Qt::Key_Z, Qt::ControlModifier, opened},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("123")},
    };
    for (const auto& [key, modifiers, text] : keys) {
        QTest::keyClick(&box, key, modifiers);
        EXPECT_EQ(box.text(), text);
        EXPECT_TRUE(box.hasFocus());
        EXPECT_EQ(this->grid().text(1, 3), QStringLiteral("9"));
    }
    // Only now does the text reach the cell, as one edit of the grid.
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(this->grid().text(1, 2), QStringLiteral("123"));
    // The cells' own undo takes the commit back, and then the edit before it.
    this->undo();
    this->undo();
    EXPECT_EQ(test::rowTexts(this->grid(), 1).mid(2), (QStringList{"5", "3", "2", "4"}));
}

} // namespace
} // namespace tarvel
