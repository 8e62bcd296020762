/*
 * Holds the plot's view and choices and turns mouse, wheel and keys into changes of them or into
 * signals. Input goes through a mapping reckoned afresh from the shown records, the widget's size
 * and the visible values, so no stored geometry can fall behind. A click or an arrow key does not
 * set the current cell here: it emits a signal, and setCurrent brings the answer. A press goes to
 * the legend first, then to the gestures, and what both leave becomes a choice of records, a pan
 * or a click.
 */
#include "qv_plot.h"

#include "core/file_units.h"
#include "core/number_text.h"
#include "core/qv_record.h"
#include "core/value_reading.h"
#include "plot_data/reference_differences.h"
#include "plot_gestures.h"
#include "plot_keys.h"
#include "plot_legend.h"
#include "plot_mapping.h"
#include "window/control_names.h"
#include "window/grid_view/qv_document_model.h"
#include "window/std_text.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSaveFile>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace tarvel {
namespace {

// A notch of the wheel, or a press of + or -, shows this share of the records shown before.
constexpr double zoomPerNotch = 0.8;
// Ctrl+Left and Ctrl+Right move the view by this share of the records shown.
constexpr double panPerPress = 0.25;
// How far a click may lie from a value, in pixels, for the records beside its pixel column.
constexpr double clickReach = 4;
// How far a press may lie from a drawn value point, in pixels, to grab it.
constexpr double grabReach = 6;

} // namespace

