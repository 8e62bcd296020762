/*
 * Checks how a filter text becomes Qt name filters and what a file dialog remembers between
 * showings. A scripted chooser stands in for the user: each test lines up a choice or a cancel,
 * shows the dialog, then reads the dialog's current file and the requests the chooser recorded.
 * The current file carries over from one showing to the next and sets the folder of the next one.
 */
#include "../../support/scripted_file_chooser.h"
#include "window/dialogs/file_dialog.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace tarvel {
namespace {

TEST(FileFilter, ReadsDescriptionAndPatternPairs)
{
    EXPECT_EQ(parseFileFilter(QStringLiteral("TRK|*.trk|")),
              (QList<FileFilter>{{QStringLiteral("TRK"), QStringLiteral("*.trk")}}));
    EXPECT_EQ(parseFileFilter(QStringLiteral("3DO|*.3do|All|*|")).size(), 2);
    EXPECT_TRUE(parseFileFilter(QString()).isEmpty());
}

// Each letter becomes a set of its two cases while digits, dots and stars stay, so OVAL.TRK is
// matched even where file names are case-sensitive.
TEST(FileFilter, MatchesNamesInAnyLetterCase)
{
    EXPECT_EQ(anyCasePattern(QStringLiteral("*.trk")), QStringLiteral("*.[tT][rR][kK]"));
    EXPECT_EQ(anyCasePattern(QStringLiteral("*.3do")), QStringLiteral("*.3[dD][oO]"));
    EXPECT_EQ(qtNameFilter({QStringLiteral("QV"), QStringLiteral("*.qv")}),
              QStringLiteral("QV (*.[qQ][vV])"));
}

class FileDialogTest : public testing::Test
{
protected:
    test::ScriptedFileChooser chooser;
    QWidget window;
    // Declared last, because it is built from the two members above.
    FileDialog dialog{chooser, &window};
};

TEST_F(FileDialogTest, AConfirmedFileBecomesTheCurrentFile)
{
    dialog.setFilter(QStringLiteral("TRK|*.trk|"));
    chooser.choose(QStringLiteral("/tracks/oval.trk"));
    EXPECT_TRUE(dialog.showOpen());
    EXPECT_EQ(dialog.fileName(), QStringLiteral("/tracks/oval.trk"));
    EXPECT_EQ(dialog.fileTitle(), QStringLiteral("oval.trk"));
    EXPECT_EQ(dialog.filePath(), std::filesystem::path("/tracks/oval.trk"));
    ASSERT_EQ(chooser.requests().size(), 1);
    EXPECT_FALSE(chooser.requests()[0].save);
    EXPECT_EQ(chooser.requests()[0].filters.constFirst().pattern, QStringLiteral("*.trk"));
}

TEST_F(FileDialogTest, ACancelledDialogKeepsTheCurrentFile)
{
    chooser.cancel();
    EXPECT_FALSE(dialog.showOpen());
    EXPECT_TRUE(dialog.fileName().isEmpty());
    EXPECT_TRUE(dialog.fileTitle().isEmpty());

    chooser.choose(QStringLiteral("/tracks/oval.3do"));
    dialog.showOpen();
    // Now there is a file to lose: a cancelled save must leave the one opened before.
    chooser.cancel();
    EXPECT_FALSE(dialog.showSave(QStringLiteral("oval.qv")));
    EXPECT_EQ(dialog.fileName(), QStringLiteral("/tracks/oval.3do"));
}

TEST_F(FileDialogTest, DialogsOpenInTheFolderOfTheCurrentFile)
{
    chooser.choose(QStringLiteral("/tracks/oval.trk"));
    dialog.showOpen();
    chooser.choose(QStringLiteral("/tracks/oval.qv"));
    dialog.showSave(QStringLiteral("oval.qv"));
    ASSERT_EQ(chooser.requests().size(), 2);
    // No file has been chosen yet, so no folder is asked for.
    EXPECT_TRUE(chooser.requests()[0].folder.isEmpty());
    EXPECT_EQ(chooser.requests()[1].folder, QStringLiteral("/tracks"));
    EXPECT_TRUE(chooser.requests()[1].save);
    EXPECT_EQ(chooser.requests()[1].proposedName, QStringLiteral("oval.qv"));
}

} // namespace
} // namespace tarvel
