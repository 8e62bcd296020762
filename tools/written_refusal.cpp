/*
 * Writes a refusal with its file name and reason made valid UTF-8 first.
 */
#include "written_refusal.h"

#include "utf8_text.h"

namespace tarvel {

void writeRefusal(const Refusal& refusal, std::ostream& err)
{
    err << "tarvel-qv: " << shownName(refusal.file) << ": "
        << withReplacementCharacters(refusal.reason) << '\n';
}

} // namespace tarvel
