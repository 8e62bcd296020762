/*
 * Turns command rows into actions of the window and builds the menus from them. Rows and actions
 * lie in two vectors under the same index, which lookup by id and the enabled rules rely on. A
 * triggered action runs its function under the memory guard, then all rules are asked again, since
 * a command may change what they read.
 */
#include "command_table.h"

#include "command_action.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <algorithm>
#include <cstring>

namespace tarvel {
namespace {

QString menuTitle(Menu menu)
{
    switch (menu) {
    case Menu::file:
        return QStringLiteral("&File");
    case Menu::edit:
        return QStringLiteral("&Edit");
    case Menu::view:
        return QStringLiteral("&View");
    case Menu::help:
        return QStringLiteral("&Help");
    case Menu::none:
        break;
    }
    return {};
}

} // namespace

CommandTable::CommandTable(QWidget& window, MessagePresenter& messages, QObject* parent)
    : QObject(parent), m_window(window), m_messages(messages)
{}

void CommandTable::add(QList<CommandRow> rows)
{
    for (CommandRow& row : rows) {
        auto* action = new QAction(row.text, &m_window);
        action->setObjectName(QString::fromLatin1(row.id));
        action->setShortcuts(row.keys);
        action->setCheckable(row.checkable);
        // The function is copied into the connection, because the row itself is moved into m_rows
        // below.
        connect(action, &QAction::triggered, this, [this, run = row.run] {
            runCommand(m_window, m_messages, run);
            followRules();
        });
        // Adding the action to the window lets its shortcuts work even when no menu holds it.
        m_window.addAction(action);
        m_rows.push_back(std::move(row));
        m_actions.push_back(action);
    }
    followRules();
}

// The id must belong to a row already added. strcmp compares the characters, so equal ids match
// even at different addresses.
QAction* CommandTable::action(const char* id) const
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [id](const CommandRow& row) {
        return std::strcmp(row.id, id) == 0;
    });
    Q_ASSERT(found != m_rows.end());
    return m_actions[std::size_t(found - m_rows.begin())];
}

// The pointers lead into m_rows, so they hold only until the next add(), which may move the rows.
std::vector<const CommandRow*> CommandTable::rowsInMenuOrder() const
{
    std::vector<const CommandRow*> ordered;
    for (const CommandRow& row : m_rows)
        ordered.push_back(&row);
    // The sort is stable, so rows of one section keep the order they were added in. Menu::none is
    // the last enumerator, which puts rows without a menu at the end.
    std::stable_sort(ordered.begin(), ordered.end(), [](const CommandRow* a, const CommandRow* b) {
        return std::pair(a->menu, a->section) < std::pair(b->menu, b->section);
    });
    return ordered;
}

void CommandTable::followRules()
{
    // A row without a rule is skipped, so its action keeps the state it has.
    for (std::size_t index = 0; index < m_rows.size(); ++index)
        if (const auto& rule = m_rows[index].enabled)
            m_actions[index]->setEnabled(rule());
}

void CommandTable::fillMenuBar(QMenuBar& bar) const
{
    const auto ordered = rowsInMenuOrder();
    for (const Menu menu : {Menu::file, Menu::edit, Menu::view, Menu::help}) {
        std::vector<const CommandRow*> entries;
        // Filtering keeps the sorted order, so each section's entries arrive side by side, as
        // fill() needs.
        std::copy_if(ordered.begin(), ordered.end(), std::back_inserter(entries),
                     [menu](const CommandRow* row) { return row->menu == menu; });
        fill(*bar.addMenu(menuTitle(menu)), entries);
    }
}

void CommandTable::fillCellMenu(QMenu& menu) const
{
    const auto ordered = rowsInMenuOrder();
    std::vector<const CommandRow*> entries;
    std::copy_if(ordered.begin(), ordered.end(), std::back_inserter(entries),
                 [](const CommandRow* row) { return row->actsOnCells; });
    fill(menu, entries);
}

void CommandTable::fill(QMenu& menu, const std::vector<const CommandRow*>& rows) const
{
    const CommandRow* previous = nullptr;
    for (const CommandRow* row : rows) {
        // Sections 1, 1, 2 give one separator, before the third entry; none comes before the
        // first.
        if (previous && previous->section != row->section)
            menu.addSeparator();
        menu.addAction(action(row->id));
        previous = row;
    }
}

void CommandTable::bindButton(QAbstractButton& button, const char* id) const
{
    // The qualified name reaches the free function; unqualified, the name would find this member
    // instead.
    tarvel::bindButton(button, *action(id));
}

} // namespace tarvel
