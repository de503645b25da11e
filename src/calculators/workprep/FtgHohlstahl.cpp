// Hohlstahl: blanks sawn from a hollow-steel tube, several rings per blank.
#include "calculators/workprep/FtgEinheiten.h"
#include "calculators/workprep/FtgEinheitenLayout.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/WarningLine.h"

namespace Tessaro {

using namespace FtgEinheitenCalc;

// Stock block of tab 1, in the right column from the top: two inputs, then wall, blank length,
// blank count and material as results.
void TFrameFtgEinheiten::buildHohlstahl(PageBuilder& b)
{
    using namespace Rows;
    b.rows(FtgLayout::right, FtgLayout::top,
           { caption("Maße Vormaterial"), edit("Außendurchmesser", "T1ADv", "mm"),
             edit("Innendurchmesser", "T1IDv", "mm"), result("Wandstärke", "T1sv", "mm", 2),
             result("Länge Zuschnitt", "T1Lz", "mm", 2), result("Anzahl Zuschnitte", "T1n", "", 0),
             result("Materialbedarf gesamt", "T1MB", "mm", 2) });
}

void TFrameFtgEinheiten::computeHohlstahl(GuardedBlock& g, Outcome& out)
{
    const Ring r = ring(1);
    const Real dav = in("T1ADv");
    const Real div = in("T1IDv");
    const Real fe = in("T1FE");
    const Hohlstahl h = hohlstahl(r, dav, div, in("T1nZ"), in("T1nS"), fe);
    // out is set before the first write, so it holds passes and times for the report even if a
    // later write fails.
    out = reached(g, h.effort);

    put(g, "T1n", h.n);
    put(g, "T1s", wall(r.da, r.di));
    put(g, "T1sv", wall(dav, div));
    // The field shows the length rounded up, but the test below uses it unrounded: 300.4 shows 301
    // and turns red, while 300 keeps the result colour.
    put(g, "T1Lz", ceilWhole(h.blankLength));
    // Longer blanks do not fit the saw; the user is told, the calculation goes on.
    if (h.blankLength > maxBlankLength) {
        color("T1Lz", WinColor::PureRed);
        showWarning(true, blankLengthText());
    } else {
        color("T1Lz", WinColor::ResultField);
    }
    put(g, "T1MB", h.material);
    writeUnits(g, 1, h.effort, fe);
}

} // namespace Tessaro
