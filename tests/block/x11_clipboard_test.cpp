// Copy and Paste, and Ctrl+C and Ctrl+V in both programs, against the real X11 clipboard, with
// xclip as the other program that reads and writes it.

#include "block/block_window.h"
#include "cell/cell_window.h"
#include "support/byte_image.h"
#include "support/gui_driver.h"
#include "support/qt_printers.h"
#include "support/recording_message_presenter.h"
#include "support/scripted_file_chooser.h"
#include "support/temp_folder.h"
#include "window/control_names.h"

#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QPushButton>
#include <memory>

namespace tarvel {
namespace {

using test::clickCell;
using test::pressCell;

// Generous: a loaded machine may be slow, and every wait ends as soon as its condition holds.
constexpr int timeoutMs = 20'000;

template <class Window> class X11ClipboardTest : public testing::Test
{
protected:
    X11ClipboardTest() : window(std::make_unique<Window>(chooser, messages))
    {
        m_xclip.setProgram(qEnvironmentVariable("TARVEL_XCLIP"));
        window->show();
        // A bare X server has no window manager to activate the window; ask X directly.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get(), timeoutMs));
        // Ten records; the cell of row r and column c shows 10r + c.
        std::vector<std::int32_t> values;
        for (int row = 1; row <= 10; ++row)
            for (const int column : {2, 4, 3, 5})
                values.push_back((10 * row + column) * 19685);
        chooser.choose(folder.write("oval.trk", test::trackHeaderFile(0)));
        click(control::trackLengthButton);
        chooser.choose(folder.write("oval.3do", test::modelFile(values)));
        click(control::readButton);
        EXPECT_EQ(grid().rowCount(), 11);
    }

    ~X11ClipboardTest() override
    {
        if (m_xclip.state() != QProcess::NotRunning) {
            m_xclip.kill();
            m_xclip.waitForFinished();
        }
    }

    // Starts xclip on the clipboard selection. This program keeps running its event loop while
    // waiting, or it could not answer xclip's request for the clipboard it owns.
    void startXclip(const QStringList& arguments)
    {
        ASSERT_FALSE(m_xclip.program().isEmpty()) << "TARVEL_XCLIP names no xclip";
        m_xclip.setArguments(QStringList{"-selection", "clipboard"} + arguments);
        m_xclip.start();
        ASSERT_TRUE(m_xclip.waitForStarted(timeoutMs)) << m_xclip.errorString().toStdString();
    }

    QByteArray xclipOutput()
    {
        startXclip({"-o"});
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return m_xclip.state() == QProcess::NotRunning; }, timeoutMs));
        EXPECT_EQ(m_xclip.exitCode(), 0) << m_xclip.readAllStandardError().toStdString();
        return m_xclip.readAllStandardOutput();
    }

    // xclip stays in the foreground and serves the clipboard until the test ends.
    void xclipInput(const QByteArray& bytes)
    {
        startXclip({"-i", "-quiet"});
        m_xclip.write(bytes);
        m_xclip.closeWriteChannel();
    }

    // Waits until this program's clipboard holds what xclip put there.
    void waitForClipboard(const QByteArray& bytes)
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QGuiApplication::clipboard()->text() == QString::fromUtf8(bytes); },
            timeoutMs));
    }

    ValueGrid& grid() const { return *test::control<ValueGrid>(*window, control::grid); }
    void click(const char* name)
    {
        QTest::mouseClick(test::control<QPushButton>(*window, name), Qt::LeftButton);
    }

    // A click makes the cell current; in tarvel_cell it opens the cell editor, which closes
    // without a commit as the focus goes back to the grid.
    void makeCurrent(int row, int column)
    {
        clickCell(grid(), row, column);
        grid().setFocus();
    }
    void pressOnGrid(Qt::Key key) { QTest::keyClick(&grid(), key, Qt::ControlModifier); }
    QList<QStringList> allTexts() const { return test::allTexts(grid()); }

    test::TempFolder folder;
    test::ScriptedFileChooser chooser;
    test::RecordingMessagePresenter messages;
    std::unique_ptr<Window> window;

private:
    QProcess m_xclip;
};

