// Stabstahl: a bar bent into a raw ring.
#include "calculators/workprep/FtgEinheiten.h"
#include "calculators/workprep/FtgEinheitenLayout.h"

namespace Tessaro {

using namespace FtgEinheitenCalc;

void TFrameFtgEinheiten::buildStabstahl(PageBuilder& b)
{
    using namespace Rows;
    const int y
        = b.rows(FtgLayout::right, FtgLayout::top,
                 { caption("Maße Vormaterial"), edit("Höhe", "T3sv", "mm"), edit("Breite", "T3Bv", "mm"),
                   result("Länge Zuschnitt", "T3Lz", "m", 3), result("Anzahl Zuschnitte", "T3n", "", 0),
                   result("Materialbedarf gesamt", "T3MB", "m", 2) });
    // The second block starts a stockGap below the row where the first one ended.
    b.rows(FtgLayout::right, y + FtgLayout::stockGap,
           { caption("Maße Ring aus Vormaterial"), result("Außendurchmesser", "T3ADv", "mm", 2),
             result("Innendurchmesser", "T3IDv", "mm", 2) });
}

void TFrameFtgEinheiten::computeStabstahl(GuardedBlock& g, Outcome& out)
{
    const Ring r = ring(3);
    // Unlike tab 1, the raw ring is not entered here: it follows from the bar height and is
    // written to T3ADv and T3IDv. The unit T3FE is read only for writeUnits.
    const Stabstahl s = stabstahl(r, in("T3sv"), in("T3Bv"), in("T3nZ"), in("T3nS"));
    out = reached(g, s.effort);

    put(g, "T3n", s.n);
    put(g, "T3s", wall(r.da, r.di));
    put(g, "T3ADv", s.effort.dav);
    put(g, "T3IDv", s.effort.div);
    put(g, "T3Lz", s.blankLength);
    put(g, "T3MB", s.material);
    writeUnits(g, 3, s.effort, in("T3FE"));
}

} // namespace Tessaro
