#include "load_memory.h"

#include <limits>
#include <unistd.h>

namespace tarvel {
namespace {

// Each record's four values as read, and once more as a write-back converts them (16 bytes
// each), and the grid's bookkeeping of its row (about 8): measured, with room to spare.
constexpr std::int64_t bytesPerRecord = 48;

} // namespace

std::int64_t memoryToLoad(std::int64_t records)
{
    return records * bytesPerRecord;
}

std::int64_t recordsThatFit(std::int64_t memory)
{
    return memory < 0 ? 0 : memory / bytesPerRecord;
}

std::int64_t physicalMemory()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? std::int64_t{pages} * pageSize
                                     : std::numeric_limits<std::int64_t>::max();
}

} // namespace tarvel
