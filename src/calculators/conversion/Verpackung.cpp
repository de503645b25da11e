/*
 * Sizes and prices a wooden crate for a batch of parts, with a carton cost alongside. The inputs
 * are the part's dimensions, the total count, how many parts go side by side and how many one
 * behind another, the wood density, two prices per cubic metre chosen between by the radio
 * buttons, and whether the crate has feet. A calculation runs the chain count, inner size, outer
 * size, panel weights and costs; the radio buttons and the feet check recalculate at once when the
 * required fields are filled.
 */
#include "calculators/conversion/Verpackung.h"

#include "calculators/conversion/VerpackungCalc.h"
#include "shell/widgets/PageBuilder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace Tessaro {

TFrameVerpackung::TFrameVerpackung(QWidget* parent)
    : Page(QStringLiteral("FrameVerpackung"), parent)
{
    using namespace Rows;
    PageBuilder b(this);
    const Columns part { .label = 30, .field = 135, .unit = 205, .caption = 20 };
    int y = b.rows(part, 15,
                   { caption("Maße Bauteil"), edit("Länge", "BTLänge", "mm"),
                     edit("Breite", "BTBreite", "mm"), edit("Höhe", "BTHöhe", "mm") });
    y = b.rows(part, y + 10,
               { caption("Stückzahl"), edit("gesamt", "gesamt"), edit("nebeneinander", "nebeneinander"),
                 edit("hintereinander", "hintereinander"), result("übereinander", "übereinander", "", 0),
                 gap(10), caption("Holz"), edit("Dichte", "Dichte", "kg/m³") });
    // Density starts at 485 kg/m³ and the prices at 255 and 280 €/m³; the user may overwrite them.
    get<QLineEdit>(QStringLiteral("Dichte"))->setText(QStringLiteral("485"));
    QRadioButton* untreated
        = b.radio(QStringLiteral("RBunbehandelt"), QStringLiteral("unbehandelt"), 30, y + 1, 100);
    // Untreated wood is the starting choice.
    untreated->setChecked(true);
    b.edit(QStringLiteral("unbehandelt"), 135, y)->setText(QStringLiteral("255"));
    b.label(QStringLiteral("€/m³"), 205, y);
    y += 25;
    QRadioButton* treated
        = b.radio(QStringLiteral("RBbehandelt"), QStringLiteral("behandelt"), 30, y + 1, 100);
    b.edit(QStringLiteral("behandelt"), 135, y)->setText(QStringLiteral("280"));
    b.label(QStringLiteral("€/m³"), 205, y);
    y += 25;
    QAbstractButton* feet = b.check(QStringLiteral("Füße"), QStringLiteral(" Füße"), 30, y + 1, 100);

    b.caption(QStringLiteral("Maße Kiste"), 260, 15);
    b.label(QStringLiteral("innen"), 352, 35);
    b.label(QStringLiteral("außen"), 427, 35);
    // Paired rows: the inner crate size sits in the column at 350, the outer one at 425.
    b.rows({ .label = 270, .field = 350, .unit = 497, .second = 425 }, 55,
           { pair("Länge", "KiLänge", "KaLänge", "m", 2), pair("Breite", "KiBreite", "KaBreite", "m", 2),
             pair("Höhe", "KiHöhe", "KaHöhe", "m", 2), pair("Grundfläche", "KiFläche", "KaFläche", "m²", 4),
             pair("Volumen", "KiVolumen", "KaVolumen", "m³", 4) });
    b.rows({ .label = 270, .field = 370, .unit = 442, .caption = 260 }, 195,
           { caption("Gewicht Kiste"), result("Deckel / Boden", "GewichtDB", "kg", 3),
             result("Front / Rücken", "GewichtFR", "kg", 3), result("rechts / links", "GewichtRL", "kg", 3),
             result("gesamt", "Gewicht", "kg", 3) });
    const Columns cost { .label = 462, .field = 580, .unit = 650, .caption = 455 };
    b.rows(cost, 195,
           { caption("Kosten Kiste"), result("Holz", "KostenH", "€", 2),
             result("Verbrauchsmaterial", "KostenV", "€", 2), result("Arbeitszeit", "KostenA", "€", 2),
             result("gesamt netto", "KostenGN", "€", 2), result("gesamt brutto", "KostenGB", "€", 2) });
    b.rows(cost, 355, { caption("Kosten Karton"), result("gesamt netto", "KostenK", "€", 2) });

    b.standardButtons(460, 185, false);
    // Changing the wood or the feet recalculates through HolzClick.
    for (QAbstractButton* button :
         { static_cast<QAbstractButton*>(untreated), static_cast<QAbstractButton*>(treated), feet })
        connect(button, &QAbstractButton::clicked, this, [this] { HolzClick(); });
}

