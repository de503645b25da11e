// The tabs "Sieb- konstruktion" and "Stützstreben": their rows and their calculations.
#include "calculators/layout/Statik.h"
#include "refdata/RefData.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/PageBuilder.h"
#include "shell/widgets/WarningLine.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace Tessaro {

using namespace StatikCalc;

namespace {

    // Inputs stand in the left column and keep the default field width of Columns; results stand
    // in the right column from x 415, with fields 68 wide.
    const Columns kInputs { .label = 150, .field = 275, .unit = 345, .caption = 20 };
    const Columns kResults { .label = 415, .field = 547, .unit = 620, .caption = 405, .width = 68 };

    // The shape of the loaded area and its two dimensions, whose labels follow the shape.
    int shapeRows(PageBuilder& b, const char* combo, const char* outerLabel, const char* outer,
                  const char* innerLabel, const char* inner, const char* note, int y)
    {
        // Returns the y of the row below the two dimension rows; the widget names come from the
        // caller and must be the ones computeLoads is later given.
        const Columns& c = kInputs;
        auto u = [](const char* text) { return QString::fromUtf8(text); };
        // Index 0, the diameter, is the start; diameterShape reads that index as an annulus and
        // any other as a rectangle.
        b.pickList(u(combo), { u("Durchmesser"), u("Seitenlängen") }, c.caption, y, 110)->setCurrentIndex(0);
        b.label(u("Außen"), c.label, y, u(outerLabel));
        b.edit(u(outer), c.field, y, c.width);
        b.label(u("mm"), c.unit, y);
        y += c.step;
        b.label(u("Innen"), c.label, y, u(innerLabel));
        b.edit(u(inner), c.field, y, c.width);
        b.label(u("mm"), c.unit, y);
        // In front of the label it explains: the result column leaves no room behind the unit.
        QLabel* n = b.label(u("(in Spaltrichtung)"), c.caption, y, u(note));
        // The note's right edge ends 6 px before the label column; its width is known only once
        // the label exists.
        n->move(c.label - n->width() - 6, n->y());
        n->hide();
        return y + c.step;
    }

    // The bed load, entered as a mass or as a pressure; the other field is worked out.
    int bedLoadRows(PageBuilder& b, const char* massRadio, const char* mass, const char* pressureRadio,
                    const char* pressure, int y)
    {
        const Columns& c = kInputs;
        auto u = [](const char* text) { return QString::fromUtf8(text); };
        b.caption(u("Beladung"), c.caption, y);
        // Mass is the entry at the start: the mass field is editable and white, the pressure field
        // read-only in the result colour.
        b.radio(u(massRadio), u("Masse"), c.label, y + 1, 110)->setChecked(true);
        setFieldColor(b.edit(u(mass), c.field, y, c.width), WinColor::White);
        b.label(u("kg"), c.unit, y);
        y += c.step;
        b.radio(u(pressureRadio), u("Flächenlast"), c.label, y + 1, 110);
        QLineEdit* p = b.edit(u(pressure), c.field, y, c.width);
        // bedLoad takes this read-only state, not the radio, to decide which of the two fields is
        // the input.
        p->setReadOnly(true);
        setFieldColor(p, WinColor::ResultField);
        b.label(u("N/m²"), c.unit, y);
        return y + c.step;
    }

} // namespace

void TFrameStatik::buildSieb(PageBuilder& b)
{
    using namespace Rows;
    // Each block starts 10 px below the previous one; the results are laid out on their own, from
    // y 20 in their own column.
    int y = b.rows(kInputs, 20,
                   { group("Profile"), combo("Oberflächendraht", "nOProfil", "Profil"),
                     combo("Stützstab", "nSProfil", "Profil") });
    // These names are the ones computeSieb passes to computeLoads.
    y = shapeRows(b, "ComboBox1", "varLabel3", "nAD", "varLabel4", "nID", "Label48", y + 10);
    y = b.rows(kInputs, y + 10,
               { group("Abstände"), edit("Stützstäbe", "nAStaebe", "mm"),
                 edit("Stützstreben", "nAStreben", "mm"), gap(10), group("Gewichte"),
                 edit("Siebkonstruktion", "nGSieb", "kg"), edit("Stützkonstruktion", "nGStütz", "kg"),
                 gap(10), group("Werkstoff"), combo("", "nWerkstoff", "Werkstoff"),
                 group("Designdruck - Soll"), edit("", "nDruck", "bar") });
    bedLoadRows(b, "RadioButton3", "nBeladung1", "RadioButton4", "nBeladung2", y + 10);

    b.rows(kResults, 20,
           { caption("Biegespannung"), result("Oberflächendraht", "nOBS", "N/mm²", 4),
             result("Stützstab", "nSBS", "N/mm²", 4), gap(10), caption("Durchbiegung"),
             result("Oberflächendraht", "nODB", "mm", 4), result("Stützstab", "nSDB", "mm", 4) });
}

