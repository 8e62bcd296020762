/*
 * Turns a mouse press, its moves and its release on the plot into one step of the undo stack.
 * press() settles the kind of gesture from the modifiers, the chosen column and the selection;
 * move() reckons new values through valuesAt() and gives them to the step, which it pushes at the
 * first values reckoned. release() keeps a step that changed something, and cancel() drops it.
 * end() closes the gesture on each of these paths, and m_overUntilRelease makes the moves that
 * follow an early end count as handled until the button is let go.
 */
#include "plot_gestures.h"

#include "edit/pointer_value.h"
#include "qv_plot.h"
#include "window/dialogs/show_failure.h"
#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"
#include "window/reference/shown_reference.h"
#include "window/undo/cell_edits.h"
#include "window/undo/gesture_step.h"
#include "window/widgets/status_bar.h"

#include <QMouseEvent>
#include <QUndoStack>
#include <algorithm>

namespace tarvel {

PlotGestures::PlotGestures(QvPlot& plot, const WindowParts& parts, std::function<Falloff()> falloff,
                           QObject* parent)
    : QObject(parent), m_plot(plot), m_parts(parts), m_falloff(std::move(falloff))
{
    // A step pushed or undone by anything but the gesture ends it where it stands: its step is
    // no longer the one applied on top.
    connect(&m_parts.edits.stack(), &QUndoStack::indexChanged, this, [this] {
        // Before the first drag there is no step, and a change of the stack's index leaves the
        // pressed gesture alone.
        if (m_gesture && m_gesture->step && !m_pushing) {
            end();
            m_overUntilRelease = true;
        }
    });
}

bool PlotGestures::press(const QMouseEvent& event)
{
    // Cleared here as well as in release(), so that a release that never arrived cannot silence
    // the next gesture.
    m_overUntilRelease = false;
    m_gesture = gestureAt(event);
    // The value scale is held for the whole gesture: the pointer's height is read through it, and
    // a scale that followed the edited values would shift under the pointer. end() lets it go.
    if (m_gesture)
        m_plot.holdValueScale(true);
    return m_gesture.has_value();
}

std::optional<PlotGestures::Gesture> PlotGestures::gestureAt(const QMouseEvent& event) const
{
    const auto modifiers = event.modifiers();
    const QPointF at = event.position();
    // The modifiers are compared whole: Ctrl draws, Ctrl+Shift takes from the reference, none
    // drags or lifts, and another mix, such as Ctrl+Alt, starts nothing.
    const bool takes = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    if (modifiers == Qt::ControlModifier || takes) {
        const auto column = m_plot.curves().chosen(m_plot.currentColumn());
        if (!column || !m_plot.curves().isShown(*column))
            return std::nullopt;
        if (takes && !m_parts.reference.differences())
            return std::nullopt;
        const auto value = pointerValue(m_plot.fileUnitsAt(at.y()));
        // A press at a height that gives no value starts nothing, whereas a move to such a height
        // refuses the whole gesture in valuesAt().
        if (!value)
            return std::nullopt;
        const StrokePoint pressed{m_plot.recordNearest(at.x()), *value};
        StrokeSource source = straightStroke;
        if (takes)
            source = [this, place = placeOfValueColumn(*column)](StrokePoint from, StrokePoint to) {
                // The reference shown now; closed during the stroke, it gives no more values.
                const auto* reference = m_parts.reference.differences();
                return reference ? takenStroke(reference->values(), place, from, to)
                                 : RecordValues{from.record, {}};
            };
        return Gesture{.kind = takes ? Kind::take : Kind::draw,
                       .column = *column,
                       .pressed = pressed,
                       .source = std::move(source),
                       .last = pressed};
    }
    if (modifiers != Qt::NoModifier)
        return std::nullopt;
    const auto grabbed = m_plot.pointAt(at);
    if (!grabbed)
        return std::nullopt;
    Gesture gesture{.kind = Kind::drag,
                    .column = grabbed->column,
                    .pressed = {grabbed->record, m_plot.valueShown(*grabbed)}};
    const ValueCellRange& selection = m_plot.selection();
    // A grabbed point lifts only as part of a selection of two records or more: with records 10 to
    // 14 selected, grabbing 12 in a selected column lifts all five, and grabbing 20 drags that one
    // point.
    if (selection.contains(grabbed->record, grabbed->column) &&
        selection.lastRecord > selection.firstRecord) {
        gesture.kind = Kind::lift;
        gesture.firstRecord = selection.firstRecord;
        gesture.lastRecord = selection.lastRecord;
    }
    return gesture;
}

Outcome<RecordValues> PlotGestures::valuesAt(Gesture& gesture, QPointF point) const
{
    // A stroke follows the pointer from record to record; a drag or a lift stays with the record
    // pressed, and only the pointer's height counts.
    const bool stroke = gesture.kind == Kind::draw || gesture.kind == Kind::take;
    const int record = stroke ? m_plot.recordNearest(point.x()) : gesture.pressed.record;
    const auto value = pointerValue(m_plot.fileUnitsAt(point.y()));
    if (!value)
        return beyondThirtyTwoBits({record, gesture.column});
    switch (gesture.kind) {
    case Kind::drag:
        return RecordValues{record, {*value}};
    case Kind::lift: {
        // The shares stay from move to move; Smooth Falloff switched during the lift changes
        // them.
        const Falloff falloff = m_falloff();
        if (gesture.shares.empty() || gesture.sharesFor != falloff) {
            gesture.shares = liftShares(gesture.firstRecord, gesture.lastRecord, record, falloff);
            gesture.sharesFor = falloff;
        }
        // The lift is the pointer's value less the value pressed: 1250 over 1000 lifts by 250. The
        // subtraction is done in 64 bits, since the difference of two 32-bit values can overflow
        // 32.
        auto lifted = liftValues(gesture.lifted, {gesture.firstRecord, gesture.column},
                                 gesture.shares, std::int64_t{*value} - gesture.pressed.value);
        if (!lifted)
            return lifted.failure();
        return RecordValues{gesture.firstRecord, std::move(lifted).value()};
    }
    case Kind::draw:
    case Kind::take:
        break;
    }
    const StrokePoint now{record, *value};
    // Each move covers the stretch from the last point to this one and leaves this one as the next
    // start: a press at record 5 and moves to 8 and 9 give 5 to 8, then 8 to 9.
    return gesture.source(std::exchange(gesture.last, now), now);
}

bool PlotGestures::move(const QMouseEvent& event, bool dragged)
{
    if (m_overUntilRelease)
        return true;
    if (!m_gesture)
        return false;
    // The press is still held as a possible click; no step exists until the pointer has truly
    // dragged.
    if (!dragged)
        return true;
    Gesture& gesture = *m_gesture;
    if (gesture.kind == Kind::lift && gesture.lifted.empty()) {
        // The values the selected cells stand for, as a shaping reads them, taken once: the
        // lift is reckoned from them at every move, whatever it gave before.
        const QvDocument& document = m_parts.document.document();
        for (int record = gesture.firstRecord; record <= gesture.lastRecord; ++record) {
            const auto stood = document.valueStoodFor({record, gesture.column});
            if (!stood) {
                showFailure(
                    m_parts.messages, &m_parts.window,
                    {"Value Out of Range", "Record " + std::to_string(recordNumber(record)) + ", " +
                                               std::string(valueColumnName(gesture.column)) +
                                               " holds no QV value to lift. Nothing was changed."});
                // This happens before the first step is pushed, so there is nothing to take back
                // and end() is enough.
                end();
                m_overUntilRelease = true;
                return true;
            }
            gesture.lifted.push_back(*stood);
        }
        // The lift starts from the value just read for the grabbed record, in place of the one
        // shown at the press. With records 10 to 14 and 12 grabbed, that is index 2.
        gesture.pressed.value =
            gesture.lifted[std::size_t(gesture.pressed.record - gesture.firstRecord)];
    }
    auto values = valuesAt(gesture, event.position());
    if (!values) {
        // Refused whole: what the gesture gave goes, and the refusal is told after.
        const Failure failure = values.failure();
        // cancel() resets m_gesture, so the reference to the gesture must not be used after it.
        cancel();
        m_overUntilRelease = true;
        showFailure(m_parts.messages, &m_parts.window, failure);
        return true;
    }
    if (!gesture.step) {
        // m_pushing marks a change of the stack as the gesture's own, so that the handler in the
        // constructor does not end the gesture over it.
        m_pushing = true;
        gesture.step = &m_parts.edits.pushGesture(gesture.column, stepName(gesture),
                                                  {gesture.pressed.record, gesture.column});
        m_pushing = false;
    }
    gesture.step->give(values.value());
    const bool stroke = gesture.kind == Kind::draw || gesture.kind == Kind::take;
    // A stroke's name counts the records it has touched, which grow as it goes on; the names of a
    // drag and a lift are settled at the push.
    if (stroke)
        m_parts.edits.renameGesture(*gesture.step, stepName(gesture));
    const int shown = stroke ? gesture.last.record : gesture.pressed.record;
    m_parts.status.showCell(m_parts.document.document(), gridCellOf({shown, gesture.column}));
    return true;
}

bool PlotGestures::release()
{
    if (std::exchange(m_overUntilRelease, false))
        return true;
    if (!m_gesture)
        return false;
    GestureStep* step = m_gesture->step;
    if (!step) {
        // Pressed and let go without a drag: a click.
        end();
        // Returning false leaves the click to the caller, with the scale let go and no step made.
        return false;
    }
    if (step->changesAnything()) {
        m_parts.status.tell(step->text());
        end();
        return true;
    }
    // A drag that came back to where it began would leave an undo step that does nothing, so it is
    // dropped.
    cancel();
    return true;
}

bool PlotGestures::cancel()
{
    if (!m_gesture)
        return false;
    if (GestureStep* step = m_gesture->step) {
        // The step is still set here: without the flag, an index change from the drop would end
        // the gesture from inside this call and mark it as over until release.
        m_pushing = true;
        m_parts.edits.dropGesture(*step);
        m_pushing = false;
    }
    end();
    return true;
}

void PlotGestures::end()
{
    m_gesture.reset();
    m_plot.holdValueScale(false);
    m_plot.update();
    // The status bar followed the gesture's record during the moves; it returns to the grid's
    // current cell.
    m_parts.status.showCell(m_parts.document.document(), m_parts.grid.currentCell());
}

QString PlotGestures::stepName(const Gesture& gesture) const
{
    switch (gesture.kind) {
    case Kind::drag:
        return tarvel::stepName(QStringLiteral("Drag"), 1,
                                gridCellOf({gesture.pressed.record, gesture.column}));
    case Kind::lift:
        return tarvel::stepName(QStringLiteral("Lift"),
                                std::size_t(gesture.lastRecord - gesture.firstRecord + 1),
                                gridCellOf({gesture.firstRecord, gesture.column}));
    case Kind::draw:
    case Kind::take:
        break;
    }
    // Both ends count: first 10 and last 14 make 5 records. Before the step is pushed there is no
    // range yet, and the name starts with 1.
    const int records =
        gesture.step ? gesture.step->lastTouched() - gesture.step->firstTouched() + 1 : 1;
    const QString kind = gesture.kind == Kind::take ? QStringLiteral("Take from Reference")
                                                    : QStringLiteral("Drawing");
    return records == 1 ? QStringLiteral("%1 over 1 Record").arg(kind)
                        : QStringLiteral("%1 over %2 Records").arg(kind).arg(records);
}

} // namespace tarvel
