/*
 * Runs the resin-trap page: pipe size and pressure stage, picked in two editable combo boxes,
 * select a row of the harzfaenger table whose dimensions fill two tabs, and Berechnen turns flow,
 * slot width and density into lengths and a pressure loss. The pair's row is read twice: showTrap
 * copies its texts into fields, and readTrap reads its numbers and parsed construction into a Trap
 * that compute passes through HarzfaengerCalc. m_filling keeps Fix's refilling of the lists from
 * counting as a choice, and m_chosen holds the last pair handled, so picking the same entries
 * again does nothing. A shown trap and a calculation each fill the report.
 */
#include "calculators/spezifikation/Harzfaenger.h"

#include "calculators/spezifikation/HarzfaengerCalc.h"
#include "refdata/RefData.h"
#include "reports/document/ReportFill.h"
#include "shell/widgets/DatabaseLists.h"
#include "shell/widgets/Dialogs.h"
#include "shell/widgets/FieldChecks.h"
#include "shell/widgets/PageBuilder.h"
#include "shell/widgets/Tabs.h"
#include "shell/widgets/WarningLine.h"

#include <QComboBox>
#include <QLineEdit>

namespace Tessaro {

using namespace HarzfaengerCalc;

namespace {

    // The page's names and table columns hold umlauts, so texts are read as UTF-8.
    QString u(const char* text)
    {
        return QString::fromUtf8(text);
    }

    const QString kNotFound = QStringLiteral("Harzfänger nicht gefunden");
    const QString kNotProcessed = QStringLiteral("Konstruktion konnte nicht verarbeitet werden.");

    QString table()
    {
        return QStringLiteral("harzfaenger");
    }
    QStringList keyColumns()
    {
        return { u("Rohrgröße"), u("Druckstufe") };
    }
    // Every lookup takes the row whose Rohrgröße and Druckstufe columns equal the pair, in that
    // order.
    QString rowText(const QStringList& pair, const char* column)
    {
        return RefData::instance().SQLgetString(table(), u(column), keyColumns(), pair);
    }
    Real rowValue(const QStringList& pair, const char* column)
    {
        return RefData::instance().SQLgetFloat(table(), u(column), keyColumns(), pair);
    }

