// The four checks of the Mechanik Allgemein page and the reports they fill.
#include "calculators/layout/MechanikAllg.h"
#include "calculators/layout/MechanikAllgCalc.h"
#include "refdata/RefData.h"
#include "reports/document/ReportFill.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/Dialogs.h"
#include "shell/widgets/FieldChecks.h"
#include "shell/widgets/WarningLine.h"

#include <QWidget>

namespace Tessaro {

using namespace MechanikAllgCalc;

namespace {

    // Maps a verdict to the page colours: true gives green, false gives red.
    int verdictColor(bool green)
    {
        return green ? WinColor::VerdictGreen : WinColor::VerdictRed;
    }

} // namespace

void TFrameMechanikAllg::BtnBerechnenClick()
{
    using Check = void (TFrameMechanikAllg::*)(GuardedBlock&, Run&);
    // The checks run in this order, and each runs only when its panel is visible and its required
    // fields are filled.
    static const std::pair<const char*, Check> checks[]
        = { { "Tab11", &TFrameMechanikAllg::boden },
            { "Tab21", &TFrameMechanikAllg::hebeoesen },
            { "Tab31", &TFrameMechanikAllg::klemmring },
            { "Tab41", &TFrameMechanikAllg::knicksicherheit } };
    // One Run serves every check of this click, so a later check overwrites the k an earlier one
    // found.
    Run run;
    for (const auto& [name, entry] : checks) {
        // A structured binding cannot be captured by clang before 16, which the fuzz build uses.
        const Check check = entry;
        const QString panel = QString::fromLatin1(name);
        if (!ownVisible(get<QWidget>(panel)) || !requiredFilled(panel))
            continue;
        // check and run are captured by reference and used only within this call.
        calculate([&](GuardedBlock& g) { (this->*check)(g, run); }, Required::Skip);
        // A missing yield strength ends the click at once, with no report.
        if (run.stopped)
            return;
    }
    // Also after a check that did not run or failed: the report shows the fields as they are.
    fillShownReport(run);
}

Real TFrameMechanikAllg::yieldStrength(Run& run, const char* material, const char* temperature)
{
    // run.k is overwritten on every call, including with 0, and the value is returned even when
    // the run is stopped. Callers test run.stopped instead.
    const QString column = yieldColumn(in(temperature));
    // A temperature outside the table reads as no value, as a stored 0 does.
    run.k = column.isEmpty() ? Real(0) : materialValue(column, text(material));
    if (run.k == 0) {
        run.stopped = true;
        showWarning(true, QStringLiteral("Fehler!"));
        Dialogs::inform(QStringLiteral("Für den Werkstoff ") + text(material)
                        + QStringLiteral(" ist keine Dehngrenze bei ") + text(temperature)
                        + QStringLiteral("°C vorhanden.") + QStringLiteral("\n\r")
                        + QStringLiteral("Bitte Datenbank erweitern!"));
    }
    return run.k;
}

void TFrameMechanikAllg::boden(GuardedBlock& g, Run& run)
{
    const Real k = yieldStrength(run, "T1Werkstoff", "T1Temp");
    if (run.stopped)
        return;
    const Real p = in("T1Druck");
    const Real di = in("T1sID");
    const Real s = plateThickness(p, k, di);
    put(g, "T1WS", s);
    // The weld-ring height is a fixed multiple of the plate thickness, by weldRingFactor.
    put(g, "T1HS", weldRingHeight(s));
    // Judged on the unrounded minimum.
    color("T1WS", verdictColor(plateSufficient(in("T1bWS"), s)));
    color("T1HS", verdictColor(plateSufficient(in("T1sH"), weldRingHeight(s))));
}

void TFrameMechanikAllg::hebeoesen(GuardedBlock& g, Run& run)
{
    const Real k = yieldStrength(run, "T2Werkstoff", "T2Temp");
    if (run.stopped)
        return;
    const Real t = in("T2Stärke");
    const Real a = in("T2Abstand");
    const Real dl = in("T2LDM");
    // With thickness 10, edge distance 30 and hole 20, the section is 10 · (30 − 10) = 200 mm².
    const Real area = lugSection(t, a, dl);
    put(g, "T2A", area);
    const Real m = in("T2Gewicht");
    const Real n = in("T2Anzahl");
    // 1000 kg on 2 lugs of 200 mm² gives 9810 / 400 ≈ 24.5 N/mm². This tab colours no verdict.
    put(g, "T2Sigma", lugStress(m, n, area));
    // With k 235 and 200 mm², one lug may carry 235 / 1.5 · 200 / 9.81 ≈ 3194 kg.
    put(g, "T2Mmax", lugCapacity(k, area));
}

void TFrameMechanikAllg::klemmring(GuardedBlock& g, Run& run)
{
    const Real k = yieldStrength(run, "T3Werkstoff", "T3Temp");
    if (run.stopped)
        return;
    const Real pressure = in("T3Druck");
    const Real da = in("T3KFAD");
    const Real s1 = ringWall(da, pressure, k);
    const Real sK = in("T3KFWS");
    // The allowable pressure comes from the chosen wall. The verdicts read the chosen wall and
    // design pressure back from their fields.
    const Real p1 = ringPressure(sK, k, da);
    put(g, "T3s1", s1);
    put(g, "T3p1", p1);
    color("T3s1", verdictColor(ringWallSufficient(in("T3KFWS"), s1)));
    color("T3p1", verdictColor(ringPressureAllowed(in("T3Druck"), p1)));
}

void TFrameMechanikAllg::knicksicherheit(GuardedBlock& g, Run& run)
{
    // This check reads no yield strength, so it never stops the run and leaves run.k as earlier
    // checks set it.
    run.e = eModulFactor * materialValue(QStringLiteral("EModul"), text("T4Werkstoff"));
    const Real d = in("T4d");
    const Real l = in("T4l");
    const Real dp = in("T4p");
    // Each step checked where it is taken, so the report's force and moment of inertia are those
    // of the steps that succeeded.
    const Real f = shaftForce(dp, d);
    g.check(f);
    run.f = f;
    const Real iMin = minimumInertia(l, f, run.e);
    g.check(iMin);
    const Real dMin = minimumDiameter(iMin);
    g.check(dMin);
    const Real lambda = slenderness(l, dMin);
    g.check(lambda);
    const Real i = shaftInertia(d);
    g.check(i);
    run.i = i;
    const Real fk = bucklingForce(run.e, i, l);
    g.check(fk);
    // The results are put only after every step, including this ratio, has passed its check, so a
    // failure leaves the T4 fields as they were.
    const Real safety = fk / f;
    g.check(safety);
    put(g, "T4imin", iMin);
    put(g, "T4dmin", dMin);
    put(g, "T4lambda", lambda);
    put(g, "T4fk", fk);
    put(g, "T4s", safety);
}

void TFrameMechanikAllg::fillShownReport(const Run& run)
{
    using namespace Vars;
    // The report follows the panel shown, not the checks that ran. Values held in Run are
    // formatted, and everything else is read from the fields.
    const QString panel = shownPanel();
    QList<ReportVar> vars;
    if (panel == QLatin1String("Tab11"))
        vars = { field("%ad%", "T1bAD"),        field("%th%", "T1bWS"),
                 field("%id%", "T1sID"),        field("%h%", "T1sH"),
                 field("%mat%", "T1Werkstoff"), value("%k%", formatGeneral(run.k)),
                 field("%t%", "T1Temp"),        field("%p%", "T1Druck"),
                 constant("%s%", plateSafety),  constant("%c%", plateCoefficient),
                 field("%thmin%", "T1WS"),      field("%hmin%", "T1HS") };
    else if (panel == QLatin1String("Tab21"))
        vars = { field("%b%", "T2Breite"),  field("%l%", "T2Länge"),       field("%s%", "T2Stärke"),
                 field("%d%", "T2LDM"),     field("%l1%", "T2Abstand"),    field("%n%", "T2Anzahl"),
                 field("%m%", "T2Gewicht"), field("%mat%", "T2Werkstoff"), value("%k%", formatGeneral(run.k)),
                 field("%t%", "T2Temp"),    constant("%sf%", lugSafety),   constant("%g%", gravity),
                 field("%a%", "T2A"),       field("%sigma%", "T2Sigma"),   field("%mmax%", "T2Mmax") };
    else if (panel == QLatin1String("Tab31"))
        vars = { field("%ad%", "T3KFAD"),          field("%th%", "T3KFWS"),
                 field("%mat%", "T3Werkstoff"),    value("%k%", formatGeneral(run.k)),
                 field("%t%", "T3Temp"),           field("%p%", "T3Druck"),
                 constant("%s%", ringSafety),      constant("%c1%", ringAllowance1),
                 constant("%c2%", ringAllowance2), field("%thmin%", "T3s1"),
                 field("%pmax%", "T3p1") };
    else if (panel == QLatin1String("Tab41"))
        vars = { field("%d%", "T4d"),
                 field("%l%", "T4l"),
                 field("%mat%", "T4Werkstoff"),
                 value("%e%", formatGeneral(run.e)),
                 field("%p%", "T4p"),
                 value("%i%", formatNumber(2, run.i)),
                 value("%f%", formatNumber(2, run.f)),
                 field("%imin%", "T4imin"),
                 field("%dmin%", "T4dmin"),
                 field("%lambda%", "T4lambda"),
                 field("%lambda0%", "T4lambda0"),
                 field("%fk%", "T4fk"),
                 field("%s%", "T4s") };
    else
        return;
    // A shown panel that matches none of the four returns before this call, so no report is filled
    // for it.
    fillReport(reportName(), vars, reader());
}

} // namespace Tessaro
