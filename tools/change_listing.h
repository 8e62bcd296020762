#pragma once

// What tarvel-qv import --dry-run lists: each value an import would change, with its record,
// its column and the old and new value in metres and in file units.

#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

namespace tarvel {

struct ValueChange
{
    int record = 0; // from 1, as the grid numbers them
    int column = 0; // the grid column, 2 to 5
    std::int32_t before = 0;
    std::int32_t after = 0;

    bool operator==(const ValueChange&) const = default;
};

// Record by record, each in the grid's order Forward1, Back1, Forward2, Back2. Both runs of
// values are in file order and of the same length.
std::vector<ValueChange> valueChanges(std::span<const std::int32_t> before,
                                      std::span<const std::int32_t> after);

void writeChangeListing(std::span<const ValueChange> changes, std::ostream& out);

} // namespace tarvel
