#pragma once

// From records and file units to the plot's pixels, as the view stands: what the plot's input
// and its painting both reckon with.

#include "qv_plot.h"

#include <QRectF>
#include <cmath>

namespace tarvel {

struct QvPlot::Mapping
{
    QRectF area;
    double first = 0;
    double perPixel = 1;
    double low = 0; // file units at the bottom of the area
    double high = 1;

    double x(double record) const { return area.left() + (record - first) / perPixel; }
    double record(double x) const { return first + (x - area.left()) * perPixel; }
    double y(double fileUnits) const
    {
        return area.bottom() - (fileUnits - low) / (high - low) * area.height();
    }
    int firstVisible() const { return static_cast<int>(std::floor(first)); }
    int endVisible() const { return static_cast<int>(std::ceil(record(area.right()))) + 1; }
};

} // namespace tarvel
