#pragma once

// The window's commands, one row each: its id, its text with its mnemonic, its shortcuts, its
// place in the menus, its enabled rule and the function it runs. Each row becomes one QAction of
// the window, named by its id, whose shortcuts work wherever the focus is in the window; the
// menu bar, the Keyboard Shortcuts list, the buttons, the popup and the context menus are made
// from the rows. A command is one row, given to the table by the group of its concern.

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QAbstractButton;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace tarvel {

class MessagePresenter;

// The menus of the menu bar, in their order; `none` keeps a command out of it.
enum class Menu { file, edit, view, help, none };

struct CommandRow
{
    // The action's objectName, by which the code and the tests find it.
    const char* id;
    // "Get &Track Length from .trk…": the dots tell of a dialog to come.
    QString text;
    QList<QKeySequence> keys = {};
    Menu menu = Menu::none;
    // The entries of one section stand together in their menu, in the order they were added; a
    // separator stands between sections.
    int section = 0;
    // In the context menu of the grid's cells.
    bool actsOnCells = false;
    // An entry that is on or off, such as Exact Values: each trigger flips it before the
    // function runs, and the function reads the action's state.
    bool checkable = false;
    // Whether the command can act now; no rule, always.
    std::function<bool()> enabled = {};
    std::function<void()> run;
};

class CommandTable final : public QObject
{
    Q_OBJECT

public:
    CommandTable(QWidget& window, MessagePresenter& messages, QObject* parent);

    void add(QList<CommandRow> rows);
    // The action of the row `id`; every id the code names has its row.
    QAction* action(const char* id) const;
    // Every row, in the order of the menus and their sections, those in no menu last.
    std::vector<const CommandRow*> rowsInMenuOrder() const;

    // Gives every action the state of its rule; the window calls it whenever what a rule reads
    // may have changed, and after every command.
    void followRules();

    void fillMenuBar(QMenuBar& bar) const;
    // The commands that act on cells, in menu order.
    void fillCellMenu(QMenu& menu) const;

    // The button triggers the row's action and is enabled exactly when it is.
    void bindButton(QAbstractButton& button, const char* id) const;

private:
    // Their actions, a separator between two sections.
    void fill(QMenu& menu, const std::vector<const CommandRow*>& rows) const;

    QWidget& m_window;
    MessagePresenter& m_messages;
    std::vector<CommandRow> m_rows;
    std::vector<QAction*> m_actions;
};

} // namespace tarvel
