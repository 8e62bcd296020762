/*
 * Offers two messages: a table of keyboard shortcuts and the program's version and licence. The
 * table is put together as HTML each time it is asked for, first from the command rows, then from
 * the editing keys given at construction, then from the plot's keys. Since the rows are read at
 * that moment, commands added after this object was built are listed too.
 */
#include "help_commands.h"

#include "command_table.h"
#include "window/dialogs/message_presenter.h"
#include "window/plot/plot_keys.h"

namespace tarvel {
namespace {

QString row(const QString& keys, const QString& use)
{
    // Keys and use are escaped because the row is markup, where a plain "<" or "&" would be
    // misread. Passing both to one arg() call keeps a percent sign in the first from being taken
    // for a placeholder.
    return QStringLiteral("<tr><td><b>%1</b></td><td>&nbsp;&nbsp;%2</td></tr>")
        .arg(keys.toHtmlEscaped(), use.toHtmlEscaped());
}

// A command as the list names it: without its mnemonic or the dots of a dialog to come.
QString commandName(const CommandRow& command)
{
    QString name = command.text;
    name.remove(QLatin1Char('&'));
    if (name.endsWith(QChar(0x2026)))
        name.chop(1);
    return name;
}

} // namespace

HelpCommands::HelpCommands(QWidget& window, MessagePresenter& messages, CommandTable& table,
                           QList<KeyUse> editingKeys, QObject* parent)
    : QObject(parent), m_window(window), m_messages(messages), m_table(table),
      m_editingKeys(std::move(editingKeys))
{
    table.add({
        {.id = command::keyboardShortcuts,
         .text = QStringLiteral("&Keyboard Shortcuts"),
         .menu = Menu::help,
         .run =
             [this] {
                 m_messages.showInformation(&m_window, QStringLiteral("Keyboard Shortcuts"),
                                            shortcutsText());
             }},
        {.id = command::about,
         .text = QStringLiteral("&About Tarvel"),
         .menu = Menu::help,
         .run =
             [this] {
                 m_messages.showMessage(
                     &m_window, QStringLiteral("About Tarvel"),
                     QStringLiteral(
                         "Tarvel %1\n\nEdits the QV values of kart track files: reads them from "
                         "a track model file (.3do), writes them back in place, and exports them "
                         "to a QV text file (.qv).\n\nFree software under the MIT licence.")
                         .arg(QStringLiteral(TARVEL_VERSION)));
             }},
    });
}

QString HelpCommands::shortcutsText() const
{
    QString text = QStringLiteral("<table>");
    for (const CommandRow* command : m_table.rowsInMenuOrder()) {
        if (command->keys.isEmpty())
            continue;
        // Several keys of one command share a row, joined by commas in the platform's own
        // notation.
        QStringList names;
        for (const QKeySequence& key : command->keys)
            names.append(key.toString(QKeySequence::NativeText));
        text += row(names.join(QStringLiteral(", ")), commandName(*command));
    }
    for (const auto& [keys, use] : m_editingKeys)
        text += row(keys, use);
    for (const auto& [keys, use] : plotKeyUses())
        text += row(keys, use);
    return text + QStringLiteral("</table>");
}

} // namespace tarvel
