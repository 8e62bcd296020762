#pragma once

// The gestures that change values right on the plot, each one undo step named after it:
// - a drag of a value point (a press within reach of one, then a drag) moves that value to the
//   pointer's;
// - with records selected, a drag of a point of one of them lifts every selected value of its
//   column with it, by the same amount or, with Smooth Falloff, on a raised cosine to the
//   selection's ends;
// - a Ctrl+drag draws: each record the pointer passes takes the pointer's value in the chosen
//   column, and the records between two mouse events the straight line between them;
// - with a reference shown, a Ctrl+Shift+drag takes the reference's values of the chosen column
//   over the records the pointer passes, as far as the reference holds them.
// The pointer's value is taken to the nearest file unit, a half to the even one. While a gesture
// goes on, its one step stands applied and takes its newest values at each move, so that the
// plot, the grid and the status bar show them; the release keeps the step, and Escape, or the
// focus lost, takes it back and leaves none. A gesture whose values would lie beyond 32 bits is
// refused whole.

#include "core/qv_record.h"
#include "edit/shaping.h"
#include "edit/stroke.h"
#include "window/window_parts.h"

#include <QObject>
#include <QPointF>
#include <functional>
#include <optional>
#include <vector>

class QMouseEvent;

namespace tarvel {

class GestureStep;
class QvPlot;

class PlotGestures final : public QObject
{
    Q_OBJECT

public:
    // `falloff` tells how a lift moves the records beside the grabbed one, asked at each press.
    PlotGestures(QvPlot& plot, const WindowParts& parts, std::function<Falloff()> falloff,
                 QObject* parent);

    // The plot's mouse events, which each return whether a gesture took them: a press that
    // starts one, a move during it (`dragged` once the pointer went past the drag distance), and
    // the release of one that changed values. A release of a gesture that never moved is a
    // click, left to the plot.
    bool press(const QMouseEvent& event);
    bool move(const QMouseEvent& event, bool dragged);
    bool release();
    // Takes a gesture back, if one goes on; whether one did.
    bool cancel();

private:
    // A drawing and a taking are strokes: each record the pointer passes takes a value from
    // their source.
    enum class Kind { drag, lift, draw, take };
    struct Gesture
    {
        Kind kind;
        int column;
        // The grabbed record, or where a drawing began.
        StrokePoint pressed;
        // Of a lift: the selected records, the values they stood for at the press, and each
        // one's share of the lift, as Smooth Falloff stood when they were reckoned.
        int firstRecord = 0, lastRecord = -1;
        std::vector<std::int32_t> lifted = {};
        std::vector<double> shares = {};
        Falloff sharesFor = Falloff::none;
        // Of a drawing: where its values come from, and the pointer's last place.
        StrokeSource source = {};
        StrokePoint last = {};
        GestureStep* step = nullptr;
    };

    std::optional<Gesture> gestureAt(const QMouseEvent& event) const;
    // The values the gesture gives for the pointer at `point`; a refusal when any lies beyond
    // 32 bits.
    Outcome<RecordValues> valuesAt(Gesture& gesture, QPointF point) const;
    QString stepName(const Gesture& gesture) const;
    // The gesture over: the plot's value axis free again and the status bar showing the current
    // cell.
    void end();

    QvPlot& m_plot;
    WindowParts m_parts;
    std::function<Falloff()> m_falloff;
    std::optional<Gesture> m_gesture;
    // After a gesture refused or undone while the button is held: its moves and its release
    // are taken and do nothing, rather than pan the plot.
    bool m_overUntilRelease = false;
    bool m_pushing = false;
};

} // namespace tarvel
