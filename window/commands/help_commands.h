#pragma once

// The Help menu's commands: the list of every keyboard shortcut, read off the menus and the
// program's own editing keys, and the program's version and licence.

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenuBar;
class QWidget;

namespace tarvel {

class MessagePresenter;

// A key that no menu entry shows, and what it does: "F2 or Enter", "edit the current cell".
struct KeyUse
{
    QString keys;
    QString use;
};

class HelpCommands final : public QObject
{
    Q_OBJECT

public:
    HelpCommands(QWidget& window, MessagePresenter& messages, const QMenuBar& menus,
                 QList<KeyUse> editingKeys, QObject* parent);

    QAction* keyboardShortcuts() const { return m_keyboardShortcuts; }
    QAction* about() const { return m_about; }

private:
    QString shortcutsText() const;

    QWidget& m_window;
    MessagePresenter& m_messages;
    const QMenuBar& m_menus;
    QList<KeyUse> m_editingKeys;
    QAction* m_keyboardShortcuts;
    QAction* m_about;
};

} // namespace tarvel
