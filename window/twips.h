#pragma once

// The window layout is drawn in twips; Qt places widgets in logical pixels, 15 twips to one.

#include <QPoint>
#include <QRect>

namespace tarvel {

inline constexpr int twipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    const int half = twipsPerPixel / 2;
    return (twips >= 0 ? twips + half : twips - half) / twipsPerPixel;
}

constexpr int pixelsToTwips(int pixels)
{
    return pixels * twipsPerPixel;
}

// A control's place and size as the layout gives them: left, top, width, height in twips.
inline QRect pixelRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

inline QRect pixelRect(const QRect& twips)
{
    return pixelRect(twips.left(), twips.top(), twips.width(), twips.height());
}

inline QPoint pixelsToTwips(QPoint pixels)
{
    return pixels * twipsPerPixel;
}

inline QRect pixelsToTwips(const QRect& pixels)
{
    return {pixels.topLeft() * twipsPerPixel, pixels.size() * twipsPerPixel};
}

} // namespace tarvel
