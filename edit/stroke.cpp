#include "stroke.h"

#include "shaping.h"

#include <algorithm>
#include <utility>

namespace tarvel {

RecordValues straightStroke(StrokePoint from, StrokePoint to)
{
    if (to.record < from.record)
        std::swap(from, to);
    return {from.record, lineValues(from.value, to.value, to.record - from.record + 1)};
}

} // namespace tarvel
