#pragma once

// Journals of write-backs as the tests describe them: runs of values before and after, for a
// model file as it stands on disk.

#include "core/write_back_journal.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tarvel::test {

struct RunValues
{
    std::uint32_t firstValue = 0; // in the block, from 0
    std::vector<std::int32_t> before;
    std::vector<std::int32_t> after;
};

// The head of a journal of the model file at `model` as it is now (its identity and length),
// for its block at `place`.
JournalHead headOf(const std::filesystem::path& model, const QvBlockPlace& place);

std::vector<std::byte> journalFor(const JournalHead& head, const std::vector<RunValues>& runs);

// Points XDG_STATE_HOME at `folder` while it lives, so that journals of files of several names
// go there rather than to the user's own state folder.
class StateFolder
{
public:
    explicit StateFolder(const std::filesystem::path& folder);
    ~StateFolder();
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;

private:
    std::string m_before;
    bool m_wasSet = false;
};

} // namespace tarvel::test
