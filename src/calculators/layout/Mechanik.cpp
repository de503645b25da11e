/*
 * Builds and runs the screen-tube strength page: input rows on the left, and two tabbed result
 * panels on the right. Both Enter and leaving the temperature field check the input and reject
 * temperatures above 550 °C before anything else. Enter then runs the calculation through
 * calculate, which gives compute a GuardedBlock for writing results and checking intermediate
 * values. compute reads profile and material data from the reference tables and derives diameters,
 * equivalent wall, buckling and pressure results. It colours the verdict fields green or red, and
 * only when every step has got through does it fill the report template.
 */
#include "calculators/layout/Mechanik.h"

#include "calculators/layout/MechanikCalc.h"
#include "refdata/RefData.h"
#include "reports/document/ReportFill.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/Dialogs.h"
#include "shell/widgets/FieldChecks.h"
#include "shell/widgets/PageBuilder.h"
#include "shell/widgets/Refocus.h"
#include "shell/widgets/Tabs.h"
#include "shell/widgets/WarningLine.h"

#include <QLabel>

namespace Tessaro {

using namespace MechanikCalc;

namespace {

    // Shown, with focus sent back to nTemp, when the temperature is above the 550 °C that
    // temperatureTooHigh accepts.
    const QString kTooHot = QStringLiteral("Maximaler Wert für Temperatur ist 550°C");
    // Fields whose colour carries a verdict.
    const char* const kVerdictFields[] = { "eV", "pV", "iÜ", "äWSs" };

