#pragma once

// The Help menu's commands, one row each: the list of every keyboard shortcut, read off the
// command rows, the program's own editing keys and the keys of the QV Plot, and the program's
// version and licence.

#include "window/key_use.h"

#include <QList>
#include <QObject>
#include <QString>

class QWidget;

namespace tarvel {

class CommandTable;
class MessagePresenter;

namespace command {
inline constexpr char keyboardShortcuts[] = "keyboardShortcuts";
inline constexpr char about[] = "about";
} // namespace command

class HelpCommands final : public QObject
{
    Q_OBJECT

public:
    HelpCommands(QWidget& window, MessagePresenter& messages, CommandTable& table,
                 QList<KeyUse> editingKeys, QObject* parent);

private:
    QString shortcutsText() const;

    QWidget& m_window;
    MessagePresenter& m_messages;
    const CommandTable& m_table;
    QList<KeyUse> m_editingKeys;
};

} // namespace tarvel
