/*
 * Adds five commands that recalculate the selected cells. Fill Linearly goes straight to
 * shapeSelection; the other four pass through shapeWithNumber, which first asks for a number using
 * the reader given for that command. Both ways end in shapeCells, which supplies the values, runs
 * the shaping and has the result recorded, so a further shaping needs a row and a function of the
 * same form.
 */
#include "shaping_commands.h"

#include "command_table.h"
#include "edit/typed_number.h"
#include "shape_cells.h"
#include "window/dialogs/message_presenter.h"
#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"
#include "window/std_text.h"

#include <functional>
#include <optional>
#include <utility>

namespace tarvel {
namespace {

QKeySequence ctrlShift(Qt::Key key)
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | key);
}

} // namespace

ShapingCommands::ShapingCommands(const WindowParts& parts, CommandTable& table, QObject* parent)
    : QObject(parent), m_parts(parts)
{
    // Each in the Edit menu's shaping section and the grid's context menu, enabled while a value
    // cell is selected.
    const auto shaping = [this](const char* id, const char* text, QKeySequence key,
                                std::function<void()> run) {
        // The rule and the run function are called long after this lambda is gone, so they hold
        // the object pointer and a moved-in function, not references to locals.
        return CommandRow{.id = id,
                          .text = QString::fromUtf8(text),
                          .keys = {key},
                          .menu = Menu::edit,
                          .section = 3,
                          .actsOnCells = true,
                          .enabled = [this] { return hasSelection(); },
                          .run = std::move(run)};
    };
    table.add({
        shaping(command::fillLinearly, "Fill &Linearly", QKeySequence(Qt::CTRL | Qt::Key_L),
                [this] { shapeSelection(QStringLiteral("Fill Linearly"), tarvel::fillLinearly); }),
        shaping(command::add, "A&dd\u2026", ctrlShift(Qt::Key_A),
                [this] {
                    // The reader fixes the number's type: Number is deduced from the Outcome it
                    // returns, and the shaping must accept that type as its third argument.
                    shapeWithNumber(QStringLiteral("Add"),
                                    QStringLiteral("Metres to add to every selected value:"),
                                    typedMetres, tarvel::addToValues);
                }),
        shaping(command::scale, "&Scale\u2026", ctrlShift(Qt::Key_S),
                [this] {
                    shapeWithNumber(QStringLiteral("Scale"),
                                    QStringLiteral("Factor to multiply every selected value by:"),
                                    typedFactor, tarvel::scaleValues);
                }),
        shaping(command::set, "Se&t\u2026", ctrlShift(Qt::Key_E),
                [this] {
                    shapeWithNumber(QStringLiteral("Set"),
                                    QStringLiteral("Metres to give every selected value:"),
                                    typedMetres, tarvel::setValues);
                }),
        shaping(command::smooth, "S&mooth\u2026", ctrlShift(Qt::Key_M),
                [this] {
                    shapeWithNumber(
                        QStringLiteral("Smooth"),
                        QStringLiteral("Records to take the mean over (an odd number):"),
                        typedRecordWindow, tarvel::smoothValues);
                }),
    });
}

// Defined in this source file, so the calls that instantiate it have to stay here too.
template <class Number, class NumberShaping>
void ShapingCommands::shapeWithNumber(const QString& kind, const QString& label,
                                      Outcome<Number> (*typed)(std::string_view),
                                      const NumberShaping& shaping)
{
    // The dialog stays open until it is given a number its reader takes, or is cancelled.
    std::optional<Number> number;
    // Both tests the text and keeps the number read from it, which spares a second reading once
    // the dialog closes. Returning nothing accepts the text; a refusal carries the title and
    // message to show.
    const auto check = [&](const QString& text) -> std::optional<TextRefusal> {
        auto read = typed(text.toStdString());
        if (!read)
            return TextRefusal{fromStd(read.failure().title), fromStd(read.failure().message)};
        number = std::move(read).value();
        return std::nullopt;
    };
    const QString asked = label + QLatin1Char('\n') + QLatin1String(typedNumberSeparators);
    // Going past this line relies on the check having accepted a text, because the number is
    // dereferenced below without a test.
    if (!m_parts.messages.askText(&m_parts.window, kind, asked, check))
        return;
    shapeSelection(kind,
                   [&](std::span<const std::int32_t> values, const ValueCellRange& selection) {
                       // The number and the shaping are captured by reference, which holds because
                       // shapeCells calls the function before it returns and does not keep it.
                       return shaping(values, selection, *number);
                   });
}

void ShapingCommands::shapeSelection(const QString& kind, const Shaping& shaping)
{
    // An open editor closes, writing nothing, before the cells under it change.
    m_parts.grid.setFocus();
    // The selection is read here, after any dialog has closed, so the shaping works on the cells
    // selected at this moment.
    shapeCells(m_parts, m_parts.grid.selectedRange(), kind, shaping);
}

bool ShapingCommands::hasSelection() const
{
    return !m_parts.grid.selectedRange().isEmpty();
}

} // namespace tarvel