void TFrameVerpackung::Fix()
{
    get<QPushButton>(QStringLiteral("BtnLeeren"))->setText(QString());
}

void TFrameVerpackung::HolzClick()
{
    // Recalculates only when the required fields are filled, so a click on an empty page does
    // nothing.
    if (requiredFilled(QString(), false))
        BtnBerechnenClick();
}

void TFrameVerpackung::BtnLeerenClick()
{
    // The two wood prices are kept when the page is cleared.
    clearPanel(QString(), { QStringLiteral("behandelt"), QStringLiteral("unbehandelt") });
}

void TFrameVerpackung::BtnBerechnenClick()
{
    using namespace VerpackungCalc;
    auto checked
        = [this](const char* name) { return get<QAbstractButton>(QString::fromUtf8(name))->isChecked(); };

    calculate([&](GuardedBlock& g) {
        // Each input is read at the step that first needs it, so a bad one leaves the steps before written.
        const Real side = in("nebeneinander");
        const Real behind = in("hintereinander");
        // The number of layers is written first and read back at once from its field, so the later
        // steps use it as displayed.
        put(g, "übereinander", layers(in("gesamt"), side, behind));
        const Real stacked = in("übereinander");

        const Real length = in("BTLänge");
        const Real width = in("BTBreite");
        const Real height = in("BTHöhe");
        // Inner length follows the parts placed one behind another, inner width those side by
        // side, and inner height the layers.
        const Real iL = innerLength(length, behind);
        const Real iB = innerWidth(width, side);
        const Real iH = innerHeight(height, stacked);
        // The floor area comes from the part sizes and counts directly, not as iL · iB.
        const Real iA = innerFloor(length, width, side, behind);
        put(g, "KiLänge", iL);
        put(g, "KiBreite", iB);
        put(g, "KiHöhe", iH);
        put(g, "KiFläche", iA);
        put(g, "KiVolumen", iH * iA);

        // The outer size adds the wall allowance to each inner dimension; the outer height is
        // written later, once the feet choice is known.
        const Real aL = iL + wall;
        const Real aB = iB + wall;
        const Real aH = iH + wall;
        const Real aA = aL * aB;
        put(g, "KaLänge", aL);
        put(g, "KaBreite", aB);
        put(g, "KaFläche", aA);

        const Real rho = in("Dichte");
        const Real wDB = lidWeight(rho, aL, aB);
        const Real wFR = sideWeight(rho, aL, aH);
        const Real wRL = sideWeight(rho, aB, aH);
        // Two of each panel: lid and bottom, front and back, right and left.
        const Real w = wDB * 2 + wFR * 2 + wRL * 2;
        put(g, "GewichtDB", wDB);
        put(g, "GewichtFR", wFR);
        put(g, "GewichtRL", wRL);

        const Real pU = in("unbehandelt");
        const Real pT = in("behandelt");
        // Wood cost is the price per m³ times the wood volume w / ρ: 50 kg at 485 kg/m³ and 255
        // €/m³ cost about 26.29 €.
        const Real cU = pU * (w / rho);
        const Real cUF = pU * (w * feetSurcharge / rho);
        const Real cT = pT * (w / rho);
        const Real cTF = pT * (w * feetSurcharge / rho);
        const bool untreated = checked("RBunbehandelt");

        Real wood;
        Real labourCost;
        // Feet raise the outer height and volume by feetHeight and scale the weight and wood cost
        // by feetSurcharge; labour is taken for the raised height.
        if (checked("Füße")) {
            put(g, "KaHöhe", aH + feetHeight);
            put(g, "KaVolumen", (aH + feetHeight) * aA);
            put(g, "Gewicht", w * feetSurcharge);
            labourCost = labour(aH + feetHeight, aA);
            wood = untreated ? cUF : cTF;
        } else {
            put(g, "KaHöhe", aH);
            put(g, "KaVolumen", aH * aA);
            put(g, "Gewicht", w);
            labourCost = labour(aH, aA);
            wood = untreated ? cU : cT;
        }
        // Consumables follow the wood without the feet surcharge.
        const Real material = (untreated ? cU : cT) * consumables;
        const Real net = wood + labourCost + material;
        put(g, "KostenH", wood);
        put(g, "KostenV", material);
        put(g, "KostenA", labourCost);
        put(g, "KostenGN", net);
        put(g, "KostenGB", net * grossFactor);
        // The carton price derives from the untreated wood cost without feet, whatever wood is
        // chosen.
        put(g, "KostenK", cardboard(cU));
    });
}

} // namespace Tessaro
