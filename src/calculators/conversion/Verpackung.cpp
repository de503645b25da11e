#include "Verpackung.h"

#include "Fields.h"
#include "FpGuard.h"
#include "PageBuilder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

namespace Tessaro {

namespace VerpackungCalc {

Real layers(Real count, Real side, Real behind)
{
    return std::ceil(count / (side * behind));
}

Real innerLength(Real length, Real behind)
{
    return (length + clearance) * behind / 1000;
}

Real innerWidth(Real width, Real side)
{
    return (width + clearance) * side / 1000;
}

Real innerHeight(Real height, Real layers)
{
    return (height + clearance) * layers / 1000;
}

Real innerFloor(Real length, Real width, Real side, Real behind)
{
    return (length + clearance) * (behind * ((width + clearance) * side / 1000)) / 1000;
}

Real lidWeight(Real rho, Real aL, Real aB)
{
    return rho * ((aL * aB) * lidFactor);
}

Real sideWeight(Real rho, Real a, Real aH)
{
    return rho * ((a * aH) * 24 / 1000 * sideFactor);
}

Real labour(Real height, Real floor)
{
    return height * floor * 20 * 1.9L;
}

Real cardboard(Real untreatedWood)
{
    return untreatedWood / 3 * 2 * 1.15L;
}

} // namespace VerpackungCalc

TFrameVerpackung::TFrameVerpackung(QWidget* parent)
    : Page(QStringLiteral("FrameVerpackung"), parent)
{
    PageBuilder b(this);
    b.caption(QStringLiteral("Maße Bauteil"), 20, 15);
    int y = b.inputColumn(
        { { "Länge", "BTLänge", "mm" }, { "Breite", "BTBreite", "mm" }, { "Höhe", "BTHöhe", "mm" } }, 30, 135,
        205, 40);
    b.caption(QStringLiteral("Stückzahl"), 20, y + 10);
    y = b.inputColumn({ { "gesamt", "gesamt", "" },
                        { "nebeneinander", "nebeneinander", "" },
                        { "hintereinander", "hintereinander", "" } },
                      30, 135, 205, y + 35);
    y = b.resultColumn({ { "übereinander", "übereinander", "" } }, 30, 135, 205, y);
    b.caption(QStringLiteral("Holz"), 20, y + 10);
    y += 35;
    b.label(QStringLiteral("Dichte"), 30, y);
    b.edit(QStringLiteral("Dichte"), 135, y)->setText(QStringLiteral("485"));
    b.label(QStringLiteral("kg/m³"), 205, y);
    y += 25;
    QRadioButton* untreated
        = b.radio(QStringLiteral("RBunbehandelt"), QStringLiteral("unbehandelt"), 30, y + 1, 100);
    untreated->setChecked(true);
    b.edit(QStringLiteral("unbehandelt"), 135, y)->setText(QStringLiteral("255"));
    b.label(QStringLiteral("€/m²"), 205, y);
    y += 25;
    QRadioButton* treated
        = b.radio(QStringLiteral("RBbehandelt"), QStringLiteral("behandelt"), 30, y + 1, 100);
    b.edit(QStringLiteral("behandelt"), 135, y)->setText(QStringLiteral("280"));
    b.label(QStringLiteral("€/m²"), 205, y);
    y += 25;
    QCheckBox* feet = b.check(QStringLiteral("Füße"), QStringLiteral(" Füße"), 30, y + 1, 100);

    b.caption(QStringLiteral("Maße Kiste"), 260, 15);
    b.label(QStringLiteral("innen"), 352, 35);
    b.label(QStringLiteral("außen"), 427, 35);
    y = 55;
    const struct
    {
        const char* label;
        const char* inner;
        const char* outer;
        const char* unit;
    } crate[] = { { "Länge", "KiLänge", "KaLänge", "m" },
                  { "Breite", "KiBreite", "KaBreite", "m" },
                  { "Höhe", "KiHöhe", "KaHöhe", "m" },
                  { "Grundfläche", "KiFläche", "KaFläche", "m²" },
                  { "Volumen", "KiVolumen", "KaVolumen", "m³" } };
    for (const auto& r : crate) {
        b.label(QString::fromUtf8(r.label), 270, y);
        b.result(QString::fromUtf8(r.inner), 350, y);
        b.result(QString::fromUtf8(r.outer), 425, y);
        b.label(QString::fromUtf8(r.unit), 497, y);
        y += 25;
    }
    b.caption(QStringLiteral("Gewicht Kiste"), 260, 195);
    b.resultColumn({ { "Deckel / Boden", "GewichtDB", "kg" },
                     { "Front / Rücken", "GewichtFR", "kg" },
                     { "rechts / links", "GewichtRL", "kg" },
                     { "gesamt", "Gewicht", "kg" } },
                   270, 370, 442, 220);
    b.caption(QStringLiteral("Kosten Kiste"), 465, 195);
    b.resultColumn({ { "Holz", "KostenH", "€" },
                     { "Verbrauchsmaterial", "KostenV", "€" },
                     { "Arbeitszeit", "KostenA", "€" },
                     { "gesamt netto", "KostenGN", "€" },
                     { "gesamt brutto", "KostenGB", "€" } },
                   472, 600, 670, 220);
    b.caption(QStringLiteral("Kosten Karton"), 465, 355);
    b.resultColumn({ { "gesamt netto", "KostenK", "€" } }, 472, 600, 670, 380);

    b.standardButtons(460, 185, false);
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*> { untreated, treated, feet })
        connect(button, &QAbstractButton::clicked, this, [this] { HolzClick(); });
}

