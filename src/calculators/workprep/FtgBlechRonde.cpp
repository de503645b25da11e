// Blech (Ronde): one disc per ring, cut from sheet.
#include "calculators/workprep/FtgEinheiten.h"
#include "calculators/workprep/FtgEinheitenLayout.h"

namespace Tessaro {

using namespace FtgEinheitenCalc;

void TFrameFtgEinheiten::buildBlechRonde(PageBuilder& b)
{
    using namespace Rows;
    b.rows(FtgLayout::right, FtgLayout::top,
           { caption("Maße Vormaterial"), result("Außendurchmesser", "T2ADv", "mm", 2),
             result("Innendurchmesser", "T2IDv", "mm", 2), result("Höhe", "T2Hv", "mm", 2),
             result("Fläche Zuschnitt", "T2FZ", "m²", 3), result("Materialbedarf gesamt", "T2MB", "m²", 3) });
}

// One disc per ring, so no pieces-per-blank field is read.
void TFrameFtgEinheiten::computeBlechRonde(GuardedBlock& g, Outcome& out)
{
    const Ring r = ring(2);
    // Read once and used for both the disc calculation and the units.
    const Real fe = in("T2FE");
    const BlechRonde d = blechRonde(r, in("T2nS"), fe);
    // The effort is checked and kept for the report before any field of this tab is written.
    out = reached(g, d.effort);

    put(g, "T2s", wall(r.da, r.di));
    put(g, "T2ADv", d.effort.dav);
    put(g, "T2IDv", d.effort.div);
    // d.sheet is shown as the stock height.
    put(g, "T2Hv", d.sheet);
    put(g, "T2FZ", d.area);
    put(g, "T2MB", d.material);
    writeUnits(g, 2, d.effort, fe);
}

} // namespace Tessaro
