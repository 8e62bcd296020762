/*
 * Turns command lines into typed requests and checks which files, options and flags each request
 * carries, or which reason a refusal gives. Most checks call the parser directly and open the
 * variant it returns, so the files named need not exist. Help, version and the usage errors also
 * go through the whole tool, to tie the parsed result to the exit status and to the stream the
 * text lands on.
 */
#include "tool_run.h"
#include "tools/tool_arguments.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

using test::runTool;

// Lets a test write its arguments as a braced list. A usage error comes back as a failed Outcome,
// so callers assert success before they take value().
Outcome<ToolRequest> parsed(std::initializer_list<std::string> arguments)
{
    const std::vector<std::string> list(arguments);
    return parseToolArguments(list);
}

TEST(ToolArguments, ReadsEachCommandWithItsFilesAndOptionsInAnyOrder)
{
    // The options stand on both sides of the file: only the word after "--track" belongs to an
    // option, and "oval.3do" is left as the operand.
    const auto info = parsed({"info", "--json", "oval.3do", "--track", "oval.trk"});
    ASSERT_TRUE(info) << info.failure().message;
    const auto& infoRequest = std::get<InfoRequest>(info.value());
    EXPECT_EQ(infoRequest.modelFile, "oval.3do");
    EXPECT_EQ(infoRequest.trackFile, std::filesystem::path("oval.trk"));
    EXPECT_TRUE(infoRequest.json);

    // The form with "=" carries the file name in the same argument.
    const auto plainInfo = parsed({"info", "oval.3do", "--track=ring.trk"});
    ASSERT_TRUE(plainInfo);
    EXPECT_EQ(std::get<InfoRequest>(plainInfo.value()).trackFile,
              std::filesystem::path("ring.trk"));
    EXPECT_FALSE(std::get<InfoRequest>(plainInfo.value()).json);

    const auto toFile = parsed({"export", "-o", "out.qv", "oval.3do"});
    ASSERT_TRUE(toFile);
    const auto& exportRequest = std::get<ExportRequest>(toFile.value());
    EXPECT_EQ(exportRequest.modelFile, "oval.3do");
    EXPECT_EQ(exportRequest.outputFile, std::filesystem::path("out.qv"));
    EXPECT_FALSE(exportRequest.toStandardOutput);

    const auto toDefault = parsed({"export", "oval.3do"});
    ASSERT_TRUE(toDefault);
    // With no "-o" the request leaves the output file unset, and it is not standard output either.
    EXPECT_FALSE(std::get<ExportRequest>(toDefault.value()).outputFile);

    const auto toOutput = parsed({"export", "oval.3do", "-o", "-"});
    ASSERT_TRUE(toOutput);
    // "-" after "-o" sets the flag in place of a path, so no file called "-" is asked for.
    EXPECT_TRUE(std::get<ExportRequest>(toOutput.value()).toStandardOutput);
    EXPECT_FALSE(std::get<ExportRequest>(toOutput.value()).outputFile);

    // "-" alone is a name, never an option.
    const auto dash = parsed({"info", "-"});
    ASSERT_TRUE(dash) << dash.failure().message;
    EXPECT_EQ(std::get<InfoRequest>(dash.value()).modelFile, "-");

    // After "--" a name that starts with "-" is a file.
    const auto import = parsed({"import", "--dry-run", "--", "-oval.3do", "--json"});
    ASSERT_TRUE(import);
    // "--dry-run" stands before the "--" and still counts as an option, while "--json" after it
    // fills the second operand.
    const auto& importRequest = std::get<ImportRequest>(import.value());
    EXPECT_EQ(importRequest.modelFile, "-oval.3do");
    EXPECT_EQ(importRequest.valuesFile, "--json");
    EXPECT_TRUE(importRequest.dryRun);
}

TEST(ToolArguments, HelpAndVersionWinOverEverythingElse)
{
    // Help is found after a complete command, and also where the operands are missing or an
    // unknown option follows, which alone would be usage errors.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"info", "oval.3do", "--help"}, {"import", "-h", "--bogus"}}) {
        const auto request = parseToolArguments(arguments);
        ASSERT_TRUE(request) << arguments.back();
        EXPECT_TRUE(std::holds_alternative<HelpRequest>(request.value())) << arguments.back();
    }
    // The export has no model file here, yet that is not reported.
    const auto version = parsed({"export", "--version"});
    ASSERT_TRUE(version);
    EXPECT_TRUE(std::holds_alternative<VersionRequest>(version.value()));

    const auto help = runTool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, usageText());
    EXPECT_TRUE(help.out.starts_with("Usage: tarvel-qv info MODEL.3do"));
    // Help that was asked for is a result, not an error: it goes to standard output with status 0.
    EXPECT_EQ(help.err, "");

    const auto versionRun = runTool({"--version"});
    EXPECT_EQ(versionRun.status, 0);
    EXPECT_EQ(versionRun.out, "tarvel-qv " TARVEL_VERSION "\n");
}

TEST(ToolArguments, AUsageErrorSaysWhatIsWrongAndExitsWithTwo)
{
    // The first argument is taken as the command even when it looks like an option, as in "--json
    // info". An empty name after "--track=" counts as a missing one, and a reason says "file" or
    // "files" by the number of operands the command takes.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "no command given"},
        {{"frob", "oval.3do"}, "unknown command 'frob' (info, export, import or recover)"},
        {{"--json", "info"}, "unknown command '--json' (info, export, import or recover)"},
        {{"info"}, "'info' needs MODEL.3do"},
        {{"import", "oval.3do"}, "'import' needs VALUES.qv"},
        {{"info", "oval.3do", "ring.3do"}, "unexpected 'ring.3do' after 'info' and its file"},
        {{"import", "a", "b", "c"}, "unexpected 'c' after 'import' and its files"},
        {{"info", "oval.3do", "--dry-run"}, "unknown option '--dry-run' for 'info'"},
        {{"export", "oval.3do", "--track=x"}, "unknown option '--track' for 'export'"},
        {{"info", "oval.3do", "--track"}, "option '--track' needs a file name"},
        {{"info", "oval.3do", "--track="}, "option '--track' needs a file name"},
        {{"info", "oval.3do", "--json=yes"}, "option '--json' takes no value"},
        {{"export", "oval.3do", "-o", "a.qv", "-o", "b.qv"}, "option '-o' given twice"},
    };
    for (const auto& [arguments, reason] : cases) {
        const auto request = parseToolArguments(arguments);
        ASSERT_FALSE(request) << reason;
        EXPECT_EQ(request.failure().message, reason);

        // The same arguments go through the whole tool, which must wrap the parser's reason and
        // not reword it: "no command given" becomes "tarvel-qv: no command given" and a second
        // line that points to the help.
        const auto run =
            test::runTool(std::vector<test::ToolArgument>(arguments.begin(), arguments.end()));
        // Status 2 is kept for a command line that cannot be understood; a file that is refused
        // gives 1.
        EXPECT_EQ(run.status, 2) << reason;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tarvel-qv: " + reason + "\nTry 'tarvel-qv --help'.\n");
    }
}

} // namespace
} // namespace tarvel