    // Fields shown as the table returns them, with their columns.
    const std::pair<const char*, const char*> kShown[] = {
        { "Konstruktion", "Filter_Konstruktion" },
        { "ADFilter", "Filter_AD" },
        { "IDFilter", "Filter_ID" },
        { "ADKlemmflansch", "Klemmflansch_AD" },
        { "HKlemmflansch", "Klemmflansch_Höhe" },
        { "ADSchweißring", "Schweißring_AD" },
        { "HSchweißring", "Schweißring_Höhe" },
        { "ADRohrkappe", "Rohrkappe_AD" },
        { "hRohrkappe", "Rohrkappe_Höhe" },
        { "ADFlansch", "Flansch_AD" },
        { "ADRohr", "Rohr_AD" },
        { "IDRohr", "Rohr_ID" },
        { "WSRohr", "Rohr_Wandstärke_min" },
        { "LKD", "Lochkreisdurchmesser" },
        { "BAnzahl", "Bohrungen_Anzahl" },
        { "BGewinde", "Bohrungen_Gewinde" },
        { "TSackloch", "Sackloch_Tiefe" },
        { "HFlansch", "Flansch_Höhe" },
    };

} // namespace

// What a calculation adds to the report beyond the fields; empty when the trap was only chosen.
struct TFrameHarzfaenger::Computed
{
    // Formatted texts; a default-constructed Computed leaves every report value empty.
    QString wire, rod, rods, b1, b2;
    QString e, ps, psBar, area, velocity, lambda, pf, pfBar;
};

// The row of the pair as the calculation reads it.
struct TFrameHarzfaenger::Trap
{
    // Dimensions as numbers for the formulas; b1 and b2 are the profile widths of the
    // construction's wire and rod.
    Real ad = 0, id = 0, hkf = 0, hsr = 0, hrk = 0, hf = 0;
    Construction construction;
    Real b1 = 0, b2 = 0;
};

TFrameHarzfaenger::TFrameHarzfaenger(QWidget* parent)
    : Page(QStringLiteral("FrameHarzfaenger"), parent)
{
    // watchChanges finds the combo boxes, so the inputs must exist first.
    buildInputs();
    buildTabs();
    watchChanges("Rohrgröße");
    watchChanges("Druckstufe");
}

void TFrameHarzfaenger::buildInputs()
{
    using namespace Rows;
    PageBuilder b(this);
    const Columns left { .label = 20, .field = 125, .unit = 211, .width = 80 };
    int y = b.rows(left, 30, { combo("Rohrgröße", "Rohrgröße", ""), combo("Druckstufe", "Druckstufe", "") });
    y = b.rows(left, y + 15,
               { edit("Durchfluss", "Durchfluss", "m³/h"), edit("Spaltweite", "Spaltweite", "mm"),
                 edit("Dichte", "Dichte", "kg/m³") });
    // The density starts at 999,97 kg/m³, and clearing the page keeps it.
    get<QLineEdit>(QStringLiteral("Dichte"))->setText(QStringLiteral("999,97"));
    y = b.rows({ .label = left.label, .field = left.field, .unit = left.unit, .width = 121 }, y + 25,
               { result("Konstruktion", "Konstruktion", "", 0) });
    get<QLineEdit>(QStringLiteral("Konstruktion"))->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    b.rows(left, y, { result("Druckverlust", "Druckverlust", "bar", 4) });
    b.standardButtons(460);
}

void TFrameHarzfaenger::buildTabs()
{
    using namespace Rows;
    // The ids 10 and 20 pick the panels that the rows below are placed on.
    auto* tabs = new TabStrip(
        this,
        { { 10, QRect(436, 446, 120, 54), QStringLiteral("Tab10Label"), QStringLiteral("Filter") },
          { 20, QRect(560, 446, 120, 54), QStringLiteral("Tab20Label"), QStringLiteral("Gehäuse") } },
        { .panel = QRect(330, 0, 350, 451) });
    PageBuilder b(this);
    tabs->buildPanels(b);
    const Columns columns { .label = 120, .field = 245, .unit = 317, .caption = 15 };

    b.setPanel(tabs->panel(10));
    b.rows(columns, 25,
           { group("Durchmesser"),
             result("Außen Filter", "ADFilter", "mm", 0),
             result("Innen Filter", "IDFilter", "mm", 0),
             gap(8),
             group("Querschnitt Rohr"),
             result("", "QSRohr", "m²", 4),
             gap(8),
             group("Klemmflansch"),
             result("Außendurchmesser", "ADKlemmflansch", "mm", 0),
             result("Höhe", "HKlemmflansch", "mm", 0),
             gap(8),
             group("Schweißring"),
             result("Außendurchmesser", "ADSchweißring", "mm", 0),
             result("Höhe", "HSchweißring", "mm", 0),
             gap(8),
             group("Rohrkappe"),
             result("Außendurchmesser", "ADRohrkappe", "mm", 0),
             result("Höhe", "hRohrkappe", "mm", 0),
             gap(8),
             group("Länge Filter"),
             result("", "LFilter", "mm", -3),
             group("Länge gesamt"),
             result("", "BLgesamt", "mm", -3) });

    b.setPanel(tabs->panel(20));
    b.rows(columns, 25,
           { group("Rohr"),
             result("Außendurchmesser", "ADRohr", "mm", 0),
             result("Innendurchmesser", "IDRohr", "mm", 0),
             result("Wandstärke", "WSRohr", "mm", 0),
             result("Länge", "LRohr", "mm", -3),
             gap(8),
             group("Flansch"),
             result("Außendurchmesser", "ADFlansch", "mm", 0),
             result("Innendurchmesser", "IDFlansch", "mm", 0),
             result("Höhe", "HFlansch", "mm", 0),
             gap(8),
             group("Bohrungen"),
             result("LKD", "LKD", "mm", 0),
             result("Anzahl", "BAnzahl", "", 0),
             result("Gewinde", "BGewinde", "", 0),
             result("Tiefe Sackloch", "TSackloch", "mm", 0),
             gap(8),
             group("Baulänge Gehäuse"),
             result("", "BLGehäuse", "mm", -3),
             group("Einbaulänge Harzfänger"),
             result("", "EBLHarzfänger", "mm", -3) });

    // Back on the page itself, so the tab buttons are not placed inside a panel.
    b.setPanel(this);
    tabs->buildButtons(b);
    tabs->finish();
}

void TFrameHarzfaenger::watchChanges(const char* name)
{
    auto* combo = get<QComboBox>(u(name));
    markDatabaseList(combo);
    // Only the user's changes choose a trap: typing (the inline completion included) and picking
    // from the list. Texts put in by clearing, opening a file or Fix do not.
    connect(combo, &QComboBox::editTextChanged, this, [this, combo] {
        // Focus separates the user's typing from texts set by code; m_filling covers Fix, which
        // changes the text while the combo box may still have focus.
        if (!m_filling && combo->hasFocus())
            ComboBoxChange();
    });
    // Leaving a drop-down whose text names an entry selects that entry and reports it as picked;
    // that is no change unless it brought the entry's spelling.
    connect(combo, &QComboBox::activated, this, [this] {
        // m_chosen holds the texts of the last handled choice, which is what lets a reselected
        // entry pass without effect.
        if (!m_filling && QStringList { text("Rohrgröße"), text("Druckstufe") } != m_chosen)
            ComboBoxChange();
    });
}

void TFrameHarzfaenger::Fix()
{
    // m_filling stays set while clear and setEditText raise editTextChanged, so no choice is
    // handled during the refill.
    m_filling = true;
    for (const char* name : { "Rohrgröße", "Druckstufe" }) {
        QStringList values = RefData::instance().SQLgetList(table(), u(name));
        // Without this, a value shared by several rows would be listed more than once.
        values.removeDuplicates();
        // A failed read keeps the lists the page has.
        if (values.isEmpty())
            continue;
        auto* combo = get<QComboBox>(u(name));
        // The typed text survives the refill: clear wipes it, index -1 selects no entry, and
        // setEditText puts it back.
        const QString typed = combo->currentText();
        combo->clear();
        combo->addItems(naturalOrder(values));
        combo->setCurrentIndex(-1);
        combo->setEditText(typed);
    }
    m_filling = false;
}

std::optional<QStringList> TFrameHarzfaenger::listedPair() const
{
    QStringList pair;
    for (const char* name : { "Rohrgröße", "Druckstufe" }) {
        const auto* combo = get<QComboBox>(u(name));
        // The list's own spelling goes into the pair, so a text matched to an entry by
        // findListEntry still looks up the table's key; a text that matches no entry gives no
        // pair.
        const int entry = findListEntry(combo, combo->currentText());
        if (entry < 0)
            return std::nullopt;
        pair.append(combo->itemText(entry));
    }
    return pair;
}

bool TFrameHarzfaenger::trapExists(const QStringList& pair) const
{
    // Any row with both keys is enough; the column read serves only to test whether such a row
    // exists.
    return !RefData::instance().SQLgetList(table(), u("Rohrgröße"), keyColumns(), pair).isEmpty();
}

void TFrameHarzfaenger::ComboBoxChange()
{
    // Recorded first, even when the handling stops early below, so that the activated check
    // compares against what was last seen.
    m_chosen = { text("Rohrgröße"), text("Druckstufe") };
    // With either box empty, the choice is not finished, so nothing is shown or cleared yet.
    if (text("Rohrgröße").isEmpty() || text("Druckstufe").isEmpty())
        return;
    const auto pair = listedPair();
    if (!pair) {
        showWarning(true, kNotFound);
        return;
    }
    // All fields but the five inputs are cleared before the table lookup, so the values of a
    // previous trap never stand beside a missing one.
    clearPanel(QString(), { u("Rohrgröße"), u("Druckstufe"), u("Durchfluss"), u("Spaltweite"), u("Dichte") });
    // Both texts are list entries, yet the table need not hold the pair.
    if (!trapExists(*pair)) {
        showWarning(true, kNotFound);
        return;
    }
    showTrap(*pair);
    // Only the fields of the report are filled; the computed values stay empty until a
    // calculation.
    fillTrapReport({});
}

void TFrameHarzfaenger::showTrap(const QStringList& pair)
{
    QString weldRing;
    for (const auto& [field, column] : kShown) {
        const QString value = rowText(pair, column);
        out(field)->setText(value);
        // The weld ring's outer diameter is kept so that the flange bore can be derived below.
        if (qstrcmp(column, "Schweißring_AD") == 0)
            weldRing = value;
    }
    const QString area = rowText(pair, "Rohr_Querschnitt");
    // Outside a calculation: a number the table cannot give leaves its field empty.
    const bool ok = GuardedBlock::run([&](GuardedBlock& g) {
        // The table's cross-section is divided by 1 000 000 for the m² field: 7854 gives 0,0079 at
        // four places.
        g.write(out("QSRohr"), 4, toReal(area) / 1000000);
        // The flange bore is the weld ring's outer diameter plus 5 mm, so 200 gives 205.
        const Real bore = toReal(weldRing) + 5;
        g.check(bore);
        out("IDFlansch")->setText(formatGeneral(bore));
    });
    if (!ok)
        showWarning(true, failureText());
}

TFrameHarzfaenger::Trap TFrameHarzfaenger::readTrap(const QStringList& pair) const
{
    Trap t;
    t.ad = rowValue(pair, "Filter_AD");
    t.id = rowValue(pair, "Filter_ID");
    t.hkf = rowValue(pair, "Klemmflansch_Höhe");
    t.hsr = rowValue(pair, "Schweißring_Höhe");
    t.hrk = rowValue(pair, "Rohrkappe_Höhe");
    t.hf = rowValue(pair, "Flansch_Höhe");
    const auto construction = parseConstruction(rowText(pair, "Filter_Konstruktion"));
    // An unreadable construction text throws, so the caller's GuardedBlock::run returns false and
    // the user is told the construction could not be processed.
    if (!construction)
        throw CalcFailure();
    t.construction = *construction;
    t.b1 = profileValue(QStringLiteral("Breite"), construction->wire);
    t.b2 = profileValue(QStringLiteral("Breite"), construction->rod);
    return t;
}

void TFrameHarzfaenger::BtnBerechnenClick()
{
    if (!requiredFilled(QString()))
        return;
    const auto pair = listedPair();
    // The texts are checked again here, since they may have changed since the last choice.
    if (!pair || !trapExists(*pair)) {
        showWarning(true, kNotFound);
        fillTrapReport({});
        return;
    }
    Trap trap;
    // The trap is read outside the calculation, so a table or parsing failure gets its own message
    // rather than the calculation's.
    if (!GuardedBlock::run([&](GuardedBlock&) { trap = readTrap(*pair); })) {
        Dialogs::inform(kNotProcessed);
        return;
    }
    // Required fields were already checked above, so calculate is told to skip that check; success
    // clears the warning line.
    if (calculate([&](GuardedBlock& g) { compute(g, trap); }, Required::Skip))
        showWarning(false);
}

void TFrameHarzfaenger::compute(GuardedBlock& g, const Trap& t)
{
    const Real q = in("Durchfluss");
    const Real s = in("Spaltweite");
    const Real rho = in("Dichte");
    const int rods = t.construction.rods;

    // Each length builds on the one before: filter, overall, pipe, housing, installation.
    const Real lf = filterLength(q, s, t.b1, t.b2, rods, t.ad);
    // A non-number stops here, before the sign test, because lf < 0 is false for a NaN.
    g.check(lf);
    // Rods that cover the whole circumference, or a negative flow or slot, leave no length.
    if (lf < 0)
        throw CalcFailure();
    const Real lg = overallLength(lf, t.hkf, t.hsr, t.hrk);
    const Real lr = pipeLength(lg, t.hkf, t.hf, t.ad);
    const Real lb = housingLength(t.hf, lr);
    const Real le = installationLength(lb, t.hkf);
    const Real e = slotFactor(s, t.b1);
    const Real ps = slotLoss(rho, e);
    const Real a = boreArea(t.id);
    const Real v = velocity(q, a);
    const Real lambda = frictionFactor(t.id);
    const Real pf = frictionLoss(rho, lambda, lf, t.id, v);
    // The pressure loss combines the slot loss with the friction loss along the filter.
    const Real loss = pressureLoss(ps, pf);

    put(g, "LFilter", lf);
    put(g, "BLgesamt", lg);
    put(g, "LRohr", lr);
    put(g, "BLGehäuse", lb);
    put(g, "EBLHarzfänger", le);
    put(g, "Druckverlust", loss);

    // ps and pf fill their bar slots as computed and their other slots multiplied by 100 000; e,
    // area, velocity and lambda go in at four places.
    fillTrapReport({ t.construction.wire, t.construction.rod, formatGeneral(rods), formatGeneral(t.b1),
                     formatGeneral(t.b2), g.format(4, e), g.format(4, ps * 100000), g.format(4, ps),
                     g.format(4, a), g.format(4, v), g.format(4, lambda), g.format(4, pf * 100000),
                     g.format(4, pf) });
}

// field entries are read from the page when the report is filled, value entries take c's texts,
// and constant entries take fixed values.
void TFrameHarzfaenger::fillTrapReport(const Computed& c)
{
    using namespace Vars;
    // "%p%" takes the density first and the pressure loss last: the slot keeps the pressure loss.
    fillReport(reportName(),
               { field("%dn%", "Rohrgröße"),
                 field("%pn%", "Druckstufe"),
                 field("%q%", "Durchfluss"),
                 field("%sw%", "Spaltweite"),
                 field("%p%", "Dichte"),
                 constant("%s%", safety),
                 constant("%ea%", entryLoss),
                 constant("%k%", roughness),
                 constant("%vs%", slotVelocity),
                 constant("%d%", gasket),
                 field("%const%", "Konstruktion"),
                 value("%pod%", c.wire),
                 value("%pss%", c.rod),
                 value("%ass%", c.rods),
                 value("%bo%", c.b1),
                 value("%bs%", c.b2),
                 field("%adf%", "ADFilter"),
                 field("%idf%", "IDFilter"),
                 field("%ar%", "QSRohr"),
                 field("%adkf%", "ADKlemmflansch"),
                 field("%hkf%", "HKlemmflansch"),
                 field("%adsr%", "ADSchweißring"),
                 field("%hsr%", "HSchweißring"),
                 field("%adrk%", "ADRohrkappe"),
                 field("%hrk%", "hRohrkappe"),
                 field("%adgr%", "ADRohr"),
                 field("%idgr%", "IDRohr"),
                 field("%wgr%", "WSRohr"),
                 field("%adgf%", "ADFlansch"),
                 field("%idgf%", "IDFlansch"),
                 field("%hgf%", "HFlansch"),
                 field("%lkd%", "LKD"),
                 field("%n%", "BAnzahl"),
                 field("%g%", "BGewinde"),
                 field("%hsl%", "TSackloch"),
                 field("%lf%", "LFilter"),
                 field("%lfg%", "BLgesamt"),
                 field("%lgr%", "LRohr"),
                 field("%lg%", "BLGehäuse"),
                 field("%lh%", "EBLHarzfänger"),
                 value("%ep%", c.e),
                 value("%ps%", c.ps),
                 value("%psbar%", c.psBar),
                 value("%aq%", c.area),
                 value("%vr%", c.velocity),
                 value("%lambda%", c.lambda),
                 value("%pf%", c.pf),
                 value("%pfbar%", c.pfBar),
                 field("%p%", "Druckverlust") },
               reader());
}

void TFrameHarzfaenger::BtnLeerenClick()
{
    // Everything is cleared except the density, which keeps its value.
    clearPanel(QString(), { u("Dichte") });
}

void TFrameHarzfaenger::PressEnter(QWidget* sender)
{
    // The construction and the thread are texts: there is no number to check in them.
    const QString name = sender->objectName();
    // Enter in these fields starts the calculation at once instead of going through the base
    // class's handling.
    if (name == QLatin1String("Konstruktion") || name == QLatin1String("BGewinde"))
        return BtnBerechnenClick();
    Page::PressEnter(sender);
}

} // namespace Tessaro