QvPlot::QvPlot(const QvDocumentModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_values(model.document())
{
    setObjectName(QLatin1String(control::qvPlot));
    setWindowTitle(QStringLiteral("QV Plot"));
    setAccessibleName(QStringLiteral("QV Plot"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves come only while a button is held, and the readout under the pointer
    // needs them at other times too.
    setMouseTracking(true);
    setMinimumSize(320, 160);
    resize(sizeHint());
    connect(&model, &QAbstractItemModel::modelReset, this, [this] {
        // The new document may have fewer records, so the record numbers kept from the old one are
        // dropped before anything is described or shown.
        m_values.takeAll();
        m_currentRecord.reset();
        m_currentColumn.reset();
        m_selection = {};
        m_hovered.reset();
        describeCurrent();
        showWholeTrack();
    });
    // The model's rows are the records.
    connect(&model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                // The model's range includes its last row and takeRecords wants the end after it:
                // rows 3 to 5 become 3 and 6. The current value may be among them, so its
                // description is renewed as well.
                m_values.takeRecords(topLeft.row(), bottomRight.row() + 1);
                describeCurrent();
                update();
            });
    describeCurrent();
    showWholeTrack();
}

void QvPlot::setCurrent(std::optional<int> record, std::optional<int> valueColumn)
{
    // A column is kept only beside a valid record; a record out of range clears both.
    if (record && *record >= 0 && *record < recordCount()) {
        m_currentRecord = record;
        m_currentColumn = valueColumn;
    } else {
        m_currentRecord.reset();
        m_currentColumn.reset();
    }
    describeCurrent();
    update();
}

void QvPlot::setSelection(const ValueCellRange& selection)
{
    m_selection = selection;
    update();
}

void QvPlot::showRecords(double first, double count)
{
    // Pans and zooms pass their numbers unclamped, and the record count goes along to fit them to
    // the track.
    m_shownRecords = tarvel::recordsShown(first, count, recordCount());
    update();
}

void QvPlot::showWholeTrack()
{
    showRecords(0, recordCount());
}

QvPlot::Mapping QvPlot::mapping() const
{
    const QFontMetricsF metrics(font());
    // The 1.8 text heights at the top hold the legend, whose entries are centred at 0.9. The left
    // margin is measured on a long axis label.
    const QRectF area =
        QRectF(rect()).adjusted(metrics.horizontalAdvance(QStringLiteral("-00000 m")) + 10,
                                metrics.height() * 1.8, -14, -(metrics.height() * 2.4 + 6));
    Mapping map{area, m_shownRecords.first, m_shownRecords.count / std::max(area.width(), 1.0), 0,
                1};
    // The scale follows the records in view, so it changes as the view is panned or zoomed. A
    // shown reference counts too, so that its curves fit as well.
    const auto envelope = m_values.over(map.firstVisible(), map.endVisible());
    ValueSpan all;
    for (const auto& span : envelope)
        all.take(span);
    if (m_reference)
        for (const auto& span :
             m_referenceCurves.over(m_reference->values(), map.firstVisible(), map.endVisible()))
            all.take(span);
    if (all.isEmpty())
        return map;
    // A held scale keeps its ends while values change; otherwise the value under a resting pointer
    // would shift with each edit. With no value in view the range stays 0 to 1, held or not.
    if (m_heldScale) {
        std::tie(map.low, map.high) = *m_heldScale;
        return map;
    }
    // Subtracted as doubles, since two 32-bit values can lie further apart than 32 bits hold.
    // Values from 0 to 1000 get a pad of 50 and a range of -50 to 1050; equal values get a metre
    // on either side, as a range of zero would make Mapping::y divide by zero.
    const double spread = double(all.greatest) - double(all.least);
    const double pad = spread > 0 ? spread * 0.05 : fileUnitsPerMetre;
    map.low = all.least - pad;
    map.high = all.greatest + pad;
    return map;
}

QPointF QvPlot::placeOf(ValueCell cell) const
{
    const auto map = mapping();
    return {map.x(cell.record), map.y(valueShown(cell))};
}

std::int32_t QvPlot::valueShown(ValueCell cell) const
{
    // Cells count columns in the grid's order, while the stored values go by place, so each access
    // translates.
    return m_values.value(cell.record, placeOfValueColumn(cell.column));
}

bool QvPlot::marksUnwritten(ValueCell cell) const
{
    return m_values.unwritten(placeOfValueColumn(cell.column)).isMarked(cell.record);
}

QString QvPlot::readoutOf(ValueCell cell) const
{
    // Multiplied in 64 bits, as the start of a late record could overflow 32.
    const auto start = numberText(std::int64_t{cell.record} * m_model.document().startStep());
    return QStringLiteral("Record %1, Start %2 m, %3: %4")
        .arg(recordNumber(cell.record))
        .arg(QString::fromStdString(start).trimmed(), fromStd(valueColumnName(cell.column)),
             QString::fromStdString(exactValueText(valueShown(cell))));
}

int QvPlot::recordAt(double x) const
{
    const double record = std::round(mapping().record(x));
    // Clamped while still a double, because a pointer far outside could give a number no int
    // holds. There must be at least one record, else the upper bound would be -1, below the lower.
    return static_cast<int>(std::clamp(record, 0.0, recordCount() - 1.0));
}

std::optional<ValueCell> QvPlot::nearestCell(QPointF point) const
{
    if (recordCount() == 0)
        return std::nullopt;
    // With 10 pixels a record, the view starting at record 0 and the area at 60, a click at 83
    // covers records 1.9 to 2.7, which widens to 1, 2 and 3.
    const auto map = mapping();
    // The records under the pixel column clicked and those a few pixels beside it.
    const int first = std::max(0, static_cast<int>(std::floor(map.record(point.x() - clickReach))));
    const int end = std::min(recordCount(),
                             static_cast<int>(std::ceil(map.record(point.x() + clickReach))) + 1);
    std::optional<ValueCell> nearest;
    double nearestDistance = 0;
    const auto consider = [&](int record) {
        for (int column = 0; column < valueColumnCount; ++column) {
            if (!m_curves.isShown(column))
                continue;
            const QPointF place(map.x(record),
                                map.y(m_values.value(record, placeOfValueColumn(column))));
            // The distance has no limit, so a click far above or below the curves still finds a
            // value; pointAt, which grabs, is strict.
            const double distance = std::hypot(place.x() - point.x(), place.y() - point.y());
            if (!nearest || distance < nearestDistance) {
                nearest = ValueCell{record, column};
                nearestDistance = distance;
            }
        }
    };
    for (int record = first; record < end; ++record)
        consider(record);
    // The range is empty for a point beyond either end of the track, and the end record then
    // answers. With no curve shown the result stays empty.
    if (!nearest)
        consider(recordAt(point.x()));
    return nearest;
}

std::vector<int> QvPlot::drawingOrder() const
{
    const auto chosen = m_curves.chosen(m_currentColumn);
    std::vector<int> order;
    for (int column = 0; column < valueColumnCount; ++column)
        if (m_curves.isShown(column) && column != chosen)
            order.push_back(placeOfValueColumn(column));
    // The chosen column goes last and so is painted over the others: with column 1 chosen and all
    // shown, the order is 0, 2, 3, 1. If it is hidden, it is left out.
    if (chosen && m_curves.isShown(*chosen))
        order.push_back(placeOfValueColumn(*chosen));
    return order;
}

std::optional<ValueCell> QvPlot::pointAt(QPointF point) const
{
    if (recordCount() == 0)
        return std::nullopt;
    const auto map = mapping();
    std::optional<ValueCell> nearest;
    // The current column's point wins a tie, and then the first column's.
    std::pair<double, bool> nearestDistance{std::nextafter(grabReach, 2 * grabReach), true};
    const auto consider = [&](int record, int column, double x) {
        const double y = map.y(m_values.value(record, placeOfValueColumn(column)));
        // Pairs compare distance first, then false before true, so at 3 pixels each the current
        // column's {3, false} beats {3, true}. The starting limit lies a hair above grabReach,
        // which lets a point exactly 6 pixels away pass the strict comparison.
        const std::pair distance{std::hypot(x - point.x(), y - point.y()),
                                 column != m_currentColumn};
        if (distance < nearestDistance) {
            nearest = ValueCell{record, column};
            nearestDistance = distance;
        }
    };
    const auto shown = [&](int column) { return m_curves.isShown(column); };
    // With more than one pixel to a record, each record is tried at its own x.
    if (map.perPixel < 1) {
        const int first = std::max(0, int(std::floor(map.record(point.x() - grabReach))));
        const int end =
            std::min(recordCount(), int(std::ceil(map.record(point.x() + grabReach))) + 1);
        for (int record = first; record < end; ++record)
            for (int column = 0; column < valueColumnCount; ++column)
                if (shown(column))
                    consider(record, column, map.x(record));
        return nearest;
    }
    // Each pixel column draws the least and the greatest value of its records: those are the
    // points there are to grab.
    const PixelColumns columns{map.first, map.perPixel};
    // Pixel columns are counted from the area's left edge; a press in column 100 looks at columns
    // 94 to 106, as far as the area has them.
    const int pressed = int(std::floor(point.x() - map.area.left()));
    const int pixels = int(std::ceil(map.area.width()));
    for (int pixel = std::max(0, pressed - int(grabReach));
         pixel <= std::min(pixels - 1, pressed + int(grabReach)); ++pixel) {
        const int first = std::clamp(columns.firstRecord(pixel), 0, recordCount());
        // Clamped from `first` upwards, so a pixel column beyond the track has first == end and is
        // skipped.
        const int end = std::clamp(columns.firstRecord(pixel + 1), first, recordCount());
        const double x = int(map.area.left()) + pixel;
        for (int column = 0; column < valueColumnCount; ++column) {
            if (!shown(column) || first == end)
                continue;
            const int k = placeOfValueColumn(column);
            int least = first;
            int greatest = first;
            for (int record = first + 1; record < end; ++record) {
                const auto value = m_values.value(record, k);
                // The strict comparisons keep the earliest record among equal values.
                least = value < m_values.value(least, k) ? record : least;
                greatest = value > m_values.value(greatest, k) ? record : greatest;
            }
            consider(least, column, x);
            consider(greatest, column, x);
        }
    }
    return nearest;
}

double QvPlot::fileUnitsAt(double y) const
{
    const auto map = mapping();
    // The inverse of Mapping::y, guarded against an area without height. A pointer outside the
    // area is not clamped and gives values beyond the scale: from 0 to 100 over 200 pixels, 50
    // pixels below the bottom is -25.
    return map.low +
           (map.area.bottom() - y) / std::max(map.area.height(), 1.0) * (map.high - map.low);
}

void QvPlot::holdValueScale(bool hold)
{
    // Released first even when holding, since mapping() would otherwise return the old held scale
    // instead of one for the present values.
    m_heldScale.reset();
    if (hold) {
        const auto map = mapping();
        m_heldScale = {map.low, map.high};
    }
}

bool QvPlot::saveImage(const QString& path)
{
    // The file is replaced whole or not at all.
    QSaveFile file(path);
    // Each step runs only if the one before succeeded; without commit() the former file stays.
    return file.open(QIODevice::WriteOnly) && grab().save(&file, "PNG") && file.commit();
}

void QvPlot::showReference(const ReferenceDifferences* reference)
{
    // The pointer is kept and mapping() reads through it, so the reference must outlive its
    // showing. After its values change, this has to be called again for the curves to take them.
    m_reference = reference;
    if (reference)
        m_referenceCurves.take(reference->values());
    update();
}

QRectF QvPlot::legendEntry(int column) const
{
    // The qualified name reaches the free function, which this member would hide.
    return tarvel::legendEntry(font(), mapping().area.left(), column);
}

bool QvPlot::pressLegend(QPointF point, Qt::KeyboardModifiers modifiers)
{
    for (int column = 0; column < valueColumnCount; ++column) {
        if (!legendEntry(column).contains(point))
            continue;
        if (modifiers & Qt::ControlModifier)
            choose(column);
        else
            showOrHide(column);
        return true;
    }
    return false;
}

void QvPlot::showOrHide(int column)
{
    m_curves.setShown(column, !m_curves.isShown(column));
    // A readout must not stay on a curve that is no longer drawn.
    if (m_hovered && !m_curves.isShown(m_hovered->column))
        m_hovered.reset();
    update();
}

void QvPlot::choose(int column)
{
    // Chosen again, the column gives the choice back to the current column.
    const bool again = m_curves.chosen(std::nullopt) == column;
    m_curves.choose(again ? std::nullopt : std::optional(column));
    update();
}

void QvPlot::hover(std::optional<ValueCell> cell)
{
    // Moves come in quickly, and most leave the same value nearest; those need no repaint.
    if (cell == m_hovered)
        return;
    m_hovered = cell;
    update();
}

void QvPlot::mousePressEvent(QMouseEvent* event)
{
    // The legend comes before the test for records, so it works in an empty document. It leaves
    // m_pressedAt unset, so the release after it is not taken for a click.
    if (event->button() == Qt::LeftButton && pressLegend(event->position(), event->modifiers()))
        return;
    if (event->button() != Qt::LeftButton || recordCount() == 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Set before the gestures are asked, because their moves and release reach them only while
    // m_pressedAt is set.
    m_pressedAt = event->position();
    m_firstAtPress = m_shownRecords.first;
    m_dragged = false;
    hover(std::nullopt);
    if (m_gestures && m_gestures->press(*event))
        return;
    if (event->modifiers() & Qt::ShiftModifier) {
        // Both ends start at the same record, so a Shift+click without a drag chooses that one
        // record.
        const int record = recordAt(event->position().x());
        m_choosing = {record, record};
        update();
    }
}

void QvPlot::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressedAt) {
        hover(mapping().area.contains(event->position()) ? nearestCell(event->position())
                                                         : std::nullopt);
        return;
    }
    const QPointF moved = event->position() - *m_pressedAt;
    // Once set, this stays for the whole press: a drag that returns to its start does not become a
    // click.
    if (moved.manhattanLength() >= QApplication::startDragDistance())
        m_dragged = true;
    if (m_gestures && m_gestures->move(*event, m_dragged))
        return;
    if (m_choosing) {
        m_choosing->second = recordAt(event->position().x());
        update();
    } else if (m_dragged) {
        // Reckoned from the press rather than from the last move, so rounding does not add up. At
        // 2 records a pixel, 50 pixels to the right show the view from 100 records earlier.
        showRecords(m_firstAtPress - moved.x() * mapping().perPixel, m_shownRecords.count);
    }
}

void QvPlot::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressedAt || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Cleared before the gesture ends or a signal goes out, so whatever they set off finds no
    // press going on.
    m_pressedAt.reset();
    if (m_gestures && m_gestures->release())
        return;
    if (m_choosing) {
        // Emptied before the signal, whose receiver may set a selection and repaint. A drag to the
        // left gives the ends in reverse: 12 to 8 is sent as 8 to 12, over the full width of value
        // columns.
        const auto [from, to] = *std::exchange(m_choosing, std::nullopt);
        update();
        emit recordsChosen({std::min(from, to), std::max(from, to), 0, valueColumnCount - 1});
        return;
    }
    if (!m_dragged)
        if (const auto cell = nearestCell(event->position()))
            emit cellChosen(*cell);
}

