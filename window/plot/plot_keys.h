#pragma once

// The keys of the focused QV Plot: what each one asks of the plot, and how the list of keyboard
// shortcuts names them. The mouse's every way on the plot has its key here: a click's record
// (Left, Right), the wheel (+, -), a drag (Ctrl+Left, Ctrl+Right) and the legend (1 to 4,
// Ctrl+1 to Ctrl+4), and the right button (Shift+F10).

#include "window/key_use.h"

#include <QList>
#include <Qt>
#include <optional>

namespace tarvel {

struct PlotKeyAction
{
    enum class Kind {
        previousRecord,
        nextRecord,
        zoomIn,
        zoomOut,
        panBack,
        panOn,
        wholeTrack,
        openMenu,
        showOrHide,
        choose,
    };
    Kind kind;
    // The value column shown or hidden, or chosen.
    int column = 0;

    bool operator==(const PlotKeyAction&) const = default;
};

// What a key pressed on the plot asks for; none when the plot has no use for it.
std::optional<PlotKeyAction> plotKeyAction(int key, Qt::KeyboardModifiers modifiers);

// For the list of keyboard shortcuts.
QList<KeyUse> plotKeyUses();

} // namespace tarvel
