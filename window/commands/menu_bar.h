#pragma once

// The menu bar is built from the window's groups of commands: one menu per group, its entries
// the group's actions in order. A menu more is one group more in the list.

#include <QList>
#include <QString>

class QAction;
class QMenuBar;

namespace tarvel {

struct CommandMenu
{
    // With its mnemonic: "&File".
    QString title;
    // A null action stands for a separator.
    QList<QAction*> actions;
};

void addMenus(QMenuBar& bar, const QList<CommandMenu>& menus);

} // namespace tarvel
