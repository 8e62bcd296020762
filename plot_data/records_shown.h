#pragma once

// The records the plot shows, from the first (a fraction lies between two records) over a count:
// never fewer than two unless the track has fewer, never more than the track has, and never
// beyond either end of it, however far a drag pans or the wheel zooms.

namespace tarvel {

struct RecordsShown
{
    double first = 0;
    double count = 1;

    bool operator==(const RecordsShown&) const = default;
};

// `first` and `count` as asked, brought inside a track of `records` records.
RecordsShown recordsShown(double first, double count, int records);

} // namespace tarvel
