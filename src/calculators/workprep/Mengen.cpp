/*
 * Computes the construction height, outer diameters, lengths, masses with and without surcharge,
 * and work times of a filter from a surface-wire profile and a support-rod profile. It also
 * computes slot-width bands for the chosen area and fills the report. Profile sizes and densities
 * are looked up by the text of the profile and material combos. BtnBerechnenClick runs compute
 * inside calculate. A radio button recomputes only once results are shown, and the area combo
 * relabels and refreshes the bands. Some later steps read back fields that earlier steps wrote, so
 * they use the values as shown.
 */
#include "calculators/workprep/Mengen.h"

#include "calculators/workprep/MengenCalc.h"
#include "refdata/RefData.h"
#include "reports/document/ReportFill.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/PageBuilder.h"
#include "shell/widgets/WarningLine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace Tessaro {

using namespace MengenCalc;

namespace {

    // The order matters: writeBands writes its nine values by index into these fields, the nominal
    // value first and then the lower and upper value of bands 1 to 4.
    const char* const kBandFields[]
        = { "SWnominal", "SW1min", "SW1max", "SW2min", "SW2max", "SW3min", "SW3max", "SW4min", "SW4max" };

} // namespace

TFrameMengen::TFrameMengen(QWidget* parent)
    : Page(QStringLiteral("FrameMengen"), parent)
{
    // Taller than shown: the stored tab pictures wait below the visible area until Fix cuts it off.
    resize(680, 570);
    PageBuilder b(this);
    buildInputs(b);
    buildTabs(b);

    // Every radio button goes through RadioButtonClick, which recalculates only when results are
    // present.
    for (const char* name : { "RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4" })
        connect(get<QRadioButton>(QString::fromLatin1(name)), &QRadioButton::clicked, this,
                [this] { RadioButtonClick(); });
    // activated fires only on a user's choice, so setting the index from code does not relabel the
    // bands.
    connect(get<QComboBox>(QStringLiteral("ComboBox1")), &QComboBox::activated, this,
            [this] { ComboBox1Change(); });
    // The travel length's colour follows its text, so an opened calculation shows it as well.
    connect(out("Fahrlaenge"), &QLineEdit::textChanged, this, [this](const QString& text) {
        Real travel = 0;
        // Empty or unreadable text counts as not too long and keeps the result colour.
        const bool tooLong = parseNumber(text, travel) && travel > travelLimit;
        color("Fahrlaenge", tooLong ? WinColor::VerdictRed : WinColor::ResultField);
    });
    // Enter is swallowed in every control that takes it, not only in the fields.
    for (const char* name : { "Umgekehrt", "ComboBox1" })
        wireField(get<QWidget>(QString::fromLatin1(name)), EnterHook);
}

void TFrameMengen::buildInputs(PageBuilder& b)
{
    using namespace Rows;
    // One column starting at y 15, with gap(8) separating the four groups.
    b.rows({ .label = 35, .field = 165, .unit = 237, .caption = 20 }, 15,
           { caption("Oberflächendraht"), combo("Werkstoff", "O_Werkstoff", "Werkstoff"),
             combo("Profil", "O_Profil", "Profil"), edit("Spaltweite", "Spaltweite", "mm"),
             check("Umgekehrt", "Umgekehrt"), gap(8), caption("Stützstab"),
             combo("Werkstoff", "S_Werkstoff", "Werkstoff"), combo("Profil", "S_Profil", "Profil"),
             edit("Anzahl", "Anzahl"), gap(8), caption("Durchmesser"), edit("Innen", "Innen", "mm"),
             edit("Schnittlänge", "Schnittlaenge", "mm"), gap(8), caption("Fertigung"),
             edit("Filter pro Stange", "Filter_pro_S"), edit("Anzahl Stangen", "Anzahl_S"),
             edit("Mengenzuschlag", "Zuschlag", "%") });
    b.standardButtons(455, 20);
}

void TFrameMengen::Fix()
{
    resize(width(), 500);
}

// Enter in any other field is swallowed without calculating.
void TFrameMengen::PressEnter(QWidget* sender)
{
    // Only the slot width, the last thing typed for a new screen, starts the calculation.
    if (sender->objectName() == QLatin1String("Spaltweite"))
        Page::PressEnter(sender);
}

void TFrameMengen::BtnLeerenClick()
{
    // The travel length turns grey with its text.
    clearPanel(QString(), {});
    // The nine labels beside the masses are set by compute and are emptied here by name.
    for (int i = 1; i <= 9; ++i)
        get<QLabel>(QStringLiteral("varLabel%1").arg(i))->clear();
}

