// Blech (Rohr): a sheet strip rolled into a tube that yields several rings.
#include "calculators/workprep/FtgEinheiten.h"
#include "calculators/workprep/FtgEinheitenLayout.h"

namespace Tessaro {

using namespace FtgEinheitenCalc;

// Two groups on the right: the strip stock, and stockGap below it the ring rolled from it.
void TFrameFtgEinheiten::buildBlechRohr(PageBuilder& b)
{
    using namespace Rows;
    const int y = b.rows(
        FtgLayout::right, FtgLayout::top,
        { caption("Maße Vormaterial"), edit("Wandstärke", "T4sv", "mm"), result("Breite", "T4Bv", "mm", 2),
          result("Länge", "T4Lv", "mm", 2), result("Fläche Zuschnitt", "T4Fz", "m²", 3),
          result("Anzahl Zuschnitte", "T4n", "", 0), result("Materialbedarf gesamt", "T4MB", "m²", 2) });
    b.rows(FtgLayout::right, y + FtgLayout::stockGap,
           { caption("Maße Ring aus Vormaterial"), result("Außendurchmesser", "T4ADv", "mm", 2),
             result("Innendurchmesser", "T4IDv", "mm", 2) });
}

void TFrameFtgEinheiten::computeBlechRohr(GuardedBlock& g, Outcome& out)
{
    // Pieces per blank set the strip width from the ring height here and the number of blanks in
    // blechRohr.
    const Real nZ = in("T4nZ");
    put(g, "T4Bv", stripWidth(in("T4Hr"), nZ));
    const Real sv = in("T4sv");
    Ring r;
    r.da = in("T4ADr");
    r.di = in("T4IDr");
    // Only the diameters are filled in yet; stripLength needs nothing more.
    put(g, "T4Lv", stripLength(r, sv));
    // The strip is as long as shown: whole millimetres.
    const Real lv = in("T4Lv");
    // Replaced by the full ring of tab 4, grooves included, which blechRohr needs.
    r = ring(4);
    const BlechRohr t = blechRohr(r, sv, lv, nZ, in("T4nS"));
    // The effort is checked and kept for the report before the remaining fields are written.
    out = reached(g, t.effort);

    put(g, "T4n", t.n);
    put(g, "T4s", wall(r.da, r.di));
    put(g, "T4ADv", t.effort.dav);
    put(g, "T4IDv", t.effort.div);
    put(g, "T4Fz", t.area);
    put(g, "T4MB", t.material);
    // The six units come from this tab's effort and its unit minutes.
    writeUnits(g, 4, t.effort, in("T4FE"));
}

} // namespace Tessaro
