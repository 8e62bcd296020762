#include "shaping_commands.h"

#include "command_action.h"
#include "edit/typed_number.h"
#include "window/dialogs/message_presenter.h"
#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"
#include "window/undo/cell_edits.h"
#include "window/widgets/status_bar.h"

#include <QAction>
#include <optional>

namespace tarvel {
namespace {

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

QKeySequence ctrlShift(Qt::Key key)
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | key);
}

} // namespace

ShapingCommands::ShapingCommands(const WindowParts& parts, QObject* parent)
    : QObject(parent), m_parts(parts)
{
    QWidget& window = parts.window;
    MessagePresenter& messages = parts.messages;
    m_fillLinearly = makeCommand(
        window, messages, QStringLiteral("Fill &Linearly"), {QKeySequence(Qt::CTRL | Qt::Key_L)},
        [this] { shapeSelection(QStringLiteral("Fill Linearly"), tarvel::fillLinearly); });
    m_add =
        makeCommand(window, messages, QStringLiteral("A&dd\u2026"), {ctrlShift(Qt::Key_A)}, [this] {
            shapeWithNumber(QStringLiteral("Add"),
                            QStringLiteral("Metres to add to every selected value:"), typedMetres,
                            tarvel::addToValues);
        });
    m_scale = makeCommand(
        window, messages, QStringLiteral("&Scale\u2026"), {ctrlShift(Qt::Key_S)}, [this] {
            shapeWithNumber(QStringLiteral("Scale"),
                            QStringLiteral("Factor to multiply every selected value by:"),
                            typedFactor, tarvel::scaleValues);
        });
    m_set =
        makeCommand(window, messages, QStringLiteral("Se&t\u2026"), {ctrlShift(Qt::Key_E)}, [this] {
            shapeWithNumber(QStringLiteral("Set"),
                            QStringLiteral("Metres to give every selected value:"), typedMetres,
                            tarvel::setValues);
        });
    m_smooth = makeCommand(
        window, messages, QStringLiteral("S&mooth\u2026"), {ctrlShift(Qt::Key_M)}, [this] {
            shapeWithNumber(QStringLiteral("Smooth"),
                            QStringLiteral("Records to take the mean over (an odd number):"),
                            typedRecordWindow, tarvel::smoothValues);
        });
}

template <class Number, class NumberShaping>
void ShapingCommands::shapeWithNumber(const QString& kind, const QString& label,
                                      Outcome<Number> (*typed)(std::string_view),
                                      const NumberShaping& shaping)
{
    if (!hasSelection(kind))
        return;
    // The dialog stays open until it is given a number its reader takes, or is cancelled.
    std::optional<Number> number;
    const auto check = [&](const QString& text) -> std::optional<TextRefusal> {
        auto read = typed(text.toStdString());
        if (!read)
            return TextRefusal{fromStd(read.failure().title), fromStd(read.failure().message)};
        number = std::move(read).value();
        return std::nullopt;
    };
    const QString asked = label + QLatin1Char('\n') + QLatin1String(typedNumberSeparators);
    if (!m_parts.messages.askText(&m_parts.window, kind, asked, check))
        return;
    shapeSelection(kind, [&](std::span<const std::int32_t> values, const CellRange& selection) {
        return shaping(values, selection, *number);
    });
}

void ShapingCommands::shapeSelection(const QString& kind, const Shaping& shaping)
{
    ValueGrid& grid = m_parts.grid;
    // An open editor closes, writing nothing, before the cells under it change.
    grid.setFocus();
    if (!hasSelection(kind))
        return;
    const CellRange selection = grid.selectedRange();
    const QvDocument& document = m_parts.document.document();
    // The values the cells stand for (QvDocument::valueStoodFor), as a write-back would store
    // them. Where no cell holds an edit, they are the document's own, and a million of them are
    // not copied for nothing.
    std::span<const std::int32_t> values = document.values();
    std::vector<std::int32_t> stored;
    if (!document.edits().empty()) {
        auto storedValues = document.storedValues();
        if (!storedValues) {
            m_parts.messages.showMessage(&m_parts.window, fromStd(storedValues.failure().title),
                                         fromStd(storedValues.failure().message));
            return;
        }
        stored = std::move(storedValues).value();
        values = stored;
    }
    auto shaped = shaping(values, selection);
    if (!shaped) {
        m_parts.messages.showMessage(&m_parts.window, fromStd(shaped.failure().title),
                                     fromStd(shaped.failure().message));
        return;
    }
    ShapedCells changed = std::move(shaped).value();
    if (changed.changedCount == 0) {
        m_parts.status.tell(kind + QStringLiteral(" changed no cell"));
        return;
    }
    const QString name = stepName(kind, changed.changedCount, changed.firstChanged);
    m_parts.edits.applyValues(std::move(changed), name);
    m_parts.status.tell(name);
}

bool ShapingCommands::hasSelection(const QString& kind)
{
    if (!m_parts.grid.selectedRange().isEmpty())
        return true;
    m_parts.messages.showMessage(&m_parts.window, kind,
                                 QStringLiteral("Select the value cells to shape first."));
    return false;
}

} // namespace tarvel
