#pragma once

// What tarvel-qv diff prints, each difference as it is found: a table as import --dry-run
// prints one, with the two files named above it, or one JSON object.

#include "change_listing.h"

#include <cstddef>
#include <filesystem>
#include <ostream>

namespace tarvel {

class DifferenceListing
{
public:
    DifferenceListing(const std::filesystem::path& first, const std::filesystem::path& second,
                      bool json, std::ostream& out);

    void add(const ValueChange& difference);
    // Ends the listing with the counts; true when the two hold the same values.
    bool finish(int firstRecords, int secondRecords);

private:
    // Above the first thing said of a difference: which file is A and which B.
    void writeNames();

    std::filesystem::path m_first;
    std::filesystem::path m_second;
    bool m_json = false;
    std::ostream& m_out;
    std::size_t m_values = 0;
    std::size_t m_records = 0;
    int m_lastRecord = -1;
};

} // namespace tarvel
