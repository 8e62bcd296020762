#include "shape_cells.h"

#include "window/dialogs/show_failure.h"
#include "window/grid_view/qv_document_model.h"
#include "window/undo/cell_edits.h"
#include "window/widgets/status_bar.h"

#include <utility>
#include <vector>

namespace tarvel {

void shapeCells(const WindowParts& parts, const ValueCellRange& cells, const QString& kind,
                const CellShaping& shaping)
{
    const QvDocument& document = parts.document.document();
    // The values the cells stand for (QvDocument::valueStoodFor), as a write-back would store
    // them. Where no cell holds an edit, they are the document's own, and a million of them are
    // not copied for nothing.
    std::span<const std::int32_t> values = document.values();
    std::vector<std::int32_t> stored;
    if (document.editCount() > 0) {
        auto storedValues = document.storedValues();
        if (!storedValues) {
            showFailure(parts.messages, &parts.window, storedValues.failure());
            return;
        }
        stored = std::move(storedValues).value();
        values = stored;
    }
    applyShaped(parts, kind, shaping(values, cells));
}

void applyShaped(const WindowParts& parts, const QString& kind, Shaped shaped)
{
    if (!shaped) {
        showFailure(parts.messages, &parts.window, shaped.failure());
        return;
    }
    ShapedCells changed = std::move(shaped).value();
    if (changed.changedCount == 0) {
        parts.status.tell(kind + QStringLiteral(" changed no cell"));
        return;
    }
    const QString name = stepName(kind, changed.changedCount, gridCellOf(changed.firstChanged));
    parts.edits.applyValues(std::move(changed), name);
    parts.status.tell(name);
}

} // namespace tarvel
