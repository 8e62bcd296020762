#include "failures.h"

namespace tarvel {
namespace {

std::string sentence(std::string text)
{
    if (!text.empty() && text.back() != '.')
        text += '.';
    return text;
}

} // namespace

Failure notATrackHeaderFile()
{
    return {"Invalid File Format", "This is not a .trk file!"};
}

Failure notATrackModelFile()
{
    return {"Invalid File Format", "This is not a Track .3do file!"};
}

Failure cannotRead(const std::filesystem::path& path, std::error_code reason)
{
    return {"File Error", "Cannot read \"" + path.string() + "\": " + sentence(reason.message())};
}

} // namespace tarvel
