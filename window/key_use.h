#pragma once

// A key that no command row holds, and what it does, as the list of keyboard shortcuts names it:
// "F2 or Enter", "edit the current cell".

#include <QString>

namespace tarvel {

struct KeyUse
{
    QString keys;
    QString use;
};

} // namespace tarvel