void TFrameVerpackung::Fix()
{
    get<QPushButton>(QStringLiteral("BtnLeeren"))->setText(QString());
}

void TFrameVerpackung::HolzClick()
{
    if (CheckRequiredFields(false, objectName(), QString()))
        BtnBerechnenClick();
}

void TFrameVerpackung::BtnLeerenClick()
{
    ClearFields(objectName(), QString(), { QStringLiteral("behandelt"), QStringLiteral("unbehandelt") });
}

void TFrameVerpackung::BtnBerechnenClick()
{
    using namespace VerpackungCalc;
    if (!CheckRequiredFields(true, objectName(), QString()))
        return;
    auto in = [this](const QString& name) { return toReal(fieldText(this, name)); };
    auto out = [this](const QString& name) { return get<QLineEdit>(name); };
    auto checked = [this](const QString& name) { return get<QAbstractButton>(name)->isChecked(); };

    const bool ok = GuardedBlock::run([&](GuardedBlock& g) {
        // Each input is read at the step that first needs it, so a bad one leaves the steps before written.
        const Real side = in(QStringLiteral("nebeneinander"));
        const Real behind = in(QStringLiteral("hintereinander"));
        g.write(out(QStringLiteral("übereinander")), 0, layers(in(QStringLiteral("gesamt")), side, behind));
        const Real stacked = in(QStringLiteral("übereinander"));

        const Real length = in(QStringLiteral("BTLänge"));
        const Real width = in(QStringLiteral("BTBreite"));
        const Real height = in(QStringLiteral("BTHöhe"));
        const Real iL = innerLength(length, behind);
        const Real iB = innerWidth(width, side);
        const Real iH = innerHeight(height, stacked);
        const Real iA = innerFloor(length, width, side, behind);
        g.write(out(QStringLiteral("KiLänge")), 2, iL);
        g.write(out(QStringLiteral("KiBreite")), 2, iB);
        g.write(out(QStringLiteral("KiHöhe")), 2, iH);
        g.write(out(QStringLiteral("KiFläche")), 4, iA);
        g.write(out(QStringLiteral("KiVolumen")), 4, iH * iA);

        const Real aL = iL + wall;
        const Real aB = iB + wall;
        const Real aH = iH + wall;
        const Real aA = aL * aB;
        g.write(out(QStringLiteral("KaLänge")), 2, aL);
        g.write(out(QStringLiteral("KaBreite")), 2, aB);
        g.write(out(QStringLiteral("KaFläche")), 4, aA);

        const Real rho = in(QStringLiteral("Dichte"));
        const Real wDB = lidWeight(rho, aL, aB);
        const Real wFR = sideWeight(rho, aL, aH);
        const Real wRL = sideWeight(rho, aB, aH);
        const Real w = wDB * 2 + wFR * 2 + wRL * 2;
        g.write(out(QStringLiteral("GewichtDB")), 3, wDB);
        g.write(out(QStringLiteral("GewichtFR")), 3, wFR);
        g.write(out(QStringLiteral("GewichtRL")), 3, wRL);

        const Real pU = in(QStringLiteral("unbehandelt"));
        const Real pT = in(QStringLiteral("behandelt"));
        const Real cU = pU * (w / rho);
        const Real cUF = pU * (w * feetSurcharge / rho);
        const Real cT = pT * (w / rho);
        const Real cTF = pT * (w * feetSurcharge / rho);
        const bool untreated = checked(QStringLiteral("RBunbehandelt"));

        Real wood;
        Real labourCost;
        if (checked(QStringLiteral("Füße"))) {
            g.write(out(QStringLiteral("KaHöhe")), 2, aH + feetHeight);
            g.write(out(QStringLiteral("KaVolumen")), 4, (aH + feetHeight) * aA);
            g.write(out(QStringLiteral("Gewicht")), 3, w * feetSurcharge);
            labourCost = labour(aH + feetHeight, aA);
            wood = untreated ? cUF : cTF;
        } else {
            g.write(out(QStringLiteral("KaHöhe")), 2, aH);
            g.write(out(QStringLiteral("KaVolumen")), 4, aH * aA);
            g.write(out(QStringLiteral("Gewicht")), 3, w);
            labourCost = labour(aH, aA);
            wood = untreated ? cU : cT;
        }
        // Consumables follow the wood without the feet surcharge.
        const Real material = (untreated ? cU : cT) * consumables;
        const Real net = wood + labourCost + material;
        g.write(out(QStringLiteral("KostenH")), 2, wood);
        g.write(out(QStringLiteral("KostenV")), 2, material);
        g.write(out(QStringLiteral("KostenA")), 2, labourCost);
        g.write(out(QStringLiteral("KostenGN")), 2, net);
        g.write(out(QStringLiteral("KostenGB")), 2, net * grossFactor);
        g.write(out(QStringLiteral("KostenK")), 2, cardboard(cU));
    });
    if (!ok)
        ShowWarning(true, QStringLiteral("Fehler! Bitte Eingaben überprüfen"));
}

} // namespace Tessaro
