/*
 * Gives the page for a conical basket. The constructor lays out the inputs: profile, slot, the two
 * outer diameters, the pipe bore, a chooser, one variable input and the bottom choice. It then
 * lays out the result rows and the connections. The chooser decides whether the variable input is
 * the free-area factor or the basket height, and the output next to varLabel1 shows the other one.
 * The caption of varLabel1 is the state that carries the mode. showMode sets it, and Restored
 * reads it back after loading to put the chooser into the mode of the loaded values.
 * BtnBerechnenClick converts every length to metres, lets KonKorbCalc derive the areas and steps,
 * then writes the fields and the report.
 */
#include "calculators/spezifikation/KonKorb.h"

#include "calculators/spezifikation/KonKorbCalc.h"
#include "refdata/RefData.h"
#include "reports/document/ReportFill.h"
#include "shell/widgets/PageBuilder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace Tessaro {

namespace {

    // Split at '|' into the chooser's entries. Index 0 is the factor mode, which byFactor relies
    // on.
    const char* const kModes = "Faktor freie Siebfläche|Korbhöhe";
    // Restored compares varLabel1's text with this caption, so it must stay identical to the text
    // showMode sets.
    const QString kFactorCaption = QStringLiteral("Faktor freie Siebfläche");
    const QString kHeightCaption = QStringLiteral("Höhe");
    // Indexed by k − 1 for the transition between step k and k + 1.
    const char* const kDiameters[] = { "output_dm1", "output_dm2", "output_dm3" };

} // namespace

TFrameKonKorb::TFrameKonKorb(QWidget* parent)
    : Page(QStringLiteral("FrameKonKorb"), parent)
{
    using namespace Rows;
    PageBuilder b(this);
    const Columns left { .label = 20, .field = 210, .unit = 282 };
    int y
        = b.rows(left, 30,
                 { combo("Oberflächendraht Profil", "Profil", "Profil"), edit("Spaltweite", "input_sw", "mm"),
                   edit("Außendurchmesser groß", "input_ad_max", "mm"),
                   edit("Außendurchmesser klein", "input_ad_min", "mm"),
                   edit("Innendurchmesser Rohr", "input_id", "mm") });
    y += 15;
    auto* mode
        = b.pickList(QStringLiteral("ComboBox1"), QString::fromUtf8(kModes).split(u'|'), left.label, y, 180);
    // Holds the factor in factor mode and the height in mm in height mode.
    b.edit(QStringLiteral("input_variable1"), left.field, y);
    b.label(QStringLiteral("mm"), left.unit, y, QStringLiteral("unit_input_variable1"));
    y += 40;
    auto* without = b.radio(QStringLiteral("oSiebboden"), QStringLiteral("ohne Siebboden"), left.label, y);
    // Checked from the start, so the bottom area is zero until "mit Siebboden" is chosen.
    without->setChecked(true);
    auto* with = b.radio(QStringLiteral("mSiebboden"), QStringLiteral("mit Siebboden"), left.label, y + 25);

    const Columns right { .label = 360, .field = 530, .unit = 616, .width = 80 };
    y = b.rows(right, 30,
               { result("Querschnitt Rohr Innen", "output_qs", "m²", 4),
                 result("freie Siebfläche", "output_fsf", "m²", 4), result("", "output_fsf_p", "%", 2),
                 result("Oberfläche", "output_of", "m²", 4), result("Fläche Siebboden", "output_fb", "m²", 4),
                 result("Mantelfläche", "output_mf", "m²", 4) });
    y += 15;
    // Long enough for either caption the chooser gives it.
    b.label(kHeightCaption, right.label, y, QStringLiteral("varLabel1"))->resize(165, 17);
    b.result(QStringLiteral("output_variable1"), right.field, y, right.width);
    b.label(QStringLiteral("mm"), right.unit, y, QStringLiteral("unit_output_variable1"));
    b.rows(right, y + 40,
           { result("Anzahl Segmente", "output_seg", "", 0), result("Anzahl Stufen", "output_stu", "", 0),
             result("Stufenhöhe", "output_sh", "mm", 2),
             result("Durchmesser Stufe 1-2", "output_dm1", "mm", 2),
             result("Durchmesser Stufe 2-3", "output_dm2", "mm", 2),
             result("Durchmesser Stufe 3-4", "output_dm3", "mm", 2) });
    b.standardButtons(460);

    // A change of mode clears the page and relabels it.
    connect(mode, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    // Choosing the other bottom starts over; a file being loaded chooses it too, after the page
    // was emptied, and keeps its values.
    for (QRadioButton* r : { without, with })
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !restoring())
                BtnLeerenClick();
        });
    // Matches the captions and units to the chooser's first entry, the factor mode.
    showMode();
}

