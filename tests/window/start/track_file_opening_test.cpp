/*
 * Opens track files in both program windows by command line and by drop, and checks each outcome
 * against a second window of the same program that got the files through its dialogs. A test gives
 * files to the fixture's window, then stateOf() takes a snapshot of it and chosenInDialogs() one
 * of the reference window, and the two are compared whole, along with the messages shown. Drops
 * are played as Qt drag and drop events sent to the widget under a point, after which the event
 * loop runs once so that the files get opened. The track length has to be known before a model
 * file can be read, so the order of the files matters in nearly every case.
 */
#include "../../support/metre.h"
#include "../../support/qt_printers.h"
#include "../../support/qv_documents.h"
#include "../track_file_command_fixture.h"
#include "core/qv_document.h"
#include "window/control_names.h"
#include "window/dialogs/file_dialog.h"
#include "window/start/track_file_opening.h"

#include <QMimeData>

namespace tarvel {
namespace {

namespace fs = std::filesystem;
using test::ByteImage;

using test::metre;

// Everything of a window that a command can change and the user can see, or the next command
// reads.
struct WindowState
{
    QString caption;
    QString lengthLabel;
    QString recordsLabel;
    bool readEnabled = false;
    bool writeEnabled = false;
    bool exportEnabled = false;
    bool doneShown = false;
    QList<QStringList> rows;
    GridCell currentCell;
    QString currentFile;
    std::int32_t trackLength = 0;
    fs::path loadedFile;

