/*
 * Settles a model file after a cut-short write-back and describes that command for the command
 * table. The work on the file itself is done by core functions. This code chooses between putting
 * back and keeping by --keep, turns a failure into a refusal of the model file, and otherwise says
 * on standard output what happened.
 */
#include "recover_command.h"

#include "core/cut_short_write_back.h"

#include <filesystem>

namespace tarvel {
namespace {

CommandResult runRecover(const CommandLine& line, std::ostream& out, std::ostream&)
{
    const std::filesystem::path modelFile = line.operands[0];
    if (line.has("--keep")) {
        if (const auto kept = keepAfterCutShortWriteBack(modelFile); !kept)
            return refusalOf(modelFile, kept.failure());
        out << modelFile.string()
            << ": kept as it is; no journal of a write-back cut short is "
               "left for it\n";
        return exitDone;
    }
    const auto recovered = recoverCutShortWriteBack(modelFile);
    if (!recovered)
        return refusalOf(modelFile, recovered.failure());
    // Written only once recovery has succeeded, so a refusal leaves nothing on standard output.
    out << modelFile.string() << ": ";
    switch (recovered.value()) {
    case Recovery::valuesPutBack:
        out << "the values it held before the write-back that was cut short are back\n";
        break;
    case Recovery::untouchedRemoved:
        out << "the write-back that was cut short had not changed it; its journal was removed\n";
        break;
    // Finding no write-back to undo also ends with exit status 0, like the other two outcomes.
    case Recovery::nothingToDo:
        out << "no write-back was cut short; nothing to do\n";
        break;
    }
    return exitDone;
}

} // namespace

ToolCommand recoverCommand()
{
    // No troubleStatus is given, so a refusal exits with the default, 1.
    return {"recover",
            {{"MODEL.3do"}, {{"--keep", ""}}},
            "after a write-back into the model file was cut short (the program\n"
            "           killed, the power lost), puts back the values it held before, from\n"
            "           the journal the write-back left; every other command refuses such\n"
            "           a file until then. --keep keeps the file as it is instead and\n"
            "           removes its journal, even one that no longer fits the file\n",
            runRecover};
}

} // namespace tarvel