void TFrameMengen::RadioButtonClick()
{
    // Every calculation writes the outer diameter, so a filled field means results are on screen
    // and a new height choice recalculates them.
    if (!text("Aussendurchmesser").isEmpty())
        BtnBerechnenClick();
}

void TFrameMengen::ComboBox1Change()
{
    const int area = get<QComboBox>(QStringLiteral("ComboBox1"))->currentIndex();
    const bool brunnenbau = area == int(Area::Brunnenbau);
    // Brunnenbau shows the shares 90 %, 9 % and 1 %; every other area shows 80 % and 20 % and
    // leaves the third label empty.
    get<QLabel>(QStringLiteral("SW1"))->setText(brunnenbau ? QStringLiteral("90%") : QStringLiteral("80%"));
    get<QLabel>(QStringLiteral("SW2"))->setText(brunnenbau ? QStringLiteral("9%") : QStringLiteral("20%"));
    get<QLabel>(QStringLiteral("SW3"))->setText(brunnenbau ? QStringLiteral("1%") : QString());
    // With a slot width the bands are recomputed for the new area. Without one, the old bands are
    // cleared so none stay beside the new labels.
    if (!text("Spaltweite").isEmpty()) {
        BtnSWBerechnenClick();
        return;
    }
    for (const char* name : kBandFields)
        out(name)->clear();
}

void TFrameMengen::BtnSWBerechnenClick()
{
    // Without a slot width nothing is computed: the user gets a warning and the field gets the
    // focus instead.
    if (text("Spaltweite").isEmpty()) {
        showWarning(true, QStringLiteral("Bitte Spaltweite ausfüllen!"));
        get<QWidget>(QStringLiteral("Spaltweite"))->setFocus(Qt::OtherFocusReason);
        return;
    }
    calculate([this](GuardedBlock& g) { writeBands(g); }, Required::Skip);
}

void TFrameMengen::writeBands(const GuardedBlock& g)
{
    const int area = get<QComboBox>(QStringLiteral("ComboBox1"))->currentIndex();
    // An index outside Brunnenbau … Verfahrenstechnik, such as -1 with nothing selected, writes
    // nothing.
    if (area < int(Area::Brunnenbau) || area > int(Area::Verfahrenstechnik))
        return;
    const Bands bands = MengenCalc::bands(Area(area), in("Spaltweite"));
    const std::optional<Real> values[]
        = { bands.nominal,  bands.lower[0], bands.upper[0], bands.lower[1], bands.upper[1],
            bands.lower[2], bands.upper[2], bands.lower[3], bands.upper[3] };
    // All nine texts are built before the first is written, and a band without a value gives an
    // empty field.
    QStringList texts;
    for (const std::optional<Real>& v : values)
        texts.append(v ? g.format(3, *v) : QString());
    for (int i = 0; i < texts.size(); ++i)
        out(kBandFields[i])->setText(texts[i]);
}

void TFrameMengen::setText(const GuardedBlock& g, const char* field, const QString& text) const
{
    // A fixed text is a write like any other: a fault before it ends the calculation.
    g.check();
    out(field)->setText(text);
}

void TFrameMengen::BtnBerechnenClick()
{
    calculate([this](GuardedBlock& g) { compute(g); });
}

