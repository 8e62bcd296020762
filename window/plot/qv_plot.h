#pragma once

// "QV Plot": the four value columns against the distance along the track, in metres, at their
// exact values, drawn from the envelope summary so that a repaint costs the same at any record
// count. It follows the QV document through the same change announcements as the grid; it shows
// the grid's current record as a line across and its selected records shaded, and marks values
// not yet written in their own curve's colour. Its legend shows or hides each curve and chooses
// the one drawn on top, which a drawing writes; hovering tells the nearest value exactly. A click
// asks for the nearest value cell to become current, a Shift+drag for records to be selected; the
// wheel zooms along the track, a drag pans, and the keys of plot_keys.h do each of these. It takes
// its colours from the application's palette, as the grid's cells do. What it draws, it asks of
// PlotValues (plot_data/); it keeps the axes, the input and the PNG, and paints in
// qv_plot_painting.cpp. A press on a value point, and a Ctrl+drag, go to its gestures
// (plot_gestures.h), which change values right on it.

#include "core/qv_record.h"
#include "core/value_cell_range.h"
#include "plot_data/curves_shown.h"
#include "plot_data/plot_values.h"
#include "plot_data/records_shown.h"
#include "plot_data/reference_curves.h"

#include <QWidget>
#include <array>
#include <optional>

namespace tarvel {

class PlotGestures;
class QvDocumentModel;
class ReferenceDifferences;
struct PlotKeyAction;

class QvPlot final : public QWidget
{
    Q_OBJECT

public:
    explicit QvPlot(const QvDocumentModel& model, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {720, 300}; }

    // What the grid has current and selected; a header cell or a fixed column's cell names no
    // value, and only its record's line is drawn.
    void setCurrent(std::optional<int> record, std::optional<int> valueColumn);
    void setSelection(const ValueCellRange& selection);
    // The reference whose curves are drawn beside the values, kept by its owner; none, none
    // drawn. Given again whenever its values may have changed.
    void showReference(const ReferenceDifferences* reference);

    // The records in view: from `first` (a fraction lies between two records) over `count`.
    void showRecords(double first, double count);
    void showWholeTrack();
    double firstShown() const { return m_shownRecords.first; }
    double recordsShown() const { return m_shownRecords.count; }

    // Where a value cell's value is drawn, in the plot's pixels; the value drawn there, in file
    // units; and whether it is marked as not yet written.
    QPointF placeOf(ValueCell cell) const;
    std::int32_t valueShown(ValueCell cell) const;
    bool marksUnwritten(ValueCell cell) const;

    // The curves drawn and the column chosen in the legend.
    const CurvesShown& curves() const { return m_curves; }
    // Where the legend's entry of a value column stands: a click on it shows or hides the curve,
    // a Ctrl+click chooses it.
    QRectF legendEntry(int column) const;
    // The value whose place, start and exact value the plot tells while the pointer is near it.
    std::optional<ValueCell> hovered() const { return m_hovered; }
    // "Record 12, Start 550 m, Forward1: 12.70 m (250 000 file units)".
    QString readoutOf(ValueCell cell) const;

    // What the gestures on the plot read of it: the value point a press at `point` grabs (the
    // nearest drawn point of a shown curve within reach, the current column's in a tie; where a
    // pixel column holds many records, the record holding the least or greatest value drawn
    // there), the record nearest a place across, the file units at a height, and the grid's
    // selection and current column.
    std::optional<ValueCell> pointAt(QPointF point) const;
    int recordNearest(double x) const { return recordAt(x); }
    double fileUnitsAt(double y) const;
    const ValueCellRange& selection() const { return m_selection; }
    std::optional<int> currentColumn() const { return m_currentColumn; }
    // While a gesture goes on, the value axis stays as it stood at its press, so that the values
    // it moves move under the pointer and not the axis.
    void holdValueScale(bool hold);
    // The gestures the mouse and keys make on the plot, which it hands its events first.
    void setGestures(PlotGestures* gestures) { m_gestures = gestures; }

    // The plot as the user sees it, as a PNG file; false when it could not be written.
    bool saveImage(const QString& path);

signals:
    // A click near a value, or Left or Right: the cell to make current and bring into view.
    void cellChosen(ValueCell cell);
    // A Shift+drag across records: the value cells of those records' rows to select.
    void recordsChosen(const ValueCellRange& records);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int recordCount() const { return m_values.recordCount(); }

    // From records and file units to the plot's pixels, as the view stands.
    struct Mapping;
    Mapping mapping() const;
    // The nearest value of a shown curve, among the records near the pointer's pixel column.
    std::optional<ValueCell> nearestCell(QPointF point) const;
    int recordAt(double x) const;
    // The columns' indices in file order, the chosen one last, so that it is drawn on top.
    std::vector<int> drawingOrder() const;

    void paintAxes(QPainter& painter, const Mapping& map) const;
    void paintColumns(QPainter& painter, const Mapping& map) const;
    static QList<QLine> envelopeBars(const std::vector<Envelope>& envelopes, int k,
                                     const Mapping& map, int pixels, int dash = 0);
    // The reference's curves, thin and dashed, each in its column's colour, below the values'.
    void paintReference(QPainter& painter, const Mapping& map) const;
    void paintUnwritten(QPainter& painter, const Mapping& map) const;
    void paintCurrentAndSelected(QPainter& painter, const Mapping& map) const;

    // The entry under the point; false when there is none.
    bool pressLegend(QPointF point, Qt::KeyboardModifiers modifiers);
    void showOrHide(int column);
    void choose(int column);
    void hover(std::optional<ValueCell> cell);
    void act(const PlotKeyAction& action);
    void moveCurrentRecord(int by);
    void zoomAroundCurrent(double factor);
    void bringIntoView(int record);
    void describeCurrent();

    const QvDocumentModel& m_model;
    PlotValues m_values;
    // Nothing while no reference is shown.
    const ReferenceDifferences* m_reference = nullptr;
    ReferenceCurves m_referenceCurves;
    RecordsShown m_shownRecords;
    std::optional<int> m_currentRecord;
    std::optional<int> m_currentColumn;
    ValueCellRange m_selection;
    CurvesShown m_curves;
    std::optional<ValueCell> m_hovered;

    // A press: where, and the records in view then, for a drag to pan from.
    std::optional<QPointF> m_pressedAt;
    double m_firstAtPress = 0;
    bool m_dragged = false;
    std::optional<std::pair<int, int>> m_choosing; // the records a Shift+drag spans so far

    PlotGestures* m_gestures = nullptr;
    std::optional<std::pair<double, double>> m_heldScale; // file units at the bottom and top
};

} // namespace tarvel