void TFrameStatik::buildStreben(PageBuilder& b)
{
    using namespace Rows;
    // With no profiles on this tab, the shape rows open the column at y 20.
    int y = shapeRows(b, "ComboBox2", "varLabel1", "n2AD", "varLabel2", "n2ID", "Label86", 20);
    y = b.rows(kInputs, y + 10,
               { group("Stützstreben"), edit("Höhe", "n2SSH", "mm"), edit("max. Länge", "n2SSL", "mm"),
                 gap(10), group("Gewichte"), edit("Siebkonstruktion", "n2GSieb", "kg"),
                 edit("Stützkonstruktion", "n2GStütz", "kg"), gap(10), group("Werkstoff"),
                 combo("", "n2Werkstoff", "Werkstoff"), group("Designdruck - Soll"),
                 edit("", "n2Druck", "bar") });
    bedLoadRows(b, "RadioButton1", "n2Beladung1", "RadioButton2", "n2Beladung2", y + 10);

    b.rows(kResults, 20,
           { caption("Biegespannung"), result("Stützstreben", "n2SBS", "N/mm²", 4), gap(10),
             caption("Durchbiegung"), result("Stützstreben", "n2SDB1", "mm", 4),
             result("Stützstreben zulässig", "n2SDB2", "mm", 4) });
}

bool TFrameStatik::diameterShape(const char* combo) const
{
    return get<QComboBox>(QString::fromLatin1(combo))->currentIndex() == 0;
}

// A read-only mass field means the pressure was entered, so the mass is worked out from it and
// written with two decimals; otherwise the entered mass gives the pressure. Either way the mass in
// kg is returned, as massLoad needs it.
Real TFrameStatik::bedLoad(const GuardedBlock& g, const char* massField, const char* pressureField, Real area)
{
    if (out(massField)->isReadOnly()) {
        const Real m = bedMass(in(pressureField), area);
        g.write(out(massField), 2, m);
        return m;
    }
    const Real m = in(massField);
    g.write(out(pressureField), 2, bedPressure(m, area));
    return m;
}

void TFrameStatik::computeLoads(GuardedBlock& g, Quantities& q, const char* shapeCombo, const char* outer,
                                const char* inner, const char* massField, const char* pressureField)
{
    // For the rectangle, the inner field is passed as the width and the outer field as the length.
    const Real a
        = diameterShape(shapeCombo) ? annulusArea(in(outer), in(inner)) : rectangleArea(in(inner), in(outer));
    // A non-number area stops the calculation here, before the bed load and the surface loads use
    // it.
    g.check(a);
    q.a = a;
    const Real m = bedLoad(g, massField, pressureField, a);
    // Each load is kept only once it is a number, so the report never prints a fault.
    auto load = [&g](Real value) {
        g.check(value);
        return value;
    };
    q.pd = load(pressureLoad(in("nDruck")));
    q.pl = load(massLoad(m, a));
    q.pw = load(weightLoad(in("nGStütz"), in("nGSieb"), a));
    // The total q.q is the only load that the stress and deflection formulas take.
    q.q = load(q.pd + q.pl + q.pw);
}

void TFrameStatik::computeSieb(GuardedBlock& g, Quantities& q)
{
    auto profile = [this](const char* column, const char* combo) {
        return profileValue(QString::fromUtf8(column), text(combo));
    };
    // Profile dimensions are looked up by column name for the profile text chosen in each combo
    // box.
    q.bO = profile("Breite", "nOProfil");
    q.eO = profile("Schwerpunkt", "nOProfil");
    q.iO = profile("lx", "nOProfil");
    q.bS = profile("Breite", "nSProfil");
    q.hS = profile("Höhe", "nSProfil");
    q.iS = profile("lx", "nSProfil");
    // The material table gives E in kN/mm², but the beam formulas take N/mm², so 210 becomes
    // 210000.
    q.e = 1000 * materialValue(QStringLiteral("EModul"), text("nWerkstoff"));

    // Loads come first, because all four results below take q.q.
    computeLoads(g, q, "ComboBox1", "nAD", "nID", "nBeladung1", "nBeladung2");

    // The rod spacing is the span of the surface wire, and the strut spacing is the span of the
    // rods.
    const Real aSt = in("nAStaebe");
    put(g, "nOBS", wireStress(aSt, q.q, q.bO, q.eO, q.iO));
    const Real aStr = in("nAStreben");
    put(g, "nSBS", rodStress(aStr, q.q, q.hS, q.bS));
    put(g, "nODB", wireDeflection(aSt, q.q, q.bO, q.e, q.iO));
    put(g, "nSDB", rodDeflection(aStr, q.q, q.bS, q.e, q.iS));
}

void TFrameStatik::computeStreben(GuardedBlock& g, Quantities& q)
{
    q.e = 1000 * materialValue(QStringLiteral("EModul"), text("n2Werkstoff"));

    computeLoads(g, q, "ComboBox2", "n2AD", "n2ID", "n2Beladung1", "n2Beladung2");

    const Real l = in("n2SSL");
    const Real h = in("n2SSH");
    put(g, "n2SBS", strutStress(l, q.q, h));
    put(g, "n2SDB1", strutDeflection(l, q.q, h, q.e));
    // All three results are written before the verdict, which reads them back from their fields.
    put(g, "n2SDB2", allowableDeflection(l));

    // The shown values decide.
    const bool exceeded = deflectionExceeded(in("n2SDB2"), in("n2SDB1"));
    // Comparing the rounded texts makes two values that differ only beyond the shown places count
    // as equal, and equal counts as exceeded. Both fields turn red together or return to the
    // result colour together, and the warning line gets the same flag.
    const int colour = exceeded ? WinColor::VerdictRed : WinColor::ResultField;
    color("n2SDB1", colour);
    color("n2SDB2", colour);
    showWarning(exceeded, QStringLiteral("Durchbiegung > zulässige Durchbiegung"));
}

} // namespace Tessaro