bool TFrameKonKorb::byFactor() const
{
    return get<QComboBox>(QStringLiteral("ComboBox1"))->currentIndex() == 0;
}

void TFrameKonKorb::showMode()
{
    const bool factor = byFactor();
    // When the factor is given, the output is the height: it gets the height caption and mm, and
    // the input's unit is hidden because a factor has none. In height mode it is the other way
    // round.
    get<QLabel>(QStringLiteral("varLabel1"))->setText(factor ? kHeightCaption : kFactorCaption);
    get<QLabel>(QStringLiteral("unit_output_variable1"))->setVisible(factor);
    get<QLabel>(QStringLiteral("unit_input_variable1"))->setVisible(!factor);
}

void TFrameKonKorb::ComboBox1Change()
{
    // Clears before relabelling, so no result from the other mode stays under the new captions.
    BtnLeerenClick();
    showMode();
}

void TFrameKonKorb::Restored()
{
    // The chooser keeps its choice on loading; the caption saved with the values names their mode.
    auto* mode = get<QComboBox>(QStringLiteral("ComboBox1"));
    // Without the blocker, setting the index would run ComboBox1Change and clear the values just
    // loaded.
    const QSignalBlocker quiet(mode);
    // A saved factor caption means the factor was the output, so the height was the input, which
    // is entry 1.
    mode->setCurrentIndex(get<QLabel>(QStringLiteral("varLabel1"))->text() == kFactorCaption ? 1 : 0);
    showMode();
}

void TFrameKonKorb::BtnBerechnenClick()
{
    using namespace KonKorbCalc;
    calculate([this](GuardedBlock& g) {
        // Every length is converted from mm to m before it reaches KonKorbCalc.
        const Real id = in("input_id") / 1000;
        const Real dk = in("input_ad_min") / 1000;
        const Real dg = in("input_ad_max") / 1000;
        const Real s = in("input_sw") / 1000;
        // The wire width comes from the profile table's "Breite" value for the chosen profile, in
        // mm.
        const Real wireWidth = profileValue(QStringLiteral("Breite"), text("Profil"));
        const Real w = wireWidth / 1000;

        const Real open = openFraction(s, w);
        const Real pipe = pipeSection(id);
        const Real bottom = bottomArea(dk, get<QRadioButton>(QStringLiteral("mSiebboden"))->isChecked());
        const bool factorGiven = byFactor();
        // Only the height is divided by 1000; the factor has no unit.
        const Areas a = factorGiven ? fromFactor(in("input_variable1"), pipe, open, bottom, dk, dg)
                                    : fromHeight(in("input_variable1") / 1000, pipe, open, bottom, dk, dg);
        const int n = steps(a.height);

        put(g, "output_qs", pipe);
        put(g, "output_fsf_p", open * 100);
        put(g, "output_fsf", a.free);
        put(g, "output_of", a.surface);
        put(g, "output_fb", bottom);
        put(g, "output_mf", a.mantle);
        put(g, "output_seg", segments(dg));
        put(g, "output_stu", n);
        // The step height goes back to mm. A height of 1.0 m gives u ≈ 1.54, so two steps of 500
        // mm.
        put(g, "output_sh", a.height / n * 1000);
        // A step that does not exist has no diameter; an earlier run's stays no longer.
        for (int k = 1; k <= 3; ++k) {
            // With n = 2 only dm1 is written, and dm2 and dm3 are cleared.
            if (n > k)
                put(g, kDiameters[k - 1], transitionDiameter(dk, dg, n, k) * 1000);
            else
                out(kDiameters[k - 1])->clear();
        }
        // The output field and the report's %h% and %z% get the same formatted texts, so the
        // report shows what the page shows.
        const QString height = g.format(0, a.height * 1000);
        const QString factor = g.format(2, a.factor);
        // Only the derived quantity is shown; the given one stays in the input.
        out("output_variable1")->setText(factorGiven ? height : factor);

        using namespace Vars;
        // The wire width has no field of its own, so its value is formatted directly.
        fillReport(reportName(),
                   { field("%adg%", "input_ad_max"), field("%adk%", "input_ad_min"),
                     field("%idr%", "input_id"), field("%pod%", "Profil"), field("%sw%", "input_sw"),
                     value("%bo%", formatGeneral(wireWidth)), field("%aidr%", "output_qs"),
                     field("%am%", "output_mf"), field("%oakonstr%", "output_fsf_p"),
                     field("%oakonus%", "output_fsf"), field("%ab%", "output_fb"),
                     field("%akt%", "output_of"), value("%h%", height), value("%z%", factor) },
                   reader());
    });
}

} // namespace Tessaro
