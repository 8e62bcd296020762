/*
 * Runs the recovery on the model file and says on `out` how it ended; a failure is returned before
 * anything is printed.
 */
#include "recover_command.h"

#include "core/cut_short_write_back.h"

namespace tarvel {

std::optional<Refusal> runRecover(const RecoverRequest& request, std::ostream& out)
{
    const auto recovered = recoverCutShortWriteBack(request.modelFile);
    if (!recovered)
        return refusalOf(request.modelFile, recovered.failure());
    out << request.modelFile.string() << ": ";
    // Without a default, compilers can warn when a new Recovery value has no message here.
    switch (recovered.value()) {
    case Recovery::valuesPutBack:
        out << "the values it held before the write-back that was cut short are back\n";
        break;
    case Recovery::incompleteRemoved:
        out << "the write-back that was cut short had not changed it; its journal was removed\n";
        break;
    case Recovery::nothingToDo:
        out << "no write-back was cut short; nothing to do\n";
        break;
    }
    return std::nullopt;
}

} // namespace tarvel
