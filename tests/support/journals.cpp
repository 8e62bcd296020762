/*
 * Builds journals from the model file on disk and plain lists of integers, and redirects the state
 * folder through the environment while a StateFolder lives.
 */
#include "journals.h"

#include "byte_image.h"
#include "temp_folder.h"

#include <cstdlib>

namespace tarvel::test {

JournalHead headOf(const std::filesystem::path& model, const QvBlockPlace& place)
{
    return {identityOf(model), static_cast<std::int64_t>(std::filesystem::file_size(model)), place};
}

std::vector<std::byte> journalFor(const JournalHead& head, const std::vector<RunValues>& runs)
{
    std::vector<std::vector<std::byte>> bytes;
    std::vector<JournalRun> journalRuns;
    for (const auto& run : runs) {
        bytes.push_back(ByteImage().int32s(run.before));
        bytes.push_back(ByteImage().int32s(run.after));
    }
    // Run i has its bytes at 2 * i and 2 * i + 1. `bytes` has stopped growing by now, so
    // references to its elements stay valid.
    for (std::size_t i = 0; i < runs.size(); ++i)
        journalRuns.push_back({runs[i].firstValue, bytes[2 * i], bytes[2 * i + 1]});
    return journalBytes(head, journalRuns);
}

StateFolder::StateFolder(const std::filesystem::path& folder)
{
    if (const char* before = std::getenv("XDG_STATE_HOME")) {
        // Copied, since setenv may invalidate the pointer from getenv.
        m_before = before;
        m_wasSet = true;
    }
    ::setenv("XDG_STATE_HOME", folder.c_str(), 1);
}

StateFolder::~StateFolder()
{
    // A variable that was set but empty is restored as empty, not removed.
    if (m_wasSet)
        ::setenv("XDG_STATE_HOME", m_before.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
}

} // namespace tarvel::test
