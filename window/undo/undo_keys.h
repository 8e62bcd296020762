#pragma once

// The keys of undo and redo: the platform's own, and Ctrl+Shift+Z and Ctrl+Y for redo on every
// platform, as users of spreadsheets expect. The window undoes edits of the cells by them, and
// a text box that has the focus takes them for its own text.

#include <QKeySequence>
#include <QList>

class QKeyEvent;

namespace tarvel {

QList<QKeySequence> undoKeys();
QList<QKeySequence> redoKeys();

bool isKeyOf(const QKeyEvent& event, const QList<QKeySequence>& keys);

} // namespace tarvel
