#pragma once

#include <QPixmap>

namespace Tessaro::MengenArt {

// The subjects of the four result tabs, in the order of the tabs.
enum class Look
{
    Dimensions, // a tube's cross-section with its diameter
    Weights, // a weight
    Times, // a stopwatch
    Tolerances // wedge wires with the slot between them measured
};

// The 52 × 52 tab picture of a subject, in the active or the inactive look.
QPixmap picture(Look look, bool active);

} // namespace Tessaro::MengenArt
