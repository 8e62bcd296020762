// Any byte image as the start of a track header file: accepted only as "KART", version 3000 and
// a length, which comes out as the nearest whole metre.

#include "core/failures.h"
#include "core/little_endian.h"
#include "core/track_header.h"
#include "fuzz_check.h"

#include <cmath>
#include <cstring>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span bytes(reinterpret_cast<const std::byte*>(data), size);
    const auto length = tarvel::trackLengthFromHeader(bytes);
    const bool wellFormed = size >= 12 && std::memcmp(data, "KART", 4) == 0 &&
                            tarvel::readInt32(bytes.data() + 4) == 3000;
    FUZZ_CHECK(bool(length) == wellFormed);
    if (length) {
        const double metres = tarvel::readInt32(bytes.data() + 8) / 19685.0;
        FUZZ_CHECK(std::fabs(length.value() - metres) <= 0.5);
    } else {
        FUZZ_CHECK(length.failure() == tarvel::notATrackHeaderFile());
    }
    return 0;
}
