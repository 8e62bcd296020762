// The command line as the table of commands reads it: help, version, and the usage errors,
// whose lists of commands and operands come from the table.

#include "tool_run.h"
#include "tools/tool_commands.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

using test::runTool;

TEST(ToolCommands, TheHelpShowsEverySyntaxOfTheTableAndHelpAndVersionWinOverEverythingElse)
{
    const auto help = runTool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, usageText());
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with(
        "Usage: tarvel-qv info MODEL.3do [--track TRACK.trk] [--json]\n"
        "       tarvel-qv export MODEL.3do [-o OUT] [--csv] [--track TRACK.trk] [--force]\n"
        "       tarvel-qv import MODEL.3do VALUES [--dry-run] [-q]\n"
        "       tarvel-qv diff A B [--json]\n"
        "       tarvel-qv recover MODEL.3do [--keep]\n"
        "       tarvel-qv textconv MODEL.3do\n"
        "       tarvel-qv --help | --version\n"))
        << help.out;
    // Going through the table makes a command that is added without its own entry in the help fail
    // here.
    for (const auto& command : toolCommands())
        EXPECT_NE(help.out.find("\n  " + std::string(command.name) + " "), std::string::npos)
            << command.name;

    // Help wins wherever it stands: after a complete command, after an unknown option and after an
    // unknown command, each of which would otherwise be run or refused.
    for (const std::vector<test::ToolArgument>& arguments :
         std::vector<std::vector<test::ToolArgument>>{
             {"-h"}, {"info", "oval.3do", "--help"}, {"import", "--bogus", "-h"}, {"frob", "-h"}}) {
        const auto run = runTool(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, usageText());
    }
    // The missing MODEL.3do is not reported, because the version is answered before operands are
    // checked.
    const auto version = runTool({"export", "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tarvel-qv " TARVEL_VERSION "\n");
    // After "--" they are file names.
    EXPECT_EQ(runTool({"info", "--", "--help"}).status, 1);
    // "-" alone is a name, never an option: a file that is not there is refused, not the usage.
    const auto dash = runTool({"info", "-"});
    EXPECT_EQ(dash.status, 1) << dash.err;
    EXPECT_TRUE(dash.err.starts_with("tarvel-qv: -: ")) << dash.err;
}

TEST(ToolCommands, AUsageErrorSaysWhatIsWrongAndExitsWithTwo)
{
    // Each row pairs the arguments with the exact reason. The first argument is taken as the
    // command even when it looks like an option, as "--json" does, and "--track=" with nothing
    // after the sign counts as a missing file name. An option is checked against its command, so
    // "--csv" is known to export but not to diff.
    const std::pair<std::vector<test::ToolArgument>, std::string> cases[] = {
        {{}, "no command given"},
        {{"frob", "oval.3do"},
         "unknown command 'frob' (info, export, import, diff, recover or textconv)"},
        {{"--json", "info"},
         "unknown command '--json' (info, export, import, diff, recover or textconv)"},
        {{"info"}, "'info' needs MODEL.3do"},
        {{"import", "oval.3do"}, "'import' needs VALUES"},
        {{"diff"}, "'diff' needs A"},
        {{"textconv"}, "'textconv' needs MODEL.3do"},
        {{"info", "oval.3do", "ring.3do"}, "unexpected 'ring.3do' after 'info' and its file"},
        {{"import", "a", "b", "c"}, "unexpected 'c' after 'import' and its files"},
        {{"info", "oval.3do", "--dry-run"}, "unknown option '--dry-run' for 'info'"},
        {{"diff", "a", "b", "--csv"}, "unknown option '--csv' for 'diff'"},
        {{"info", "oval.3do", "--track"}, "option '--track' needs a file name"},
        {{"info", "oval.3do", "--track="}, "option '--track' needs a file name"},
        {{"info", "oval.3do", "--json=yes"}, "option '--json' takes no value"},
        {{"export", "oval.3do", "-o", "a.qv", "-o", "b.qv"}, "option '-o' given twice"},
        {{"export", "oval.3do", "--track", "oval.trk"}, "option '--track' goes with '--csv'"},
    };
    for (const auto& [arguments, reason] : cases) {
        // The test creates none of the files named in the rows, so status 2 also shows that the
        // command line is judged before a file is opened; a file that cannot be read would give 1
        // for info.
        const auto run = runTool(arguments);
        EXPECT_EQ(run.status, 2) << reason;
        // Standard output stays empty, so a usage error cannot end up in output that is piped on.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tarvel-qv: " + reason + "\nTry 'tarvel-qv --help'.\n");
    }
}

} // namespace
} // namespace tarvel