    // Compares every field, so a field added here is compared at once, but PrintTo and the
    // initialiser in stateOf() have to be extended by hand.
    bool operator==(const WindowState&) const = default;
};

// googletest calls this to print a state when a comparison fails. The rows appear as a count only,
// so two states that differ just in a cell's text print alike.
void PrintTo(const WindowState& state, std::ostream* out)
{
    *out << "caption " << state.caption.toStdString() << ", " << state.lengthLabel.toStdString()
         << ", " << state.recordsLabel.toStdString() << ", read " << state.readEnabled << ", write "
         << state.writeEnabled << ", export " << state.exportEnabled << ", done " << state.doneShown
         << ", " << state.rows.size() << " rows, current cell " << state.currentCell.row << ","
         << state.currentCell.column << ", current file " << state.currentFile.toStdString()
         << ", track length " << state.trackLength << ", loaded " << state.loadedFile;
}

template <class Window> class TrackFileOpeningTest : public test::TrackFileCommandTest<Window>
{
protected:
    // The pointer is dereferenced at once, so `name` has to be that of a control of this type in
    // the window.
    template <class Control> const Control& of(const Window& window, const char* name) const
    {
        return *test::control<Control>(window, name);
    }

    WindowState stateOf(const Window& window) const
    {
        const auto& grid = of<ValueGrid>(window, control::grid);
        // The values follow the order in which WindowState declares its fields; several neighbours
        // share a type, so a swapped pair would still compile. The rows start empty and are filled
        // in below. The done label is asked with isHidden(), because isVisible() would also be
        // false whenever the window itself is not on the screen.
        WindowState state{window.windowTitle(),
                          of<QLabel>(window, control::lengthLabel).text(),
                          of<QLabel>(window, control::recordsLabel).text(),
                          of<QPushButton>(window, control::readButton).isEnabled(),
                          of<QPushButton>(window, control::writeButton).isEnabled(),
                          of<QPushButton>(window, test::exportButtonOf<Window>).isEnabled(),
                          !of<QLabel>(window, control::doneLabel).isHidden(),
                          {},
                          grid.currentCell(),
                          window.fileDialog().fileName(),
                          window.trackState().trackLength,
                          window.trackState().loadedFileName};
        for (int row = 0; row < grid.rowCount(); ++row)
            state.rows.append(test::rowTexts(grid, row));
        return state;
    }

    // A window of the same program that was given `files` through its dialogs, and the
    // messages it showed.
    std::pair<WindowState, QStringList> chosenInDialogs(const std::vector<fs::path>& files)
    {
        // Declared before the window, which is given references to both, so that they are
        // destroyed after it.
        test::ScriptedFileChooser dialogs;
        test::RecordingMessagePresenter shown;
        Window reference(dialogs, shown);
        for (const auto& file : files) {
            // The file is set before the click, since the click is what opens the dialog that asks
            // for it. Whatever trackFileKind() does not call a track header goes through the read
            // button.
            dialogs.choose(file);
            const bool isHeader = trackFileKind(this->pathText(file)) == TrackFileKind::trackHeader;
            QTest::mouseClick(test::control<QPushButton>(reference, isHeader
                                                                        ? control::trackLengthButton
                                                                        : control::readButton),
                              Qt::LeftButton);
        }
        // Put together as messageTexts() does it, so that the two lists can be compared.
        QStringList texts;
        for (const auto& message : shown.messages())
            texts.append(message.title + QStringLiteral(": ") + message.text);
        return {stateOf(reference), texts};
    }

    void openFromCommandLine(const std::vector<fs::path>& files)
    {
        // Calls the opening function directly on the fixture's window; no program is started and
        // no arguments are parsed.
        openTrackFiles(*this->window, this->messages, files);
    }

    // The drag and drop events keep only a pointer to this data, so the caller has to hold it
    // until the drop is over.
    std::unique_ptr<QMimeData> filesDragged(const std::vector<QUrl>& urls) const
    {
        auto data = std::make_unique<QMimeData>();
        data->setUrls(QList<QUrl>(urls.begin(), urls.end()));
        return data;
    }

    QUrl urlOf(const fs::path& file) const { return QUrl::fromLocalFile(this->pathText(file)); }

    // A drag onto the widget under `at` that ends in a drop there, delivered as Qt delivers it:
    // the drag goes up from that widget to the first that takes it, and the drop to that one.
    // Returns whether the drag was taken; the files are opened once the drop has ended.
    bool dragAndDrop(const QMimeData& data, QPoint at)
    {
        // childAt() gives null where there is no child widget, so `at` has to lie over one. It is
        // in the window's coordinates, while the events need the widget's own.
        auto* widget = this->window->childAt(at);
        const QPoint local = widget->mapFrom(this->window.get(), at);
        QDragEnterEvent enter(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        // A drag that was not taken gets no drop, as in Qt itself.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(local), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &drop);
        EXPECT_TRUE(drop.isAccepted());
        // Lets the window open the files now that the drop has ended; without it a test would
        // compare the window as it was before.
        QCoreApplication::processEvents();
        return true;
    }

    // Files dropped on a value cell of the grid.
    void drop(const std::vector<QUrl>& urls)
    {
        // The centre of the cell is in the coordinates of the cell surface, and dragAndDrop()
        // wants the window's, hence the mapping. The drag has to be taken even for files that are
        // then refused, as the refusal is a message that follows the drop.
        const auto& grid = this->grid();
        const QPoint cell = test::cellCentre(grid, 0, 3);
        EXPECT_TRUE(dragAndDrop(*filesDragged(urls),
                                test::cellSurface(grid, 0)->mapTo(this->window.get(), cell)));
    }

    // The path in double quotes, as the messages name a file.
    QString fileNamed(const fs::path& file) const
    {
        return QLatin1Char('"') + this->pathText(file) + QLatin1Char('"');
    }

    // The whole message for a model file that is given while no track length is known.
    QString headerFirst(const fs::path& file) const
    {
        return QStringLiteral("Track Header File First: ") + fileNamed(file) +
               QStringLiteral(" was not read: give the track header file (.trk) first, for the "
                              "track length.");
    }

    // The base class is built before these members, so its folder is there to write into. The two
    // model files differ in their number of records, 8 / 4 = 2 and 12 / 4 = 3, so that rows left
    // over from the other file would show.
    const fs::path header = this->folder.write("oval.trk", test::trackHeaderFile(100 * metre));
    const fs::path model =
        this->folder.write("oval.3do", test::modelFile({5 * metre, 2, 3, 4, 5, 6, 7, -8}));
    const fs::path ring = this->folder.write(
        "ring.3do", test::modelFile({1, 2, 3, 4, 9 * metre, 0, 0, 0, 1, 1, 1, 1}));
};

TYPED_TEST_SUITE(TrackFileOpeningTest, test::BothPrograms, test::ProgramName);

// The second model file takes the place of the first: the document ends with the three records of
// ring.3do, while the caption still names all the files read.
TYPED_TEST(TrackFileOpeningTest, FilesOnTheCommandLineEndAsTheSameFilesChosenInTheDialogs)
{
    const std::vector<fs::path> files{this->header, this->model, this->ring};
    this->openFromCommandLine(files);
    EXPECT_EQ(this->messageTexts(), QStringList{});
    const auto [chosen, shown] = this->chosenInDialogs(files);
    EXPECT_EQ(shown, QStringList{});
    EXPECT_EQ(this->stateOf(*this->window), chosen);
    EXPECT_EQ(this->caption(), QStringLiteral("Tarvel oval.trk oval.3do ring.3do"));
    EXPECT_EQ(this->window->document().recordCount(), 3);
}

TYPED_TEST(TrackFileOpeningTest, ExtensionsAreMatchedInAnyLetterCase)
{
    const auto upper = this->folder.write("RING.TRK", test::trackHeaderFile(7 * metre));
    const auto mixed = this->folder.write("Ring.3Do", test::modelFile({1, 2, 3, 4}));
    this->openFromCommandLine({upper, mixed});
    EXPECT_EQ(this->messageTexts(), QStringList{});
    // The reference depends on the letter case too: chosenInDialogs() picks the button to click by
    // trackFileKind().
    EXPECT_EQ(this->stateOf(*this->window), this->chosenInDialogs({upper, mixed}).first);
    EXPECT_EQ(this->caption(), QStringLiteral("Tarvel RING.TRK Ring.3Do"));
}

TYPED_TEST(TrackFileOpeningTest, FilesAreOpenedByTheBytesOfTheirNamesAndShownAsTheyCanBe)
{
    // Latin-1 names, no UTF-8: "\xe9t\xe9" decodes as "\ufffdt\ufffd".
    const auto header = this->folder.write("\xe9t\xe9.trk", test::trackHeaderFile(7 * metre));
    const auto model = this->folder.write("\xe9t\xe9.3do", test::modelFile({1, 2, 3, 4}));
    // Byte e8 is as invalid in UTF-8 here as e9, so this name is shown just like that of the model
    // file above, yet it is another name and no such file exists.
    const auto missing = this->folder.path("\xe8t\xe8.3do");
    this->openFromCommandLine({header, model});
    const QString shown = QStringLiteral("\ufffdt\ufffd");
    EXPECT_EQ(this->caption(), QStringLiteral("Tarvel ") + shown + QStringLiteral(".trk ") + shown +
                                   QStringLiteral(".3do"));
    EXPECT_EQ(this->window->document().recordCount(), 1);
    // The write-back goes into the file read, by its bytes.
    this->edit(1, 2, QStringLiteral("3"));
    this->write();
    // Column 2 is Forward1, the first value of the record, so only that one changes. Had the shown
    // name been used for writing, the file would not have been found.
    EXPECT_EQ(test::readFile(model), test::modelFile({3 * metre, 2, 3, 4}));
    EXPECT_EQ(this->messageTexts(), QStringList{});

    this->openFromCommandLine({missing});
    // The expected text joins the folder and the name without a separator, because the path of an
    // empty name already ends in one.
    EXPECT_EQ(this->messageTexts(),
              QStringList{QStringLiteral("File Error: Cannot read \"") +
                          this->pathText(this->folder.path("")) + shown +
                          QStringLiteral(".3do\": No such file or directory.")});
}

TYPED_TEST(TrackFileOpeningTest, AModelFileBeforeAnyTrackHeaderIsToldAndNotRead)
{
    // The command line is worked through in the order given. The model file is not tried again
    // once the header after it has supplied the track length, so the window ends as if it had been
    // given the header alone.
    this->openFromCommandLine({this->model, this->header});
    EXPECT_EQ(this->messageTexts(), QStringList{this->headerFirst(this->model)});
    EXPECT_EQ(this->stateOf(*this->window), this->chosenInDialogs({this->header}).first);
    EXPECT_FALSE(this->button(control::writeButton).isEnabled());
}

TYPED_TEST(TrackFileOpeningTest, EachFileIsToldAsItsDialogWouldTellIt)
{
    const auto notes = this->folder.write("notes.txt", this->bytesOf("12 7\r\n"));
    // Has the extension of a track header and the content of a model file, so it is refused only
    // when it is read.
    const auto refusedHeader = this->folder.write("model.trk", test::modelFile({1, 2, 3, 4}));
    // A file that fails does not stop the ones after it. As the header was refused there is still
    // no track length, and so the good model file is turned away too, giving three messages in the
    // order of the files.
    this->openFromCommandLine({notes, refusedHeader, this->model});
    // The reference gets only the refused header, the one file of the three whose message comes
    // from reading it.
    const auto [chosen, shown] = this->chosenInDialogs({refusedHeader});
    EXPECT_EQ(this->messageTexts(),
              (QStringList{QStringLiteral("Unknown File Type: ") + this->fileNamed(notes) +
                               QStringLiteral(" is neither a track header file (.trk) nor a track "
                                              "model file (.3do)."),
                           shown.constFirst(), this->headerFirst(this->model)}));
    EXPECT_EQ(shown, QStringList{QStringLiteral("Invalid File Format: This is not a .trk file!")});
    EXPECT_EQ(this->stateOf(*this->window), chosen);
}

TYPED_TEST(TrackFileOpeningTest, ATrackHeaderAndAModelFileDroppedTogetherOpenHeaderFirst)
{
    // The model file is first in the list on purpose: the same order on the command line would
    // have it turned away.
    this->drop({this->urlOf(this->model), this->urlOf(this->header)});
    EXPECT_EQ(this->messageTexts(), QStringList{});
    EXPECT_EQ(this->stateOf(*this->window),
              this->chosenInDialogs({this->header, this->model}).first);

    // A single model file is enough here, as the track length is known from the drop before.
    this->drop({this->urlOf(this->ring)});
    EXPECT_EQ(this->messageTexts(), QStringList{});
    EXPECT_EQ(this->stateOf(*this->window),
              this->chosenInDialogs({this->header, this->model, this->ring}).first);
}

TYPED_TEST(TrackFileOpeningTest, AnyOtherDropIsRefusedWithAMessageAndChangesNothing)
{
    // Gives the window files and an unwritten edit to lose, so that a drop which opened or
    // discarded anything would show.
    this->drop({this->urlOf(this->header), this->urlOf(this->model)});
    this->edit(1, 3, "12.5");
    const auto before = this->stateOf(*this->window);
    const auto edits = test::editsOf(this->window->document());
    const auto notes = this->folder.write("notes.txt", this->bytesOf("x"));
    const QString refused = QStringLiteral("Drop Refused: Drop one track file, or a track header "
                                           "file (.trk) and a track model file (.3do) together.");
    // Two model files, a header twice, a header with a file of another kind, three files, and a
    // URL that is no local file all get the general refusal. A lone file is allowed by number, so
    // the last case is told by its type instead.
    const std::pair<std::vector<QUrl>, QString> cases[] = {
        {{this->urlOf(this->model), this->urlOf(this->ring)}, refused},
        {{this->urlOf(this->header), this->urlOf(this->header)}, refused},
        {{this->urlOf(this->header), this->urlOf(notes)}, refused},
        {{this->urlOf(this->header), this->urlOf(this->model), this->urlOf(this->ring)}, refused},
        {{QUrl(QStringLiteral("https://example.org/oval.3do"))}, refused},
        {{this->urlOf(notes)},
         QStringLiteral("Unknown File Type: ") + this->fileNamed(notes) +
             QStringLiteral(" is neither a track header file (.trk) nor a "
                            "track model file (.3do).")},
    };
    for (const auto& [urls, message] : cases) {
        // Leaves just the message of the drop that follows.
        this->messages.clear();
        this->drop(urls);
        EXPECT_EQ(this->messageTexts(), QStringList{message});
        EXPECT_EQ(this->stateOf(*this->window), before);
        EXPECT_EQ(test::editsOf(this->window->document()), edits);
    }
    // The edit was never written, so the file has to hold its first bytes still.
    EXPECT_EQ(test::readFile(this->model), test::modelFile({5 * metre, 2, 3, 4, 5, 6, 7, -8}));
}

TYPED_TEST(TrackFileOpeningTest, FilesDroppedOnAnyControlReachTheWindowAndTextIsNotTaken)
{
    const auto files = this->filesDragged({this->urlOf(this->header)});
    // From the control's own coordinates to the window's, which dragAndDrop() expects.
    const auto centreOf = [&](const QWidget& control) {
        return control.mapTo(this->window.get(), control.rect().center());
    };
    EXPECT_TRUE(this->dragAndDrop(*files, centreOf(this->button(control::trackLengthButton))));
    EXPECT_TRUE(this->dragAndDrop(*files, centreOf(this->label(control::recordsLabel))));
    EXPECT_EQ(this->messageTexts(), QStringList{});
    // The header was dropped twice, once on each control, so the reference opens it twice as well.
    EXPECT_EQ(this->stateOf(*this->window),
              this->chosenInDialogs({this->header, this->header}).first);

    QMimeData text;
    text.setText(QStringLiteral("12"));
    // Text carries no URLs and is turned down when the drag enters, so no drop is sent.
    EXPECT_FALSE(this->dragAndDrop(text, centreOf(this->grid())));
}

} // namespace
} // namespace tarvel