void QvPlot::leaveEvent(QEvent* event)
{
    // No more moves come once the pointer is outside, so the readout would stay.
    hover(std::nullopt);
    QWidget::leaveEvent(event);
}

void QvPlot::wheelEvent(QWheelEvent* event)
{
    // Qt counts 120 to a notch. Finer devices send parts of one, which the power below takes as
    // they are: half a notch shows about 0.894 of the records, a notch backwards 1.25 times as
    // many.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0 || recordCount() == 0)
        return;
    const auto map = mapping();
    const double x = std::clamp(event->position().x(), map.area.left(), map.area.right());
    // With 1000 records shown from 0 and the pointer a quarter of the way along, the anchor is
    // 250; one notch shows 800 records from 250 - 200 = 50.
    const double anchor = map.record(x);
    const double count = m_shownRecords.count * std::pow(zoomPerNotch, notches);
    // The record under the pointer stays under it.
    showRecords(anchor - (x - map.area.left()) / std::max(map.area.width(), 1.0) * count, count);
    event->accept();
}

void QvPlot::keyPressEvent(QKeyEvent* event)
{
    // Escape is taken only if a gesture was going on, and passes on otherwise. With the press
    // cleared, later moves just hover and the release is no click.
    if (m_gestures && event->key() == Qt::Key_Escape && m_gestures->cancel()) {
        m_pressedAt.reset();
        return;
    }
    if (const auto action = plotKeyAction(event->key(), event->modifiers())) {
        act(*action);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool QvPlot::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        for (int column = 0; column < valueColumnCount; ++column)
            if (legendEntry(column).contains(help->pos())) {
                QToolTip::showText(
                    help->globalPos(),
                    QStringLiteral("Click: show or hide %1 (%2). Ctrl+click: draw it on top, "
                                   "as the curve a drawing writes (Ctrl+%2).")
                        .arg(fromStd(valueColumnName(column)))
                        .arg(column + 1),
                    this, legendEntry(column).toRect());
                return true;
            }
        // Away from the legend, a tip still open from an entry is closed.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void QvPlot::act(const PlotKeyAction& action)
{
    using Kind = PlotKeyAction::Kind;
    // Without records the other actions have nothing to work on, and moveCurrentRecord would clamp
    // to an upper bound of -1; the legend's two still make sense.
    if (recordCount() == 0 && action.kind != Kind::showOrHide && action.kind != Kind::choose)
        return;
    switch (action.kind) {
    case Kind::previousRecord:
        return moveCurrentRecord(-1);
    case Kind::nextRecord:
        return moveCurrentRecord(1);
    case Kind::zoomIn:
        return zoomAroundCurrent(zoomPerNotch);
    case Kind::zoomOut:
        // The inverse factor, 1.25, so that zooming in and out again gives the same count unless a
        // limit of the view steps in.
        return zoomAroundCurrent(1 / zoomPerNotch);
    case Kind::panBack:
        return showRecords(m_shownRecords.first - m_shownRecords.count * panPerPress,
                           m_shownRecords.count);
    case Kind::panOn:
        return showRecords(m_shownRecords.first + m_shownRecords.count * panPerPress,
                           m_shownRecords.count);
    case Kind::wholeTrack:
        return showWholeTrack();
    case Kind::openMenu: {
        const QPointF at = m_currentRecord
                               ? QPointF(mapping().x(*m_currentRecord), mapping().area.center().y())
                               : mapping().area.center();
        // The signal Qt sends for a right click under the custom menu policy, so one handler can
        // serve mouse and keyboard. The place is in the widget's coordinates.
        emit customContextMenuRequested(at.toPoint());
        return;
    }
    case Kind::showOrHide:
        return showOrHide(action.column);
    case Kind::choose:
        return choose(action.column);
    }
}

void QvPlot::moveCurrentRecord(int by)
{
    // From the first record in view when none is current; in the grid's current column, else
    // the one the legend chose, else the first curve shown.
    const int from =
        m_currentRecord ? *m_currentRecord : static_cast<int>(std::ceil(m_shownRecords.first)) - by;
    // With no current record, the `- by` above cancels this `+ by`, so either arrow lands on the
    // first record in view: a view from 12.4 gives 13. At the ends of the track the record stays
    // put.
    const int record = std::clamp(from + by, 0, recordCount() - 1);
    int column = 0;
    // A current or chosen column is kept even while hidden. The search below stops at the last
    // column, so the number stays valid with no curve shown.
    if (const auto kept = m_currentColumn ? m_currentColumn : m_curves.chosen(std::nullopt))
        column = *kept;
    else
        while (column + 1 < valueColumnCount && !m_curves.isShown(column))
            ++column;
    bringIntoView(record);
    emit cellChosen({record, column});
}

void QvPlot::zoomAroundCurrent(double factor)
{
    // The current record stays where it is drawn while it is in view; else the middle stays.
    const double last = m_shownRecords.first + m_shownRecords.count;
    const bool currentInView =
        m_currentRecord && *m_currentRecord >= m_shownRecords.first && *m_currentRecord <= last;
    const double anchor =
        currentInView ? *m_currentRecord : m_shownRecords.first + m_shownRecords.count / 2;
    const double count = m_shownRecords.count * factor;
    // The anchor keeps its share of the width: showing 200 records from 100 with the anchor at
    // 150, a factor of 0.8 gives 160 records from 110, and 150 is still a quarter of the way
    // along.
    showRecords(anchor - (anchor - m_shownRecords.first) * factor, count);
}

void QvPlot::bringIntoView(int record)
{
    const double first = m_shownRecords.first;
    const double count = m_shownRecords.count;
    // Moves the view no further than needed and keeps its size: with 100 records shown from 50,
    // record 160 gives a view from 61, which ends on it.
    if (record < first)
        showRecords(record, count);
    else if (record > first + count - 1)
        showRecords(record - count + 1, count);
}

void QvPlot::describeCurrent()
{
    // The description is a copy of the text for screen readers, so it must be renewed whenever the
    // current cell or its value changes.
    if (!m_currentRecord) {
        setAccessibleDescription(QStringLiteral("No record is current."));
        return;
    }
    const int record = *m_currentRecord;
    if (!m_currentColumn) {
        setAccessibleDescription(QStringLiteral("Record %1 is current.").arg(recordNumber(record)));
        return;
    }
    const ValueCell cell{record, *m_currentColumn};
    setAccessibleDescription(QStringLiteral("Record %1 is current, %2: %3.")
                                 .arg(recordNumber(record))
                                 .arg(fromStd(valueColumnName(cell.column)),
                                      QString::fromStdString(exactValueText(valueShown(cell)))));
}

// A gesture ends with the mouse's grab: the focus gone to another window or a popup, or the plot
// hidden, and nothing it did stays.
void QvPlot::focusOutEvent(QFocusEvent* event)
{
    // Only a cancelled gesture clears the press; a pan or a choice of records goes on.
    if (m_gestures && m_gestures->cancel())
        m_pressedAt.reset();
    QWidget::focusOutEvent(event);
}

void QvPlot::hideEvent(QHideEvent* event)
{
    // Hiding may also take the focus; whichever event comes second finds no gesture left and
    // changes nothing.
    if (m_gestures && m_gestures->cancel())
        m_pressedAt.reset();
    QWidget::hideEvent(event);
}

} // namespace tarvel
