#pragma once

// The texts the core gives, in UTF-8, as the window shows them.

#include <QString>
#include <string_view>

namespace tarvel {

inline QString fromStd(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace tarvel
