#pragma once

// Where the Copy/Paste popup opens for a right press on the grid: its top-left corner at the
// pointer, moved left by its width, or up by its height, where it would otherwise stick out past
// the grid's right or bottom edge. All in twips.

namespace tarvel {

struct TwipsPoint
{
    int x = 0;
    int y = 0;

    bool operator==(const TwipsPoint&) const = default;
};

struct TwipsSize
{
    int width = 0;
    int height = 0;
};

struct TwipsRect
{
    TwipsPoint topLeft;
    TwipsSize size;
};

// `pointer` is measured from the grid's top-left corner, `grid` and the result in the window.
TwipsPoint popupPosition(TwipsPoint pointer, TwipsRect grid, TwipsSize popup);

} // namespace tarvel
