/*
 * Page computing the pressure loss of a screen basket for flow from outside to inside (FOTI) and
 * from inside to outside (FITO), from one set of inputs. The constructor builds the input column,
 * then a two-tab strip whose panels each get the same result panel, with field names prefixed
 * FOTI_ or FITO_. Berechnen runs compute inside a guarded block: it reads the profile dimensions,
 * writes the diameters to both panels, runs one flow pass per direction through HydraulikCalc and
 * fills the report. The page starts taller than shown, and Fix shrinks it to hide the stock
 * pictures placed below.
 */
#include "calculators/layout/Hydraulik.h"

#include "calculators/layout/HydraulikArt.h"
#include "calculators/layout/HydraulikCalc.h"
#include "refdata/RefData.h"
#include "reports/document/ReportFill.h"
#include "shell/widgets/PageBuilder.h"
#include "shell/widgets/Tabs.h"

#include <QLabel>
#include <QLineEdit>

namespace Tessaro {

using namespace HydraulikCalc;

namespace {

    // compute and the report address result fields as prefix plus stem, e.g. FOTI_ADk, so these
    // prefixes must match the names resultPanel builds.
    const QString kFoti = QStringLiteral("FOTI_");
    const QString kFito = QStringLiteral("FITO_");

    // The results of one flow direction; both panels look alike, only the prefix differs.
    void resultPanel(PageBuilder& b, const QString& prefix)
    {
        // Builds a field name from the prefix and a stem, e.g. FITO_ and ZetaA give FITO_ZetaA.
        auto name = [&prefix](const char* stem) { return prefix + QString::fromLatin1(stem); };
        constexpr int labelX = 25, captionX = 10, fieldX = 200, unitX = 272, width = 66;

        b.caption(QStringLiteral("Durchmesser"), captionX, 8);
        const int colX[] = { 60, 130, 200 };
        const char* colNames[] = { "klein", "mittel", "groß" };
        for (int i = 0; i < 3; ++i) {
            QLabel* l = b.label(QString::fromUtf8(colNames[i]), colX[i], 28);
            // Centres each heading over its field: a label 40 wide at column 60 moves to 60 + (66
            // − 40) / 2 = 73.
            l->move(colX[i] + (width - l->width()) / 2, l->y());
        }
        // Stems for the small, mean and large diameters; compute writes these six under both
        // prefixes.
        const char* outer[] = { "ADk", "ADm", "ADg" };
        const char* inner[] = { "IDk", "IDm", "IDg" };
        b.label(QStringLiteral("Außen"), captionX, 46);
        for (int i = 0; i < 3; ++i)
            b.decimalResult(name(outer[i]), 2, colX[i], 46, width);
        b.label(QStringLiteral("mm"), unitX, 46);
        b.label(QStringLiteral("Innen"), captionX, 70);
        for (int i = 0; i < 3; ++i)
            b.decimalResult(name(inner[i]), 2, colX[i], 70, width);
        b.label(QStringLiteral("mm"), unitX, 70);

        // Adds an optional label, a result field with the given decimals and an optional unit on
        // one line; an empty string skips the label or unit, and the field is returned so callers
        // can add a tooltip.
        auto row = [&](const char* label, const char* stem, const char* unit, int decimals, int y) {
            if (*label)
                b.label(QString::fromUtf8(label), labelX, y);
            QLineEdit* e = b.decimalResult(name(stem), decimals, fieldX, y, width);
            if (*unit)
                b.label(QString::fromUtf8(unit), unitX, y);
            return e;
        };
        b.caption(QStringLiteral("Druckverlust am Spalt"), captionX, 100);
        row("Oberfläche Filterrohr", "Oberflaeche", "m²", 4, 124);
        row("offene Eintrittsfläche", "Eintrittsflaeche", "m²", 4, 148);
        // Unlabelled: the slot's share of the wire pitch in per cent, on the line under the open
        // entry area.
        row("", "EintrittsflaecheP", "%", 4, 172);
        row("Eintrittsgeschwindigkeit", "Eintrittsgeschwindigkeit", "m/s", 4, 196);
        row("Druckverlust", "sDruckverlust", "bar", 4, 220);

        b.caption(QStringLiteral("Druckverlust im Filter"), captionX, 250);
        // The long label takes two lines beside its field.
        QLabel* mean = b.label(QStringLiteral("mittlere Strömungs-\ngeschwindigkeit"), labelX, 273);
        // Widens the label by 4 pixels over its text and makes it 32 high so both lines show; its
        // field sits 6 pixels lower, between the two lines.
        mean->resize(mean->sizeHint().width() + 4, 32);
        row("", "Stroemungsgeschwindigkeit", "m/s", 4, 279);
        row("Druckverlust", "fDruckverlust", "bar", 4, 308);

        b.caption(QStringLiteral("Druckverlust gesamt"), captionX, 340);
        // The total has no label of its own; the caption on the same line names it.
        row("", "Druckverlust", "bar", 4, 340);

        b.caption(QStringLiteral("Zeta-Wert"), captionX, 372);
        // Label and field tell which cross-section the value refers to.
        auto zetaRow = [&](const char* label, const char* stem, int y, const QString& hint) {
            b.label(QString::fromUtf8(label), labelX, y)->setToolTip(hint);
            row("", stem, "", 3, y)->setToolTip(hint);
        };
        zetaRow("Bezugsquerschnitt A", "ZetaA", 396,
                QStringLiteral("mittlerer Querschnitt Innendurchmesser Filterkorb"));
        zetaRow("Bezugsquerschnitt B", "ZetaB", 420, QStringLiteral("Querschnitt Rohr innen"));
    }

} // namespace

TFrameHydraulik::TFrameHydraulik(QWidget* parent)
    : Page(QStringLiteral("FrameHydraulik"), parent)
{
    // Taller than shown: the four tab pictures wait below the visible area until Fix cuts it off.
    resize(680, 580);
    buildInputs();
    buildTabs();
}

void TFrameHydraulik::buildInputs()
{
    using namespace Rows;
    PageBuilder b(this);
    // These field names are the ones compute reads with in() and text() and the report lists, so
    // renaming one means renaming it there too.
    b.rows({ .label = 140, .field = 232, .unit = 306, .caption = 15 }, 30,
           { group("Oberflächendraht"),
             combo("Profil", "O_Profil", "Profil"),
             gap(8),
             group("Stützstab"),
             combo("Profil", "S_Profil", "Profil"),
             edit("Anzahl", "Anzahl"),
             gap(8),
             group("Medium"),
             edit("Volumenstrom", "Volumenstrom", "m³/h"),
             edit("Dichte", "Dichte", "kg/m³"),
             gap(8),
             group("Durchmesser"),
             edit("Außen klein", "ADklein", "mm"),
             edit("Außen gross", "ADgroß", "mm"),
             gap(8),
             group("Länge"),
             edit("", "Laenge", "mm"),
             group("Spaltweite"),
             edit("", "Spaltweite", "mm"),
             group("Rohr Innendurchmesser"),
             edit("", "IDRohr", "mm"),
             gap(8),
             group("Abstand Stützstäbe"),
             result("", "Abstand", "mm", 2) });
    // An empty IDRohr makes compute clear the Zeta fields, hence the optional placeholder and the
    // tooltip.
    auto* pipe = get<QLineEdit>(QStringLiteral("IDRohr"));
    pipe->setPlaceholderText(QStringLiteral("optional"));
    pipe->setToolTip(QStringLiteral("Bei Angabe wird der Zeta-Wert berechnet"));
}

void TFrameHydraulik::buildTabs()
{
    // Each tab button is 42 high with its top at panelY − 41, so it overlaps the panel by one
    // pixel; the second starts 4 pixels after the first ends.
    constexpr int panelX = 365, panelY = 45, tabW = 60, tabH = 42;
    // Each tab gets its id, button rect, the name of its image widget, an empty string and its
    // inactive and active looks; the panel runs to the page's right edge at 680 and down to 500,
    // the height Fix leaves.
    auto* tabs = new TabStrip(
        this,
        { { 10, QRect(panelX + 8, panelY - tabH + 1, tabW, tabH), QStringLiteral("Tab10Image"), QString(),
            HydraulikArt::look(true, false), HydraulikArt::look(true, true) },
          { 20, QRect(panelX + 12 + tabW, panelY - tabH + 1, tabW, tabH), QStringLiteral("Tab20Image"),
            QString(), HydraulikArt::look(false, false), HydraulikArt::look(false, true) } },
        { .panel = QRect(panelX, panelY, 680 - panelX, 500 - panelY) });
    PageBuilder b(this);
    tabs->buildButtons(b);
    tabs->buildPanels(b);
    // Tab 10 takes the outside-to-inside results and tab 20 the inside-to-outside ones, matching
    // the inward and outward arrows of their looks.
    b.setPanel(tabs->panel(10));
    resultPanel(b, kFoti);
    b.setPanel(tabs->panel(20));
    resultPanel(b, kFito);

    // The stock pictures the tabs take their looks from, below the visible part of the page.
    b.setPanel(this);
    // Same order as the tabs: outside to inside inactive and active, then inside to outside
    // inactive and active.
    b.stockPictures({ HydraulikArt::look(true, false), HydraulikArt::look(true, true),
                      HydraulikArt::look(false, false), HydraulikArt::look(false, true) },
                    20, 520, 40, 50);

    // Both the tab and its picture widget get the direction's short name, so hovering either shows
    // it.
    for (const auto& [tab, hint] : { std::pair("Tab10", "FOTI"), std::pair("Tab20", "FITO") }) {
        get<QWidget>(QString::fromLatin1(tab))->setToolTip(QString::fromLatin1(hint));
        get<QWidget>(QString::fromLatin1(tab) + QStringLiteral("Image"))
            ->setToolTip(QString::fromLatin1(hint));
    }
    tabs->finish();
    b.standardButtons(460, 60);
}

void TFrameHydraulik::Fix()
{
    // Cuts the 580 height set in the constructor back to 500, hiding the stock pictures; the width
    // stays.
    resize(width(), 500);
}

void TFrameHydraulik::BtnLeerenClick()
{
    // Both directions come from one set of inputs, so "Leeren" empties the whole page.
    clearPanel(QString(), {});
}

void TFrameHydraulik::BtnBerechnenClick()
{
    // compute is kept apart so its lambdas can capture the guarded block that every put needs.
    calculate([this](GuardedBlock& g) { compute(g); });
}

void TFrameHydraulik::compute(GuardedBlock& g)
{
    // Looks up a column of the profile chosen in a combo, e.g. Breite of the O_Profil choice gives
    // bO, the wire width.
    auto profile = [this](const char* column, const char* combo) {
        return profileValue(QString::fromUtf8(column), text(combo));
    };
    const Real bO = profile("Breite", "O_Profil");
    const Real hO = profile("Höhe", "O_Profil");
    const Real bS = profile("Breite", "S_Profil");
    const Real hS = profile("Höhe", "S_Profil");

    // Dimensions are the same for both directions: written once, then copied as shown.
    auto both = [&](const char* stem, Real value) {
        const QString s = QString::fromLatin1(stem);
        put(g, kFoti + s, value);
        out(kFito + s)->setText(text(kFoti + s));
    };
    both("ADk", in("ADklein"));
    both("ADg", in("ADgroß"));
    // Re-read from the FOTI_ result fields, not the inputs, so the later steps use the values as
    // displayed.
    const Real dk = in("FOTI_ADk");
    const Real dg = in("FOTI_ADg");
    both("IDk", innerDiameter(dk, hS, hO));
    both("IDg", innerDiameter(dg, hS, hO));
    // The means average small and large: 100 and 140 mm outside give dam = 120 mm.
    const Real dam = (dg + dk) / 2;
    // The inner diameters are computed again from dk and dg instead of being read back from their
    // fields.
    const Real dik = innerDiameter(dk, hS, hO);
    const Real dim = (innerDiameter(dg, hS, hO) + dik) / 2;
    both("ADm", dam);
    both("IDm", dim);

    const Real rods = in("Anzahl");
    // The pitch along the mean inner circumference: 91.2 mm and 24 rods give 91.2 · π / 24 ≈ 11.94
    // mm.
    const Real t = rodPitch(dim, rods);
    put(g, "Abstand", t);

    const Real sw = in("Spaltweite");
    // Depends only on slot and wire width: a 0.2 mm slot and 1.5 mm wire give (1 − 0.2 / 1.7)² ≈
    // 0.778.
    const Real epsOi = slotBlockage(sw, bO);

    // One pass of the bore flow; the same for both directions.
    struct Bore
    {
        // Cross-section in m², velocity in m/s, the friction factor λ, and the friction loss in
        // bar.
        Real aq, vr, lambda, loss;
    };
    // Uses dim for both directions, so the result depends only on flow, density and length.
    auto bore = [&](Real q, Real rho, Real length) {
        Bore r;
        r.aq = crossSection(dim);
        r.vr = velocity(q, r.aq);
        r.lambda = frictionFactor(dim);
        r.loss = frictionLoss(rho, length, r.lambda, dim, r.vr);
        return r;
    };
    // The Zeta values of one direction; without a pipe diameter they stay empty.
    Real aR = 0, vR = 0;
    auto zetas = [&](const QString& prefix, Real slot, const Bore& f, Real q, Real rho) {
        // Checks the raw text: an empty pipe diameter clears both Zeta fields of this prefix and
        // zeroes aR and vR, so the report gets zeros.
        if (text("IDRohr").isEmpty()) {
            out(prefix + QStringLiteral("ZetaA"))->clear();
            out(prefix + QStringLiteral("ZetaB"))->clear();
            aR = vR = 0;
            return;
        }
        aR = crossSection(in("IDRohr"));
        vR = velocity(q, aR);
        // ZetaA refers the loss to the bore velocity and ZetaB to the pipe velocity; both include
        // the safety factor, as the total loss does.
        put(g, prefix + QStringLiteral("ZetaA"), zeta(slot, f.loss, rho, f.vr));
        put(g, prefix + QStringLiteral("ZetaB"), zeta(slot, f.loss, rho, vR));
    };

    // One flow direction through its open surface: the entry, the loss in the slots and in the
    // bore, the total and the Zeta values.
    struct Flow
    {
        Real slot;
        Bore bore;
    };
    // open is the open entry area; 36 m³/h through 0.01 m² gives an entry velocity of 1 m/s.
    auto flow = [&](const QString& prefix, Real surface, Real open, Real eps, Real q, Real rho, Real length) {
        const Real v = velocity(q, open);
        Flow f;
        f.slot = slotLoss(rho, eps, v);
        put(g, prefix + QStringLiteral("Oberflaeche"), surface);
        put(g, prefix + QStringLiteral("Eintrittsflaeche"), open);
        // The same for both directions, since it depends only on slot and wire width.
        put(g, prefix + QStringLiteral("EintrittsflaecheP"), openPercentage(sw, bO));
        put(g, prefix + QStringLiteral("Eintrittsgeschwindigkeit"), v);
        put(g, prefix + QStringLiteral("sDruckverlust"), f.slot);
        // The bore only after the slots: a bore that cannot be had fails after their results.
        f.bore = bore(q, rho, length);
        put(g, prefix + QStringLiteral("Stroemungsgeschwindigkeit"), f.bore.vr);
        put(g, prefix + QStringLiteral("fDruckverlust"), f.bore.loss);
        put(g, prefix + QStringLiteral("Druckverlust"), totalLoss(f.slot, f.bore.loss));
        zetas(prefix, f.slot, f.bore, q, rho);
        return f;
    };

    // Outside to inside: through the slots of the outer surface.
    const Real length = in("Laenge");
    // The outer surface uses the mean outside diameter; the inner one below uses the mean inside
    // diameter.
    const Real surfaceOi = filterSurface(length, dam);
    const Real kOi = openFactorOutside(surfaceOi, length, sw, bO, bS, rods);
    const Real q = in("Volumenstrom");
    const Real rho = in("Dichte");
    // The open area the flow enters through is the surface times its open factor.
    const Flow foti = flow(kFoti, surfaceOi, surfaceOi * kOi, epsOi, q, rho, length);
    const Real slotOi = foti.slot;

    // Inside to outside: through the gaps between the rods of the inner surface.
    const Real epsIo = rodBlockage(t, bS);
    const Real surfaceIo = filterSurface(length, dim);
    const Real kIo = openFactorInside(surfaceIo, length, t, sw, bO, bS, rods);
    const Flow fitoFlow = flow(kFito, surfaceIo, surfaceIo * kIo, epsIo, q, rho, length);
    const Real slotIo = fitoFlow.slot;
    // The report takes its bore figures from this pass alone; the FOTI pass gives the same
    // numbers, since both use dim, q, rho and length.
    const Bore& fito = fitoFlow.bore;

    using namespace Vars;
    // Formats a number to the given decimals through the guarded block, for report values that
    // have no field.
    const auto fixed = [&g](int decimals, Real value) { return g.format(decimals, value); };
    // field entries take a page field's text; value entries pass computed figures that appear in
    // no field, such as the blockages, open factors and losses in pascal.
    fillReport(reportName(),
               { field("%ad1%", "FOTI_ADk"),
                 field("%id1%", "FOTI_IDk"),
                 field("%ad2%", "FOTI_ADg"),
                 field("%id2%", "FOTI_IDg"),
                 field("%adm%", "FOTI_ADm"),
                 field("%idm%", "FOTI_IDm"),
                 field("%l%", "Laenge"),
                 field("%pod%", "O_Profil"),
                 field("%pss%", "S_Profil"),
                 field("%ass%", "Anzahl"),
                 field("%pitch%", "Abstand"),
                 field("%sw%", "Spaltweite"),
                 field("%q%", "Volumenstrom"),
                 field("%p%", "Dichte"),
                 value("%s%", fixed(2, safety)),
                 value("%ea%", fixed(2, slotAddend)),
                 value("%k%", fixed(2, roughness)),
                 value("%bo%", formatGeneral(bO)),
                 value("%ho%", formatGeneral(hO)),
                 value("%bs%", formatGeneral(bS)),
                 value("%hs%", formatGeneral(hS)),
                 value("%epio%", fixed(4, epsIo)),
                 value("%epoi%", fixed(4, epsOi)),
                 field("%afilterio%", "FITO_Oberflaeche"),
                 field("%afilteroi%", "FOTI_Oberflaeche"),
                 value("%kffio%", fixed(4, kIo)),
                 value("%kffoi%", fixed(4, kOi)),
                 field("%aopenio%", "FITO_Eintrittsflaeche"),
                 field("%aopenoi%", "FOTI_Eintrittsflaeche"),
                 field("%vsio%", "FITO_Eintrittsgeschwindigkeit"),
                 field("%vsoi%", "FOTI_Eintrittsgeschwindigkeit"),
                 value("%psio%", fixed(4, slotIo * pascalPerBar)),
                 value("%psoi%", fixed(4, slotOi * pascalPerBar)),
                 field("%psbario%", "FITO_sDruckverlust"),
                 field("%psbaroi%", "FOTI_sDruckverlust"),
                 value("%aq%", fixed(4, fito.aq)),
                 value("%vr%", fixed(4, fito.vr)),
                 value("%lambda%", fixed(4, fito.lambda)),
                 value("%pf%", fixed(4, fito.loss * pascalPerBar)),
                 value("%pfbar%", fixed(4, fito.loss)),
                 field("%pio%", "FITO_Druckverlust"),
                 field("%poi%", "FOTI_Druckverlust"),
                 field("%idr%", "IDRohr"),
                 value("%aidr%", fixed(3, aR)),
                 value("%vidr%", fixed(2, vR)),
                 field("%zetaaio%", "FITO_ZetaA"),
                 field("%zetabio%", "FITO_ZetaB"),
                 field("%zetaaoi%", "FOTI_ZetaA"),
                 field("%zetaboi%", "FOTI_ZetaB") },
               reader());
}

} // namespace Tessaro
