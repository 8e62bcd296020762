/*
 * Turns a key press on the plot into an action: it strips the modifiers that make no difference,
 * tries the digits of the legend, then searches a fixed table. Nothing is kept between calls, and
 * the caller carries the action out. The shortcut list is text written apart from the table, so a
 * change of a key has to be made in both.
 */
#include "plot_keys.h"

#include "core/qv_record.h"

namespace tarvel {
namespace {

using Kind = PlotKeyAction::Kind;

// A row matches when both key and modifiers are equal, so Ctrl+Home finds nothing though Home has
// a row.
struct PlotKey
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Kind kind;
};

// Typed on the keypad or with Shift, as layouts give them, + and - are the same keys.
const PlotKey plotKeys[] = {
    {Qt::Key_Left, Qt::NoModifier, Kind::previousRecord},
    {Qt::Key_Right, Qt::NoModifier, Kind::nextRecord},
    {Qt::Key_Plus, Qt::NoModifier, Kind::zoomIn},
    {Qt::Key_Equal, Qt::NoModifier, Kind::zoomIn},
    {Qt::Key_Minus, Qt::NoModifier, Kind::zoomOut},
    {Qt::Key_Left, Qt::ControlModifier, Kind::panBack},
    {Qt::Key_Right, Qt::ControlModifier, Kind::panOn},
    {Qt::Key_Home, Qt::NoModifier, Kind::wholeTrack},
    // The Menu key comes as a context menu of its own.
    {Qt::Key_F10, Qt::ShiftModifier, Kind::openMenu},
};

bool isZoomKey(int key)
{
    return key == Qt::Key_Plus || key == Qt::Key_Equal || key == Qt::Key_Minus;
}

} // namespace

std::optional<PlotKeyAction> plotKeyAction(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag goes first, as the comparisons below are exact: Left on the keypad would
    // otherwise miss its row.
    modifiers &= ~Qt::KeypadModifier;
    // Shift is dropped for the zoom keys alone; Shift+F10 needs it to find its row.
    if (isZoomKey(key))
        modifiers &= ~Qt::ShiftModifier;
    // 1 to 4: the legend's entries, in the grid's order of the value columns.
    if (key >= Qt::Key_1 && key < Qt::Key_1 + valueColumnCount) {
        // Qt's digit keys have consecutive codes, so Key_3 gives column 2.
        const int column = key - Qt::Key_1;
        if (modifiers == Qt::NoModifier)
            return PlotKeyAction{Kind::showOrHide, column};
        if (modifiers == Qt::ControlModifier)
            return PlotKeyAction{Kind::choose, column};
        return std::nullopt;
    }
    for (const PlotKey& plotKey : plotKeys)
        if (plotKey.key == key && plotKey.modifiers == modifiers)
            return PlotKeyAction{plotKey.kind};
    return std::nullopt;
}

QList<KeyUse> plotKeyUses()
{
    return {
        {QStringLiteral("Left, Right (QV Plot)"), QStringLiteral("Move the current record")},
        {QStringLiteral("+, - (QV Plot)"), QStringLiteral("Zoom in, zoom out along the track")},
        {QStringLiteral("Ctrl+Left, Ctrl+Right (QV Plot)"),
         QStringLiteral("Pan towards the start, the end of the track")},
        {QStringLiteral("Home (QV Plot)"), QStringLiteral("Show the whole track")},
        {QStringLiteral("1, 2, 3, 4 (QV Plot)"),
         QStringLiteral("Show or hide the curve of Forward1, Back1, Forward2, Back2")},
        {QStringLiteral("Ctrl+1 to Ctrl+4 (QV Plot)"),
         QStringLiteral("Choose that curve: drawn on top, and the one drawing writes; again, "
                        "the current column's")},
        {QStringLiteral("Menu, Shift+F10 (QV Plot)"), QStringLiteral("Open the plot's menu")},
    };
}

} // namespace tarvel