using BlockX11ClipboardTest = X11ClipboardTest<BlockWindow>;

TEST_F(BlockX11ClipboardTest, WhatCopyPutsIsWhatXclipReads)
{
    const CellText edits[] = {{{3, 3}, ""}, {{3, 4}, "\u00e4 b"}};
    window->editCells(edits);
    click(control::multiSelectSwitch);
    clickCell(grid(), 2, 2);
    clickCell(grid(), 3, 4, Qt::ShiftModifier);
    pressCell(grid(), 8, 3, Qt::RightButton);
    click(control::copyButton);

    EXPECT_EQ(xclipOutput(), QByteArray("22\t23\t24\r\n32\t\t\xC3\xA4 b\r\n"));
}

TEST_F(BlockX11ClipboardTest, WhatXclipPutsIsWhatPasteWrites)
{
    const QByteArray bytes("7\t\xC3\xBC\r\n-3\t\r\n");
    xclipInput(bytes);
    waitForClipboard(bytes);

    clickCell(grid(), 5, 3);
    pressCell(grid(), 8, 3, Qt::RightButton);
    click(control::pasteButton);
    EXPECT_EQ(test::rowTexts(grid(), 5).mid(3, 2), (QStringList{"7", "\u00fc"}));
    EXPECT_EQ(test::rowTexts(grid(), 6).mid(3, 2), (QStringList{"-3", ""}));
    EXPECT_EQ(grid().currentRow(), 7);
    EXPECT_EQ(grid().currentColumn(), 3);
    EXPECT_TRUE(messages.messages().isEmpty());
}

using BothPrograms = testing::Types<CellWindow, BlockWindow>;

class ProgramName
{
public:
    template <class Window> static std::string GetName(int)
    {
        return std::is_same_v<Window, CellWindow> ? "tarvel_cell" : "tarvel_block";
    }
};

TYPED_TEST_SUITE(X11ClipboardTest, BothPrograms, ProgramName);

TYPED_TEST(X11ClipboardTest, WhatCtrlCPutsIsWhatXclipReads)
{
    const CellText edit{{4, 3}, "\u00e4 b"};
    this->window->editCells({&edit, 1});
    this->makeCurrent(4, 3);
    this->pressOnGrid(Qt::Key_C);
    EXPECT_EQ(this->xclipOutput(), QByteArray("\xC3\xA4 b\r\n"));
}

TYPED_TEST(X11ClipboardTest, WhatXclipPutsIsWhatCtrlVWritesAtTheCurrentCell)
{
    const QByteArray bytes("7\t\xC3\xBC\r\n-3\t\r\n");
    this->xclipInput(bytes);
    this->waitForClipboard(bytes);

    this->makeCurrent(5, 3);
    this->pressOnGrid(Qt::Key_V);
    EXPECT_EQ(test::rowTexts(this->grid(), 5).mid(2), (QStringList{"52", "7", "\u00fc", "55"}));
    EXPECT_EQ(test::rowTexts(this->grid(), 6).mid(2), (QStringList{"62", "-3", "", "65"}));
    EXPECT_EQ(this->grid().currentRow(), 7);
    EXPECT_EQ(this->grid().currentColumn(), 3);
    EXPECT_TRUE(this->messages.messages().isEmpty());
}

TYPED_TEST(X11ClipboardTest, ABlockFromXclipThatDoesNotFitLeavesEveryCellAsItWas)
{
    const QByteArray bytes("1\t2\t3\r\n4\t5\t6\r\n");
    this->xclipInput(bytes);
    this->waitForClipboard(bytes);

    this->makeCurrent(9, 4);
    const auto before = this->allTexts();
    this->pressOnGrid(Qt::Key_V);
    EXPECT_EQ(this->allTexts(), before);
    EXPECT_EQ(this->grid().currentRow(), 9);
    EXPECT_EQ(this->grid().currentColumn(), 4);
    ASSERT_EQ(this->messages.messages().size(), 1);
    EXPECT_EQ(this->messages.messages()[0].text, QStringLiteral("Data would be truncated"));
}

} // namespace
} // namespace tarvel