    // Maps a verdict to the page colours: true gives green, false gives red.
    int verdictColor(bool green)
    {
        return green ? WinColor::VerdictGreen : WinColor::VerdictRed;
    }

} // namespace

TFrameMechanik::TFrameMechanik(QWidget* parent)
    : Page(QStringLiteral("FrameMechanik"), parent)
{
    // The inputs are built first, then the tab strip with its result panels to their right.
    buildInputs();
    buildTabs();
}

void TFrameMechanik::buildInputs()
{
    using namespace Rows;
    PageBuilder b(this);
    // The column set gives the x positions of labels, fields and units. Rows start at y 30 and
    // stack downward, with gap(8) adding space between groups.
    b.rows({ .label = 140, .field = 218, .unit = 345, .caption = 15 }, 30,
           { group("Oberflächendraht"),
             combo("Profil", "nOProfil", "Profil"),
             combo("Werkstoff", "nOWerkstoff", "Werkstoff"),
             gap(8),
             group("Stützstab"),
             combo("Profil", "nSProfil", "Profil"),
             combo("Werkstoff", "nSWerkstoff", "Werkstoff"),
             edit("Anzahl", "nASS"),
             gap(8),
             group("Stützringe"),
             edit("Anzahl", "nASR"),
             edit("Breite", "nBSR", "mm"),
             gap(8),
             group("Durchmesser"),
             edit("Außen klein", "nAD1", "mm"),
             edit("Außen groß", "nAD2", "mm"),
             gap(8),
             group("Länge"),
             edit("", "nLaenge", "mm"),
             group("Spaltweite"),
             edit("", "nSW", "mm"),
             group("Temperatur"),
             edit("", "nTemp", "°C"),
             group("Druck"),
             edit("", "nDruck", "bar") });
    // The standard buttons go on a line at y 440, below the last input row.
    b.standardButtons(440);
}

void TFrameMechanik::buildTabs()
{
    using namespace Rows;
    // Tab buttons sit above the panel and reach one pixel into it: their y is 53 − 26 + 1 = 28.
    // The first starts at x 401 and the second at 393 + 10 + 110 = 513, which leaves 2 pixels
    // between them.
    constexpr int panelX = 393, panelY = 53, panelW = 277, panelH = 360, tabW = 110, tabH = 26;
    auto* tabs = new TabStrip(this,
                              { { 10, QRect(panelX + 8, panelY - tabH + 1, tabW, tabH),
                                  QStringLiteral("Tab10Label"), QStringLiteral("Maße") },
                                { 20, QRect(panelX + 10 + tabW, panelY - tabH + 1, tabW, tabH),
                                  QStringLiteral("Tab20Label"), QStringLiteral("Festigkeiten") } },
                              { .panel = QRect(panelX, panelY, panelW, panelH) });
    PageBuilder b(this);
    tabs->buildButtons(b);
    tabs->buildPanels(b);

    // All result rows on both panels share these x positions, relative to the panel.
    const Columns columns { .label = 10, .field = 180, .unit = 250 };

    b.setPanel(tabs->panel(10));
    b.caption(QStringLiteral("Durchmesser"), columns.label, 12);
    // Narrow enough to leave "Außen" its room; the last column lines up with the fields below.
    const int colX[] = { 54, 117, 180 };
    const char* colNames[] = { "klein", "mittel", "groß" };
    for (int i = 0; i < 3; ++i)
        b.label(QString::fromUtf8(colNames[i]), colX[i] + 14, 34);
    const char* outer[] = { "nADk", "nADm", "nADg" };
    const char* inner[] = { "nIDk", "nIDm", "nIDg" };
    b.label(QStringLiteral("Außen"), columns.label, 56);
    b.label(QStringLiteral("Innen"), columns.label, 81);
    for (int i = 0; i < 3; ++i) {
        b.decimalResult(QString::fromLatin1(outer[i]), 2, colX[i], 56, 60);
        b.decimalResult(QString::fromLatin1(inner[i]), 2, colX[i], 81, 60);
    }
    b.label(QStringLiteral("mm"), 246, 56);
    b.label(QStringLiteral("mm"), 246, 81);
    // rows returns the y below its last row, and the next caption and rows are placed from that.
    int y = b.rows(columns, 118,
                   { result("Länge ungestützt", "nLaengeU", "mm", 2),
                     result("Abstand Stützstäbe", "Abstand", "mm", 2) });
    b.caption(QStringLiteral("Äquivalente Abmessungen"), columns.label, y + 12);
    // This gives the same spacing as the second panel, with the caption 12 below y and the rows 37
    // below it.
    y += 37;
    // Set close to the field, clear of the long labels in front.
    for (int row = 0; row < 2; ++row) {
        QLabel* l = b.label(QStringLiteral("(mittel)"), 0, y + row * columns.step);
        // The label's right edge ends 2 pixels left of the field column; a label 50 wide lands at
        // x 128.
        l->move(columns.field - l->width() - 2, l->y());
    }
    b.rows(columns, y,
           { result("Außendurchmesser", "äAD", "mm", 2), result("Innendurchmesser", "äID", "mm", 2),
             result("Wandstärke ist", "äWSi", "mm", 4), result("Wandstärke soll", "äWSs", "mm", 4) });

    b.setPanel(tabs->panel(20));
    b.caption(QStringLiteral("Außendruckfestigkeit"), columns.label, 12);
    y = b.rows(
        columns, 37,
        { result("elastische Verformung", "eV", "bar", 4), result("plastische Verformung", "pV", "bar", 4) });
    b.caption(QStringLiteral("Innendruckfestigkeit"), columns.label, y + 12);
    y = b.rows(columns, y + 37, { result("innerer Überdruck", "iÜ", "bar", 4) });
    b.rows(columns, y + 12,
           { result("Zugfestigkeit Stäbe", "ZSt", "t", 2), result("Bruchkraft", "BK", "t", 2) });

    tabs->finish();
}

void TFrameMechanik::BtnLeerenClick()
{
    Page::BtnLeerenClick();
    // Verdict colours are reset only while the panel named Tab21 is shown; on any other panel the
    // base clearing is all that happens.
    if (shownPanel() == QLatin1String("Tab21"))
        for (const char* name : kVerdictFields)
            color(name, WinColor::ResultField);
}

bool TFrameMechanik::temperatureTooHigh()
{
    // The function returns false for empty text, for text that does not parse and for any value up
    // to and including 550. For example, 550 passes, but 550.5 shows the warning and returns true.
    Real t = 0;
    // A temperature that is no number is left to the calculation, which reports it.
    if (text("nTemp").isEmpty() || !parseNumber(text("nTemp"), t) || !(t > 550))
        return false;
    showWarning(true, kTooHot);
    // Focus goes back to the temperature field so the user can correct it at once.
    refocusField(get<QWidget>(QStringLiteral("nTemp")));
    return true;
}

void TFrameMechanik::PressEnter(QWidget* sender)
{
    // The order matters: field validation, then the temperature limit, and only when both pass is
    // the warning cleared and the calculation run.
    if (!validateField(sender))
        return;
    if (temperatureTooHigh())
        return;
    showWarning(false);
    BtnBerechnenClick();
}

void TFrameMechanik::FieldExit(QWidget* sender)
{
    // Only the temperature field gets the extra limit check on leaving; every other field keeps
    // the base behaviour. Leaving a field never starts a calculation.
    if (sender->objectName() != QLatin1String("nTemp"))
        return Page::FieldExit(sender);
    if (!validateField(sender))
        return;
    if (temperatureTooHigh())
        return;
    showWarning(false);
}

void TFrameMechanik::BtnBerechnenClick()
{
    // compute runs inside calculate, which supplies the GuardedBlock used for every put and check.
    calculate([this](GuardedBlock& g) { compute(g); });
}

void TFrameMechanik::compute(GuardedBlock& g)
{
    // The profile helper reads the named column of the profile chosen in the given combo; material
    // does the same for the chosen material.
    auto profile = [this](const char* column, const char* combo) {
        return profileValue(QString::fromUtf8(column), text(combo));
    };
    auto material
        = [this](const QString& column, const char* combo) { return materialValue(column, text(combo)); };

    // O values belong to the surface wire and S values to the support rods. Each value is read
    // once here and reused below and in the report.
    const Real bO = profile("Breite", "nOProfil");
    const Real iO = profile("lx", "nOProfil");
    const Real hO = profile("Höhe", "nOProfil");
    const Real bS = profile("Breite", "nSProfil");
    const Real hS = profile("Höhe", "nSProfil");
    const Real aS = profile("Fläche", "nSProfil");
    const Real iS = profile("lx", "nSProfil");
    const Real eO = material(QStringLiteral("EModul"), "nOWerkstoff");

    // The temperature is rounded before the yield-strength column is chosen, so both materials are
    // read from the same column.
    const QString column = yieldColumn(roundedTemperature(in("nTemp")));
    // No column (below 0 or above 550 °C) reads as no yield strength, as a stored 0 does.
    auto yieldOf = [&](const char* combo) { return column.isEmpty() ? Real(0) : material(column, combo); };
    auto noYield = [this](const char* combo) {
        showWarning(true, QStringLiteral("Fehler!"));
        Dialogs::inform(QStringLiteral("Für den Werkstoff ") + text(combo)
                        + QStringLiteral(" ist keine Dehngrenze bei ") + text("nTemp")
                        + QStringLiteral("°C vorhanden.") + QStringLiteral("\n\r")
                        + QStringLiteral("Bitte Datenbank erweitern!"));
    };
    // The wire's yield strength is checked before any rod value is read. Either failure returns
    // before the first put, so no result field changes.
    const Real kO = yieldOf("nOWerkstoff");
    if (kO == 0)
        return noYield("nOWerkstoff");
    const Real eS = material(QStringLiteral("EModul"), "nSWerkstoff");
    const Real rm = material(QStringLiteral("Zugfestigkeit"), "nSWerkstoff");
    const Real kS = yieldOf("nSWerkstoff");
    if (kS == 0)
        return noYield("nSWerkstoff");

    // The material with the lower yield strength supplies both K and E.
    const bool wireGoverns = kO <= kS;
    const Real k = wireGoverns ? kO : kS;
    // The factor 1000 converts the table's modulus to N/mm², as eModulFactor does on the general
    // page. On equal yield strengths the wire governs.
    const Real e = 1000 * (wireGoverns ? eO : eS);

    // The outer diameters are copied into the result fields and read back, so dk and dg are the
    // values those fields hold after put.
    put(g, "nADk", in("nAD1"));
    put(g, "nADg", in("nAD2"));
    const Real dk = in("nADk");
    const Real dg = in("nADg");
    put(g, "nIDk", innerDiameter(dk, hS, hO));
    put(g, "nIDg", innerDiameter(dg, hS, hO));
    // The mean outer diameter is the average of small and large; 100 and 120 give 110. The mean
    // inner diameter averages the two inner diameters in the same way.
    const Real dam = (dg + dk) / 2;
    const Real dik = innerDiameter(dk, hS, hO);
    const Real dim = (innerDiameter(dg, hS, hO) + dik) / 2;
    put(g, "nADm", dam);
    put(g, "nIDm", dim);

    const Real f = tolerance(dam, dim);
    const Real lu = unsupportedLength(in("nLaenge"), in("nBSR"), in("nASR"));
    put(g, "nLaengeU", lu);
    const Real ts = rodPitch(dim, in("nASS"));
    put(g, "Abstand", ts);

    const Real sO = wireLayer(iO, in("nSW"), bO);
    const Real sS = rodLayer(iS, ts, bS);
    const Real se = equivalentWall(sO, sS);
    const Real dm = (dam + dim) / 2;
    // (se / 2) * 2 equals se, so the equivalent diameters lie one wall thickness either side of
    // the mean. With dm 105 and se 3 they are 108 and 102.
    const Real dae = dm + (se / 2) * 2;
    const Real die = dm - (se / 2) * 2;
    put(g, "äAD", dae);
    put(g, "äID", die);
    put(g, "äWSi", se);

    const Real c = effectiveWall(se);
    const Real z = auxiliaryZ(dam, lu);
    const Real n1 = bucklingWavesRaw(dam, lu, c);
    g.check(z);
    g.check(n1);
    // n is derived from n1 only after both z and n1 have passed g.check.
    const int n = bucklingWaves(n1);
    // When z exceeds n, only the diameters, lengths and equivalent sizes already put are updated.
    // The pressure results, verdicts, tensile values and report are left as they were.
    if (z > n) {
        showWarning(true, failureText());
        Dialogs::inform(QStringLiteral("Fehler: Hilfswert (Z) > Anzahl Einbeulwellen (n)"));
        return;
    }

    put(g, "eV", elasticPressure(n, z, c, dam, e));
    const Real u = outOfRoundness(dim, f);
    const Real luAgain = unsupportedLength(in("nLaenge"), in("nBSR"), in("nASR"));
    put(g, "pV", plasticPressure(dam, luAgain, u, c, k));
    // The comparison reads pV and eV back from their fields. Exactly one of the two turns green,
    // the one plasticGoverns picks.
    const bool plastic = plasticGoverns(in("pV"), in("eV"));
    color("pV", verdictColor(plastic));
    color("eV", verdictColor(!plastic));

    put(g, "iÜ", internalPressure(k, c, dae, se));
    // The ratio of equivalent outer to inner diameter, for example 108 / 102 ≈ 1.059, is checked
    // before it judges the internal pressure and goes into the report.
    const Real ratio = dae / die;
    g.check(ratio);
    color("iÜ", verdictColor(internalPressureValid(ratio, dam)));

    // The required wall uses the design pressure and the governing yield strength. It is green
    // when wallSufficient finds the equivalent wall se enough.
    const Real sReq = requiredWall(in("nDruck"), dae, k);
    put(g, "äWSs", sReq);
    color("äWSs", verdictColor(wallSufficient(sReq, se)));

    // The rod count is read as a number and used for both the rod tensile capacity and the
    // breaking force.
    const Real rods = in("nASS");
    put(g, "ZSt", rodTensileCapacity(rods, aS, rm, kS));
    put(g, "BK", breakingForce(rods, aS, rm));

    using namespace Vars;
    // The report is filled only after every check has passed. field takes a field's text, value
    // takes a formatted number, constant takes a fixed calculation value, and verdict takes a
    // verdict field.
    fillReport(reportName(),
               { field("%ad1%", "nADk"),
                 field("%id1%", "nIDk"),
                 field("%ad2%", "nADg"),
                 field("%id2%", "nIDg"),
                 field("%adm%", "nADm"),
                 field("%idm%", "nIDm"),
                 field("%l%", "nLaenge"),
                 field("%nsr%", "nASR"),
                 field("%bsr%", "nBSR"),
                 field("%lu%", "nLaengeU"),
                 value("%tol%", formatGeneral(f)),
                 field("%pod%", "nOProfil"),
                 field("%pss%", "nSProfil"),
                 field("%nss%", "nASS"),
                 field("%pitch%", "Abstand"),
                 field("%sw%", "nSW"),
                 value("%mat%", kS < kO ? text("nSWerkstoff") : text("nOWerkstoff")),
                 value("%e%", formatGeneral(e)),
                 value("%k%", formatGeneral(k)),
                 field("%t%", "nTemp"),
                 field("%p%", "nDruck"),
                 constant("%q%", poisson),
                 constant("%s1%", safetyElastic),
                 constant("%s2%", safetyPlastic),
                 constant("%s3%", safetyInternal),
                 constant("%v%", weldFactor),
                 constant("%c1%", c1),
                 constant("%c2%", c2),
                 value("%bo%", formatGeneral(bO)),
                 value("%ho%", formatGeneral(hO)),
                 value("%bs%", formatGeneral(bS)),
                 value("%hs%", formatGeneral(hS)),
                 value("%lo%", formatNumber(4, iO)),
                 value("%ls%", formatNumber(4, iS)),
                 value("%hoe%", formatNumber(4, sO)),
                 value("%hsw%", formatNumber(4, sS)),
                 value("%hsw50%", formatNumber(4, sS * 0.5L)),
                 value("%he1%", formatNumber(4, se)),
                 field("%ade%", "äAD"),
                 field("%ide%", "äID"),
                 value("%z%", formatNumber(4, z)),
                 value("%n1%", formatNumber(4, n1)),
                 value("%n2%", formatGeneral(n)),
                 verdict("%pe%", "eV"),
                 value("%u%", formatNumber(4, u)),
                 verdict("%pp%", "pV"),
                 value("%adeide%", formatNumber(4, ratio)),
                 verdict("%pi%", "iÜ"),
                 verdict("%he2%", "äWSs") },
               reader());
}

} // namespace Tessaro
