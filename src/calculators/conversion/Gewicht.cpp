/*
 * Weighs rings or tubes and screen discs on the first tab, and flat stock and screen plates on the
 * second. The constructor lays out each tab's two sections with the section helper, with inputs on
 * the left and kilogram results beside them. For each complete section, a calculation takes the
 * density from the material table and the wire widths and areas from the profile table, then hands
 * them to GewichtCalc.
 */
#include "calculators/conversion/Gewicht.h"

#include "calculators/conversion/GewichtCalc.h"
#include "refdata/RefData.h"
#include "shell/widgets/FieldChecks.h"
#include "shell/widgets/PageBuilder.h"
#include "shell/widgets/Tabs.h"

#include <QFrame>
#include <QLineEdit>

namespace Tessaro {

namespace {

    // One section: caption, the inputs on the left, the weights in kilograms on the right.
    int section(PageBuilder& b, const char* caption, std::initializer_list<Row> inputs,
                std::initializer_list<Row> weights, int y)
    {
        // The caption sits at x 20 and the input rows at x 40; the weights get their own columns
        // from x 400.
        const Columns left { .label = 40, .field = 170, .unit = 240, .caption = 20, .note = 275 };
        const int top = b.rows(left, y, { Rows::caption(caption) });
        y = b.rows(left, top, inputs);
        const int ry = b.rows({ .label = 400, .field = 530, .unit = 616, .width = 80 }, top, weights);
        // The next section begins 15 below whichever column is longer: inputs ending at 120 and
        // weights ending at 95 give 135.
        return std::max(y, ry) + 15;
    }

} // namespace

TFrameGewicht::TFrameGewicht(QWidget* parent)
    : Page(QStringLiteral("FrameGewicht"), parent)
{
    using namespace Rows;
    auto* tabs = new TabStrip(
        this,
        { { 10, QRect(410, 446, 130, 54), QStringLiteral("tab10LAbel"), QStringLiteral("rund") },
          { 20, QRect(545, 446, 130, 54), QStringLiteral("Tab20Label"), QStringLiteral("eckig") } },
        { .panel = QRect(0, 0, 680, 452) });
    PageBuilder b(this);
    // Panels must exist before setPanel can point the builder at them; the tab buttons are built
    // later, on the page itself.
    tabs->buildPanels(b);

    b.setPanel(tabs->panel(10));
    int y = section(b, "Ring / Rohr",
                    { combo("Werkstoff", "RRWerkstoff", "Werkstoff"), edit("Außendurchmesser", "RRAD", "mm"),
                      edit("Innendurchmesser", "RRID", "mm"), edit("Höhe", "RRHöhe", "mm") },
                    { result("Gewicht", "RRGewicht", "kg", 3) }, 20);
    section(b, "Siebronde",
            { combo("Oberflächendraht", "SROProfil", "Profil"), combo("Stützstab", "SRSProfil", "Profil"),
              combo("Werkstoff", "SRWerkstoff", "Werkstoff"), edit("Durchmesser", "SRDurchmesser", "mm"),
              edit("Spaltweite", "SRSW", "mm"), edit("Stützstababstand", "SRSSA", "mm") },
            { result("Gewicht", "SRGewicht", "kg", 3), result("Gewicht Stützstab", "SRGewichtSS", "kg", 3),
              result("Summe Gewichte", "SRSGewicht", "kg", 3) },
            y);

    b.setPanel(tabs->panel(20));
    y = section(b, "Flachmaterial",
                { combo("Werkstoff", "FMWerkstoff", "Werkstoff"), edit("Länge", "FMLänge", "mm"),
                  edit("Breite", "FMBreite", "mm"), edit("Höhe", "FMHöhe", "mm") },
                { result("Gewicht", "FMGewicht", "kg", 3) }, 20);
    section(b, "Siebplatte",
            { combo("Oberflächendraht", "SPOProfil", "Profil"), combo("Stützstab", "SPSProfil", "Profil"),
              combo("Werkstoff", "SPWerkstoff", "Werkstoff"),
              edit("Länge", "SPLänge", "mm").note("Spaltrichtung"),
              edit("Breite", "SPBreite", "mm").note("Stützstabrichtung"), edit("Spaltweite", "SPSW", "mm"),
              edit("Stützstababstand", "SPSSA", "mm") },
            { result("Gewicht", "SPGewicht", "kg", 3), result("Gewicht Stützstab", "SPGewichtSS", "kg", 3),
              result("Summe Gewichte", "SPSGewicht", "kg", 3) },
            y);

    b.setPanel(this);
    tabs->buildButtons(b);
    tabs->finish();
    b.standardButtons(460, 185, false);

    // Results are checked on leaving as well.
    for (QObject* c : components())
        if (isPlainEdit(c) && static_cast<QLineEdit*>(c)->isReadOnly())
            setHooks(static_cast<QWidget*>(c), EnterHook | ExitHook);
}

void TFrameGewicht::PressEnter(QWidget*)
{
    // Enter calculates at once; a bad field then fails the calculation or leaves its section out.
    BtnBerechnenClick();
}

void TFrameGewicht::BtnBerechnenClick()
{
    using namespace GewichtCalc;
    // As on the conversion page, a section takes part only when its tab is shown and its fields
    // with this prefix are filled in.
    auto active = [this](const char* panel, const char* prefix) {
        return sectionComplete(this, QString::fromLatin1(panel), QString::fromLatin1(prefix));
    };
    // Density in kg/m³ from the material table's Dichte column, for the material chosen in the
    // combo.
    auto density
        = [this](const char* material) { return materialValue(QStringLiteral("Dichte"), text(material)); };
    // One column of the profile table for the chosen profile: Breite gives a wire width and Fläche
    // a cross-section area.
    auto profile = [this](const char* column, const char* combo) {
        return profileValue(QString::fromUtf8(column), text(combo));
    };

    // Sections run in panel order; each put goes through g, so a failing input stops the run at
    // that point with the earlier sections' weights already written.
    calculate(
        [&](GuardedBlock& g) {
            if (active("Tab11", "RR")) {
                const Real rho = density("RRWerkstoff");
                put(g, "RRGewicht", ring(rho, in("RRAD"), in("RRID"), in("RRHöhe")));
            }
            if (active("Tab11", "SR")) {
                const Real rho = density("SRWerkstoff");
                const Real bO = profile("Breite", "SROProfil");
                const Real aO = profile("Fläche", "SROProfil");
                const Real aS = profile("Fläche", "SRSProfil");
                const Real d = in("SRDurchmesser");
                // The wire count is d over the pitch bO + s, and each wire is as long as the
                // diameter; discWires scales this by the disc factor.
                const Real wires = discWires(d, bO, in("SRSW"), aO, rho);
                put(g, "SRGewicht", wires);
                const Real rods = discRods(d, in("SRSSA"), aS, rho);
                put(g, "SRGewichtSS", rods);
                // The sum is formed from the unrounded values, so it can differ in the last shown
                // digit from adding the two fields.
                put(g, "SRSGewicht", wires + rods);
            }
            if (active("Tab21", "FM")) {
                const Real rho = density("FMWerkstoff");
                put(g, "FMGewicht", flat(rho, in("FMLänge"), in("FMBreite"), in("FMHöhe")));
            }
            if (active("Tab21", "SP")) {
                const Real rho = density("SPWerkstoff");
                const Real bO = profile("Breite", "SPOProfil");
                const Real aO = profile("Fläche", "SPOProfil");
                const Real aS = profile("Fläche", "SPSProfil");
                const Real length = in("SPLänge");
                const Real width = in("SPBreite");
                // Wires run across the length in Spaltrichtung, each as long as the width; rods
                // are counted across the width at the spacing SPSSA, each as long as the length.
                const Real wires = plateWires(length, width, bO, in("SPSW"), aO, rho);
                put(g, "SPGewicht", wires);
                const Real rods = plateRods(length, width, in("SPSSA"), aS, rho);
                put(g, "SPGewichtSS", rods);
                put(g, "SPSGewicht", wires + rods);
            }
        },
        Required::Skip);
}

} // namespace Tessaro