void TFrameMengen::compute(GuardedBlock& g)
{
    auto profile = [this](const char* column, const char* combo) {
        return profileValue(QString::fromUtf8(column), text(combo));
    };
    auto density = [this](const char* combo) { return materialValue(QStringLiteral("Dichte"), text(combo)); };
    auto checked
        = [this](const char* name) { return get<QAbstractButton>(QString::fromLatin1(name))->isChecked(); };

    // Width, height and area of each profile, and the density of each material, come from the
    // reference data by the combo's text.
    const Real bO = profile("Breite", "O_Profil");
    const Real hO = profile("Höhe", "O_Profil");
    const Real aO = profile("Fläche", "O_Profil");
    const Real bS = profile("Breite", "S_Profil");
    const Real hS = profile("Höhe", "S_Profil");
    const Real aS = profile("Fläche", "S_Profil");
    const Real rhoO = density("O_Werkstoff");
    const Real rhoS = density("S_Werkstoff");

    const Real di = in("Innen");
    // All four outer diameters are shown, whichever height is selected.
    put(g, "Aussendurchmesser", outerStandard(di, hS, hO));
    put(g, "AD_Min", outerMinimum(di, hS, hO));
    put(g, "AD_Max", outerMaximum(di, hS, hO));
    put(g, "AD_Um", outerReversed(di, hS, hO));

    const Real hStd = heightStandard(hO, hS);
    const Real hMin = heightMinimum(hO, hS);
    const Real hMax = heightMaximum(hO, hS);
    const Real hRev = heightReversed(hO, hS);
    // With no radio button checked the height is 0.
    const Real h = checked("RadioButton1") ? hStd
        : checked("RadioButton2")          ? hMin
        : checked("RadioButton3")          ? hMax
        : checked("RadioButton4")          ? hRev
                                           : Real(0);
    put(g, "Konstruktionshoehe", h);
    // The diameter d, from the inner diameter and the chosen height, drives the masses, the
    // winding rate and the cutting time below.
    const Real d = workingDiameter(di, h);

    const Real cut = in("Schnittlaenge");
    const Real perBar = in("Filter_pro_S");
    const Real bars = in("Anzahl_S");
    // Red above the machine's limit, by the text written (see the constructor).
    put(g, "Fahrlaenge", travelLength(cut, perBar));
    // Read back from the field, so the masses and the winding time use the travel length as the
    // field shows it rather than the unformatted result. The bar length below is read back the
    // same way.
    const Real travel = in("Fahrlaenge");
    const Real allowance = barAllowance(text("S_Profil"));
    put(g, "Stablaenge", barLength(cut, perBar, allowance));
    const Real bar = in("Stablaenge");
    const Real filters = filterCount(perBar, bars);
    // The filter count is written as general-format text rather than through put.
    setText(g, "Filter_gesamt", formatGeneral(filters));
    const QString surcharge = QStringLiteral("+ ") + text("Zuschlag") + QStringLiteral("%");
    // Labels 1 to 3 show the surcharge, such as "+ 10%", labels 4 to 6 the wire profile and labels
    // 7 to 9 the rod profile.
    for (int i = 1; i <= 9; ++i)
        get<QLabel>(QStringLiteral("varLabel%1").arg(i))
            ->setText(i <= 3 ? surcharge : text(i <= 6 ? "O_Profil" : "S_Profil"));

    const Real rods = in("Anzahl");
    const Real slot = in("Spaltweite");
    // Per bar, the wire runs the travel length and the rods the bar length; per filter, both use
    // the cut length. The totals are the per-bar masses times the number of bars.
    const Real wireBar = wireMass(travel, d, slot, bO, aO, rhoO);
    const Real rodsBar = rodMass(rods, bar, aS, rhoS);
    const Real wireFilter = wireMass(cut, d, slot, bO, aO, rhoO);
    const Real rodsFilter = rodMass(rods, cut, aS, rhoS);
    const Real wireTotal = bars * wireBar;
    const Real rodsTotal = bars * rodsBar;
    put(g, "MS1", wireBar);
    put(g, "MS2", rodsBar);
    put(g, "MSS", wireBar + rodsBar);
    put(g, "MF1", wireFilter);
    put(g, "MF2", rodsFilter);
    put(g, "MFS", wireFilter + rodsFilter);
    put(g, "MG1", wireTotal);
    put(g, "MG2", rodsTotal);
    put(g, "MGS", wireTotal + rodsTotal);
    // Each surcharged mass reads Zuschlag again through surchargeFactor.
    auto k = [this] { return surchargeFactor(in("Zuschlag")); };
    put(g, "MS1Z", k() * wireBar);
    put(g, "MS2Z", k() * rodsBar);
    put(g, "MSSZ", k() * (wireBar + rodsBar));
    put(g, "MF1Z", k() * wireFilter);
    put(g, "MF2Z", k() * rodsFilter);
    put(g, "MFSZ", k() * (wireFilter + rodsFilter));
    put(g, "MG1Z", k() * wireTotal);
    put(g, "MG2Z", k() * rodsTotal);
    put(g, "MGSZ", k() * (wireTotal + rodsTotal));

    const Real straightening = straighteningTime(bar);
    put(g, "Richten", straightening);
    // Threading shows the straightening text as written when threadingAsStraightening holds, and
    // otherwise the fixed minimum with two decimals.
    setText(g, "Faedeln",
            threadingAsStraightening(straightening, hS) ? text("Richten")
                                                        : formatNumber(2, threadingMinimum));
    setText(g, "Personen", twoPersons(bar) ? QStringLiteral("2") : QStringLiteral("1"));
    const Real rate = windingRate(d);
    const Real reduced = reducedRate(rate, d, h, rods, bS, checked("Umgekehrt"));
    // From a diameter of 1000 mm on the machine has no winding rate left, so there is no time to give.
    g.check(reduced);
    // The test also catches NaN, because !(x > 0) is true for it, and ends the calculation for any
    // rate of 0 or less.
    if (!(reduced > 0))
        throw CalcFailure();
    const Real winding = windingTime(travel, slot, bO, reduced);
    g.check(winding);
    // Below minimumTime the field shows the minimum, while the unclamped time still goes to the
    // report as %tsw%.
    setText(g, "Fahren", winding < minimumTime ? formatNumber(2, minimumTime) : g.format(2, winding));
    const Real cutting = cuttingTime(d);
    const Real deburring = deburringTime(cutting);
    // Small filters get fixed cutting and deburring times. Otherwise a deburring time at or below
    // minimumTime shows the minimum, and the raw values go to the report as %tsn% and %te%.
    if (smallFilter(d)) {
        setText(g, "Schneiden", formatNumber(2, smallCuttingTime));
        setText(g, "Entgraten", formatNumber(2, smallDeburringTime));
    } else {
        put(g, "Schneiden", cutting);
        setText(g, "Entgraten",
                deburring <= minimumTime ? formatNumber(2, minimumTime) : g.format(2, deburring));
    }

    // A full calculation refreshes the bands too, so they follow the slot width just used.
    writeBands(g);

    // Heights, diameter, rates and raw times go in as formatted values, while the results written
    // above are taken from their fields.
    const bool reversed = checked("Umgekehrt");
    using namespace Vars;
    fillReport(reportName(),
               { value("%umgekehrt_ja%", reversed ? QStringLiteral("Umgekehrt Verschweißt!") : QString()),
                 value("%umgekehrt_nein%", reversed ? QString() : QStringLiteral("Normal Verschweißt")),
                 constant("%lsadd%", allowance),
                 field("%id%", "Innen"),
                 field("%l%", "Schnittlaenge"),
                 field("%pod%", "O_Profil"),
                 field("%matod%", "O_Werkstoff"),
                 field("%pss%", "S_Profil"),
                 field("%matss%", "S_Werkstoff"),
                 field("%ass%", "Anzahl"),
                 field("%sw%", "Spaltweite"),
                 field("%nfs%", "Filter_pro_S"),
                 field("%ns%", "Anzahl_S"),
                 field("%nf%", "Filter_gesamt"),
                 field("%p%", "Personen"),
                 field("%mz%", "Zuschlag"),
                 value("%bo%", formatGeneral(bO)),
                 value("%ho%", formatGeneral(hO)),
                 value("%ao%", formatGeneral(aO)),
                 value("%po%", formatGeneral(rhoO)),
                 value("%bs%", formatGeneral(bS)),
                 value("%hs%", formatGeneral(hS)),
                 value("%as%", formatGeneral(aS)),
                 value("%ps%", formatGeneral(rhoS)),
                 value("%h%", g.format(2, hStd)),
                 value("%hmax%", g.format(2, hMax)),
                 value("%hmin%", g.format(2, hMin)),
                 value("%hrev%", g.format(2, hRev)),
                 value("%ad%", g.format(2, d)),
                 verdict("%lf%", "Fahrlaenge"),
                 field("%ls%", "Stablaenge"),
                 field("%mof%", "MF1"),
                 field("%mofz%", "MF1Z"),
                 field("%msf%", "MF2"),
                 field("%msfz%", "MF2Z"),
                 field("%mss%", "MFS"),
                 field("%mog%", "MG1"),
                 field("%mogz%", "MG1Z"),
                 field("%msg%", "MG2"),
                 field("%msgz%", "MG2Z"),
                 field("%tr%", "Richten"),
                 field("%tfbed%", "Faedeln"),
                 value("%f%", g.format(4, rate)),
                 value("%fbed%", g.format(4, reduced)),
                 value("%tsw%", g.format(2, winding)),
                 field("%tswbed%", "Fahren"),
                 value("%tsn%", g.format(2, cutting)),
                 field("%tsnbed%", "Schneiden"),
                 value("%te%", g.format(2, deburring)),
                 field("%tebed%", "Entgraten") },
               reader());
}

} // namespace Tessaro
