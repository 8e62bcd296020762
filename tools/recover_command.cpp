#include "recover_command.h"

#include "core/cut_short_write_back.h"

#include <filesystem>

namespace tarvel {
namespace {

CommandResult runRecover(const CommandLine& line, std::ostream& out)
{
    const std::filesystem::path modelFile = line.operands[0];
    const auto recovered = recoverCutShortWriteBack(modelFile);
    if (!recovered)
        return refusalOf(modelFile, recovered.failure());
    out << modelFile.string() << ": ";
    switch (recovered.value()) {
    case Recovery::valuesPutBack:
        out << "the values it held before the write-back that was cut short are back\n";
        break;
    case Recovery::untouchedRemoved:
        out << "the write-back that was cut short had not changed it; its journal was removed\n";
        break;
    case Recovery::nothingToDo:
        out << "no write-back was cut short; nothing to do\n";
        break;
    }
    return exitDone;
}

} // namespace

ToolCommand recoverCommand()
{
    return {"recover",
            {{"MODEL.3do"}, {}},
            "after a write-back into the model file was cut short (the program\n"
            "           killed, the power lost), puts back the values it held before, from\n"
            "           the journal the write-back left beside it; every other command\n"
            "           refuses such a file until then\n",
            runRecover};
}

} // namespace tarvel
