/*
 * Gives weight per metre, or per square metre for sheet, and its reciprocal for bar and sheet
 * stock: round and hollow bar on the first tab, and flat bar, sheet and angle on the second. The
 * constructor lays out each section with the section helper, with material choice and dimensions
 * on the left and the two factors on the right. For each complete section, a calculation takes the
 * density from the material table and writes both factors through UmrechnungCalc.
 */
#include "calculators/conversion/Umrechnung.h"

#include "calculators/conversion/UmrechnungCalc.h"
#include "refdata/RefData.h"
#include "shell/widgets/PageBuilder.h"
#include "shell/widgets/Tabs.h"

#include <QFrame>

namespace Tessaro {

namespace {

    // One section: caption, material and the length inputs on the left, the two factors on the right.
    int section(PageBuilder& b, const char* caption, const char* material, std::initializer_list<Row> inputs,
                std::initializer_list<Row> factors, int y)
    {
        using namespace Rows;
        const Columns left { .label = 40, .field = 170, .unit = 240, .caption = 20 };
        // top is 25 above the end of the caption and material rows; the inputs continue at top +
        // 25, while the factors start at top, one 25-pixel step higher.
        const int top
            = b.rows(left, y, { Rows::caption(caption), combo("Werkstoff", material, "Werkstoff") }) - 25;
        y = b.rows(left, top + 25, inputs);
        const int ry = b.rows({ .label = 360, .field = 490, .unit = 576, .width = 80 }, top, factors);
        // Sections are 15 apart, measured from the longer column.
        return std::max(y, ry) + 15;
    }

} // namespace

TFrameUmrechnung::TFrameUmrechnung(QWidget* parent)
    : Page(QStringLiteral("FrameUmrechnung"), parent)
{
    using namespace Rows;
    auto* tabs = new TabStrip(
        this,
        { { 10, QRect(410, 446, 130, 54), QStringLiteral("Tab10Label"), QStringLiteral("rund") },
          { 20, QRect(545, 446, 130, 54), QStringLiteral("Tab20Label"), QStringLiteral("eckig") } },
        { .panel = QRect(0, 0, 680, 452) });
    PageBuilder b(this);
    tabs->buildPanels(b);

    b.setPanel(tabs->panel(10));
    // Only the first section names its factors; the later ones show just their units.
    int y = section(
        b, "Stabstahl rund", "SRWerkstoff", { edit("Durchmesser", "SRDurchmesser", "mm") },
        { result("Umrechnungsfaktor", "SRUR1", "kg/m", 5), result("Umrechnungsfaktor", "SRUR2", "m/kg", 5) },
        20);
    section(b, "Hohlstahl / Rohr", "HSWerkstoff",
            { edit("Außendurchmesser", "HSAD", "mm"), edit("Innendurchmesser", "HSID", "mm") },
            { result("", "HSUR1", "kg/m", 5), result("", "HSUR2", "m/kg", 5) }, y);

    b.setPanel(tabs->panel(20));
    y = section(b, "Stabstahl flach", "SFWerkstoff",
                { edit("Breite", "SFBreite", "mm"), edit("Höhe", "SFHöhe", "mm") },
                { result("", "SFUR1", "kg/m", 5), result("", "SFUR2", "m/kg", 5) }, 20);
    y = section(b, "Blech", "BRWerkstoff", { edit("Höhe", "BRHöhe", "mm") },
                { result("", "BRUR1", "kg/m²", 5), result("", "BRUR2", "m²/kg", 5) }, y);
    section(b, "Winkelstahl", "WSWerkstoff",
            { edit("Breite 1", "WSBreite1", "mm"), edit("Breite 2", "WSBreite2", "mm"),
              edit("Wandstärke", "WSWandstärke", "mm") },
            { result("", "WSUR1", "kg/m", 5), result("", "WSUR2", "m/kg", 5) }, y);

    b.setPanel(this);
    tabs->buildButtons(b);
    tabs->finish();
    b.standardButtons(460, 185, false);
}

void TFrameUmrechnung::BtnBerechnenClick()
{
    using namespace UmrechnungCalc;
    // Each section takes part when its tab is shown and it is filled in.
    auto active = [this](const char* panel, const char* prefix) {
        return sectionComplete(this, QString::fromLatin1(panel), QString::fromLatin1(prefix));
    };
    // Density in kg/m³ from the Dichte column, for the chosen material.
    auto density
        = [this](const char* material) { return materialValue(QStringLiteral("Dichte"), text(material)); };
    // Writes the weight per unit and its reciprocal, evaluating the weight lambda once for each:
    // roundBar for d 10 and ρ 7850 gives 0.61654 kg/m and 1.62196 m/kg.
    auto factors = [this](const GuardedBlock& g, const char* perLength, const char* perWeight, auto weight) {
        put(g, perLength, weight());
        put(g, perWeight, 1 / weight());
    };

    calculate(
        [&](GuardedBlock& g) {
            if (active("Tab11", "SR")) {
                const Real rho = density("SRWerkstoff");
                const Real d = in("SRDurchmesser");
                factors(g, "SRUR1", "SRUR2", [&] { return roundBar(rho, d); });
            }
            // hollowBar takes the ring area between the two diameters.
            if (active("Tab11", "HS")) {
                const Real rho = density("HSWerkstoff");
                const Real outer = in("HSAD");
                const Real inner = in("HSID");
                factors(g, "HSUR1", "HSUR2", [&] { return hollowBar(rho, outer, inner); });
            }
            if (active("Tab21", "SF")) {
                const Real rho = density("SFWerkstoff");
                const Real b = in("SFBreite");
                const Real h = in("SFHöhe");
                factors(g, "SFUR1", "SFUR2", [&] { return flatBar(rho, b, h); });
            }
            if (active("Tab21", "WS")) {
                const Real rho = density("WSWerkstoff");
                const Real b1 = in("WSBreite1");
                const Real b2 = in("WSBreite2");
                const Real t = in("WSWandstärke");
                // Legs of 50 and 50 with a wall of 5 at ρ 7850 give 0.05 · 0.005 + 0.045 · 0.005 =
                // 0.000475 m², or 3.72875 kg/m.
                factors(g, "WSUR1", "WSUR2", [&] { return angleBar(rho, b1, b2, t); });
            }
            if (active("Tab21", "BR")) {
                const Real rho = density("BRWerkstoff");
                const Real h = in("BRHöhe");
                // Sheet gives kilograms per square metre: 2 mm at ρ 7850 is 15.7 kg/m².
                factors(g, "BRUR1", "BRUR2", [&] { return sheet(rho, h); });
            }
        },
        Required::Skip);
}

} // namespace Tessaro
