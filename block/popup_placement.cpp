#include "popup_placement.h"

namespace tarvel {

TwipsPoint popupPosition(TwipsPoint pointer, TwipsRect grid, TwipsSize popup)
{
    TwipsPoint place{pointer.x + grid.topLeft.x, pointer.y + grid.topLeft.y};
    // An edge that lands exactly on the grid's edge still lies inside it.
    if (place.x + popup.width > grid.topLeft.x + grid.size.width)
        place.x -= popup.width;
    if (place.y + popup.height > grid.topLeft.y + grid.size.height)
        place.y -= popup.height;
    return place;
}

} // namespace tarvel
