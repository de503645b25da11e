#pragma once

#include <QPixmap>

namespace Tessaro::HydraulikArt {

// The 40 × 40 pictograms of the flow directions: the basket's cross-section as a circle with an
// arrow pointing into it (outside to inside) or out of it (inside to outside); black when
// inactive, in the active tab colour when active.
QPixmap look(bool inward, bool active);

} // namespace Tessaro::HydraulikArt
