/*
 * Turns each command group into a menu, in list order; the menus show the actions but do not take
 * ownership of them.
 */
#include "menu_bar.h"

#include <QMenu>
#include <QMenuBar>

namespace tarvel {

void addMenus(QMenuBar& bar, const QList<CommandMenu>& menus)
{
    for (const auto& [title, actions] : menus) {
        QMenu* menu = bar.addMenu(title);
        for (QAction* action : actions) {
            if (action)
                menu->addAction(action);
            else
                menu->addSeparator();
        }
    }
}

} // namespace tarvel
