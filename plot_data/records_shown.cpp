#include "records_shown.h"

#include <algorithm>

namespace tarvel {
namespace {

// Fewer records than this are never stretched across the plot.
constexpr double fewestRecordsShown = 2;

} // namespace

RecordsShown recordsShown(double first, double count, int records)
{
    const double all = std::max(records, 1);
    RecordsShown shown;
    shown.count = std::clamp(count, std::min(fewestRecordsShown, all), all);
    shown.first = std::clamp(first, 0.0, all - shown.count);
    return shown;
}

} // namespace tarvel
