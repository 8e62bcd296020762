#pragma once

// The texts the core gives, in UTF-8, as the window shows them.

#include <QString>
#include <string>

namespace tarvel {

inline QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace tarvel
