/*
 * Drives a window through the editing fixture and checks three status bar texts: what the last
 * command did, the current cell with its exact value, and how many cells are not yet written. The
 * tests run for each program in test::BothPrograms. A test reads a track length and loads values,
 * then edits, writes, undoes or uses the clipboard and compares the labels between the steps. Each
 * step builds on the state the earlier ones left, so their order matters.
 */
#include "../../support/qt_printers.h"
#include "../editing_fixture.h"
#include "../../support/metre.h"

#include <QClipboard>
#include <QRegularExpression>

namespace tarvel {
namespace {

using test::metre;

template <class Window> class StatusBarTest : public test::EditingTest<Window>
{
protected:
    // The `this->` is needed because the base class depends on Window, so a plain `window` would
    // not be looked up in it.
    QLabel& part(const char* name) const { return *test::control<QLabel>(*this->window, name); }
    QString cell() const { return part(control::statusCell).text(); }
    // A hidden label reads as empty, whatever text it still holds. isVisible also needs the
    // label's parents shown, so a count can be read only while the window is up.
    QString unwritten() const
    {
        const QLabel& label = part(control::statusUnwritten);
        return label.isVisible() ? label.text() : QString();
    }

    // What the last command did, with the time it did it cut off once it has been checked.
    QString report() const
    {
        const QString text = part(control::statusReport).text();
        // The `$` keeps an " at " within a file name from being taken for the time. "Copied 1 cell
        // at 12:34:56" matches from index 13, which leaves "Copied 1 cell".
        static const QRegularExpression time(QStringLiteral(" at \\d\\d:\\d\\d:\\d\\d$"));
        const auto match = time.match(text);
        // A failed check does not stop here: capturedStart is then -1, and left(-1) returns the
        // whole text for the caller's comparison to show.
        EXPECT_TRUE(match.hasMatch()) << text.toStdString();
        return text.left(match.capturedStart());
    }
};

TYPED_TEST_SUITE(StatusBarTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(StatusBarTest, TellsWhatEachTrackFileCommandDid)
{
    // Read straight from the label, since report() would fail on a text with no time in it.
    EXPECT_EQ(this->part(control::statusReport).text(), QString()) << "at start-up";
    this->readTrackLength(1200 * metre);
    EXPECT_EQ(this->report(), QStringLiteral("Read the track length, 1200 m, from oval.trk"));
    this->loadValues({250000, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(this->report(), QStringLiteral("Read 2 QV records from oval.3do"));
    this->edit(1, 3, QStringLiteral("4"));
    this->write();
    // Only record 1 was edited, yet both are reported: the count is of the records written, not of
    // those changed.
    EXPECT_EQ(this->report(), QStringLiteral("Wrote 2 QV records into oval.3do"));
    this->exportTo(this->folder.path("oval.qv"));
    EXPECT_EQ(this->report(), QStringLiteral("Exported 2 QV records to oval.qv"));
    this->loadValues({metre, 0, 0, 0}, "one.3do");
    EXPECT_EQ(this->report(), QStringLiteral("Read 1 QV record from one.3do"));
    // A refusal says so in its message, and the status keeps what was last done.
    this->open(control::readButton, this->folder.write("bad.3do", test::trackHeaderFile(0)));
    // Exactly one message also proves that none of the commands before the refusal raised one.
    EXPECT_EQ(this->messages.messages().size(), 1);
    EXPECT_EQ(this->report(), QStringLiteral("Read 1 QV record from one.3do"));
}

TYPED_TEST(StatusBarTest, ShowsTheCurrentCellAndItsExactValue)
{
    EXPECT_EQ(this->cell(), QString()) << "the header cell current at start-up";
    this->readTrackLength(100 * metre);
    // The second value is -19685 and the fourth 5, so a mix-up of columns would show in the texts
    // below.
    this->loadValues({250000, -19685, 0, 5, 0, 0, 0, 0});
    // The load leaves the first record's Forward1 current.
    EXPECT_EQ(this->cell(), QStringLiteral("Record 1, Forward1: 12.70 m (250 000 file units)"));
    this->makeCurrent(2, 5);
    EXPECT_EQ(this->cell(), QStringLiteral("Record 2, Back2: 0.00 m (0 file units)"));
    this->makeCurrent(1, 2);
    EXPECT_EQ(this->cell(), QStringLiteral("Record 1, Forward1: 12.70 m (250 000 file units)"));
    this->grid().setCurrentCell(1, 5);
    // 5 file units round to 0.00 m, so only the exact count tells this cell from a zero.
    EXPECT_EQ(this->cell(), QStringLiteral("Record 1, Back2: 0.00 m (5 file units)"));
    this->grid().setCurrentCell(1, 0);
    // Column 0 holds no value, so only the record is named.
    EXPECT_EQ(this->cell(), QStringLiteral("Record 1"));
    // An edit of the current cell shows at once, and what the write-back makes of it.
    this->type(1, 3, QStringLiteral("1,5"));
    this->grid().setCurrentCell(1, 3);
    // Only the 1 before the comma counts, and 1 m is 19 685 file units.
    EXPECT_EQ(this->cell(),
              QStringLiteral("Record 1, Back1: \"1,5\" is written as 1 m (19 685 file units)"));
    // A text longer than the bar could show is not read at every change.
    this->edit(1, 3, QString(5000, QLatin1Char('7')));
    EXPECT_EQ(this->cell(), QStringLiteral("Record 1, Back1: a text too long to show here"));
}

TYPED_TEST(StatusBarTest, CountsTheCellsNotWrittenAndDoneKeepsItsRule)
{
    this->readTrackLength(100 * metre);
    this->loadValues(
        {metre, 2 * metre, 3 * metre, 4 * metre, 5 * metre, 6 * metre, 7 * metre, 8 * metre});
    EXPECT_EQ(this->unwritten(), QString());
    this->type(1, 2, QStringLiteral("9"));
    EXPECT_EQ(this->unwritten(), QStringLiteral("1 cell not written"));
    this->type(2, 5, QStringLiteral("9"));
    EXPECT_EQ(this->unwritten(), QStringLiteral("2 cells not written"));
    this->undo();
    EXPECT_EQ(this->unwritten(), QStringLiteral("1 cell not written"));
    this->write();
    EXPECT_EQ(this->unwritten(), QString());
    EXPECT_TRUE(this->done());
    // "Done!" stays up after later edits, as it always has; the status bar tells the rest.
    this->type(2, 2, QStringLiteral("1"));
    EXPECT_TRUE(this->done());
    EXPECT_EQ(this->unwritten(), QStringLiteral("1 cell not written"));
    // The first undo takes back the edit made after the write. The second takes back the 9 that
    // was written, so the grid differs from the file in one cell again: the count compares with
    // the last write and does not count edits.
    this->undo();
    this->undo();
    EXPECT_EQ(this->unwritten(), QStringLiteral("1 cell not written")) << "undone past the write";
}

TYPED_TEST(StatusBarTest, TellsWhatTheClipboardAndUndoDid)
{
    this->readTrackLength(100 * metre);
    // Twelve values make three records, so that row 3 exists for the copy below.
    this->loadValues(std::vector<std::int32_t>(12, metre));
    // Tabs part the cells and CR LF ends a row. The last CR LF must not add a row, so this is 4
    // cells.
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\r\n3\t4\r\n"));
    this->makeCurrent(1, 2);
    this->press(Qt::Key_V);
    EXPECT_EQ(this->report(), QStringLiteral("Pasted 4 cells"));
    this->undo();
    // The paste is a single undo step, so one undo covers all four cells.
    EXPECT_EQ(this->report(), QStringLiteral("Undid Paste of 4 Cells"));
    this->redo();
    EXPECT_EQ(this->report(), QStringLiteral("Redid Paste of 4 Cells"));
    this->makeCurrent(3, 4);
    this->press(Qt::Key_C);
    EXPECT_EQ(this->report(), QStringLiteral("Copied 1 cell"));
}

} // namespace
} // namespace tarvel
