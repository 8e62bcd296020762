/*
 * Lists the key combinations of undo and redo and matches key presses against them; extra redo
 * keys join only if the platform lacks them.
 */
#include "undo_keys.h"

#include <QKeyEvent>

namespace tarvel {

QList<QKeySequence> undoKeys()
{
    return QKeySequence::keyBindings(QKeySequence::Undo);
}

QList<QKeySequence> redoKeys()
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& key :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!keys.contains(key))
            keys.append(key);
    return keys;
}

bool isKeyOf(const QKeyEvent& event, const QList<QKeySequence>& keys)
{
    // Modifiers count too: Ctrl+Shift+Z does not match Ctrl+Z.
    return keys.contains(QKeySequence(event.keyCombination()));
}

} // namespace tarvel
