#include "help_commands.h"

#include "command_action.h"
#include "window/dialogs/message_presenter.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace tarvel {
namespace {

QString row(const QString& keys, const QString& use)
{
    return QStringLiteral("<tr><td><b>%1</b></td><td>&nbsp;&nbsp;%2</td></tr>")
        .arg(keys.toHtmlEscaped(), use.toHtmlEscaped());
}

// A menu entry as the list names it: without its mnemonic, the dots of a dialog to come, or the
// name of the step that Undo and Redo would take.
QString entryName(const QAction& action)
{
    QString name = action.iconText();
    name.remove(QLatin1Char('&'));
    if (name.endsWith(QChar(0x2026)))
        name.chop(1);
    return name;
}

} // namespace

HelpCommands::HelpCommands(QWidget& window, MessagePresenter& messages, const QMenuBar& menus,
                           QList<KeyUse> editingKeys, QObject* parent)
    : QObject(parent), m_window(window), m_messages(messages), m_menus(menus),
      m_editingKeys(std::move(editingKeys))
{
    m_keyboardShortcuts =
        makeCommand(window, messages, QStringLiteral("&Keyboard Shortcuts"), {}, [this] {
            m_messages.showMessage(&m_window, QStringLiteral("Keyboard Shortcuts"),
                                   shortcutsText());
        });
    m_about = makeCommand(window, messages, QStringLiteral("&About Tarvel"), {}, [this] {
        m_messages.showMessage(
            &m_window, QStringLiteral("About Tarvel"),
            QStringLiteral("Tarvel %1\n\nEdits the QV values of kart track files: reads them "
                           "from a track model file (.3do), writes them back in place, and "
                           "exports them to a QV text file (.qv).\n\nFree software under the "
                           "MIT licence.")
                .arg(QStringLiteral(TARVEL_VERSION)));
    });
}

QString HelpCommands::shortcutsText() const
{
    QString text = QStringLiteral("<table>");
    for (const QAction* menu : m_menus.actions()) {
        for (const QAction* entry : menu->menu()->actions()) {
            const QList<QKeySequence> keys = entry->shortcuts();
            if (entry->isSeparator() || keys.isEmpty())
                continue;
            QStringList names;
            for (const QKeySequence& key : keys)
                names.append(key.toString(QKeySequence::NativeText));
            text += row(names.join(QStringLiteral(", ")), entryName(*entry));
        }
    }
    for (const auto& [keys, use] : m_editingKeys)
        text += row(keys, use);
    return text + QStringLiteral("</table>");
}

} // namespace tarvel
