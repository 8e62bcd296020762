#pragma once

// A one-line label that keeps its whole caption readable inside its fixed width: where the
// window's face is too wide for it, the caption is drawn condensed instead of cut off.

#include <QLabel>

namespace tarvel {

class FittingLabel final : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The face the caption is drawn in at the label's present width.
    QFont fittedFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarvel
