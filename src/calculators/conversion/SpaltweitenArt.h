#pragma once

#include <QPixmap>

namespace Tessaro::SpaltweitenArt {

// The 52 × 52 tab pictures of the slot-width page: a bent screen with its slots on the outside
// (opening) or on the inside (closing) of the bend, in the active or the inactive look.
QPixmap look(bool enlarging, bool active);

} // namespace Tessaro::SpaltweitenArt
