/*
 * Lays out a page with four tabs that compute production units for a ring made from hollow steel,
 * bar steel, a sheet disc or a rolled sheet tube. Each tab k from 1 to 4 gets a ring column, its
 * own stock rows and the same result rows. Its fields are named "T", the tab number, then a role.
 * field and Names build these names, and FieldExit parses them back into tab and role. Leaving a
 * diameter or height field fills groove and stock defaults. Calculating runs every visible tab
 * with its required fields filled, then fills the report of the first visible tab.
 */
#include "calculators/workprep/FtgEinheiten.h"

#include "calculators/workprep/FtgEinheitenLayout.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/FieldChecks.h"
#include "shell/widgets/Refocus.h"
#include "shell/widgets/Tabs.h"
#include "shell/widgets/WarningLine.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <deque>

namespace Tessaro {

using namespace FtgEinheitenCalc;

namespace {

    // Keeps the field names of one tab's rows alive while the builder reads them.
    class Names
    {
    public:
        // The prefix is "T" and the tab number, so tab 3 with "Hr" gives "T3Hr".
        explicit Names(int k)
            : m_prefix("T" + QByteArray::number(k))
        {
        }
        const char* operator()(const char* role)
        {
            // push_back on a deque never moves the stored elements, so each returned pointer stays
            // valid as long as this object lives. The builder must read them before it goes out of
            // scope.
            m_store.push_back(m_prefix + role);
            return m_store.back().constData();
        }

    private:
        QByteArray m_prefix;
        std::deque<QByteArray> m_store;
    };

    // Tab k uses entry k − 1 of the member arrays. stock and compute must both list Hohlstahl,
    // Blech (Ronde), Stabstahl and Blech (Rohr) in that order.
    constexpr int kTabs[] = { 1, 2, 3, 4 };

} // namespace

TFrameFtgEinheiten::TFrameFtgEinheiten(QWidget* parent)
    : Page(QStringLiteral("FrameFtgEinheiten"), parent)
{
    // Left to right: Hohlstahl, Stabstahl, Blech (Ronde), Blech (Rohr).
    constexpr int tabY = 446, tabW = 86, tabH = 54, tabX = 326;
    // The x position comes from place, not from number: place 1 is at 326 + 88 = 414.
    auto tab = [](int number, int place, const char* text) {
        return TabSpec { number, QRect(tabX + place * (tabW + 2), tabY, tabW, tabH),
                         QStringLiteral("Tab%1Label").arg(number), QString::fromUtf8(text) };
    };
    auto* tabs = new TabStrip(this,
                              { tab(10, 0, "Hohlstahl"), tab(20, 2, "Blech (Ronde)"), tab(30, 1, "Stabstahl"),
                                tab(40, 3, "Blech (Rohr)") },
                              { .panel = QRect(0, 0, 680, 452) });
    PageBuilder b(this);
    tabs->buildPanels(b);
    // In tab-number order, not screen order: tab 2 is the disc, built with buildBlechRonde.
    void (TFrameFtgEinheiten::*const stock[])(PageBuilder&)
        = { &TFrameFtgEinheiten::buildHohlstahl, &TFrameFtgEinheiten::buildBlechRonde,
            &TFrameFtgEinheiten::buildStabstahl, &TFrameFtgEinheiten::buildBlechRohr };
    for (int k : kTabs) {
        // Everything the three builders add from here goes onto tab k's panel.
        b.setPanel(tabs->panel(10 * k));
        buildRingColumn(b, k);
        // Taken out first: GCC's bounds check misreads a call straight through an array element.
        const auto build = stock[k - 1];
        (this->*build)(b);
        buildResults(b, k);
    }

    // Back on the page itself for the caption, the tab buttons and the standard buttons.
    b.setPanel(this);
    b.caption(QStringLiteral("Ring aus:"), tabX - 68, tabY + 18);
    tabs->buildButtons(b);
    for (int n : { 10, 20, 30, 40 })
        get<QLabel>(QStringLiteral("Tab%1Label").arg(n))->setWordWrap(true);
    tabs->finish();
    b.standardButtons(460, 12);

    // Every tab starts at 15 unit minutes, and clearing keeps this field.
    for (int k : kTabs)
        out(field(k, "FE"))->setText(QStringLiteral("15"));
}

QString TFrameFtgEinheiten::field(int k, const char* role)
{
    return QLatin1Char('T') + QString::number(k) + QString::fromUtf8(role);
}

QString TFrameFtgEinheiten::panelName(int k)
{
    // Tab 2's panel is "Tab21".
    return QStringLiteral("Tab%1").arg(10 * k + 1);
}

void TFrameFtgEinheiten::buildRingColumn(PageBuilder& b, int k)
{
    using namespace Rows;
    using FtgLayout::left;
    Names t(k);
    // Discs are one per ring: no pieces per blank, and the group starts a row lower.
    int y = b.rows(left, FtgLayout::top + (k == 2 ? left.step : 0),
                   { group("Maße Ring"), edit("Außendurchmesser", t("ADr"), "mm"),
                     edit("Innendurchmesser", t("IDr"), "mm"), edit("Höhe", t(k == 1 ? "Lr" : "Hr"), "mm") });
    if (k != 2)
        y = b.rows(left, y, { edit("Stück pro Zuschnitt", t("nZ")) });
    y = b.rows(left, y,
               { edit("Stück gesamt", t("nS")), result("Wandstärke", t("s"), "mm", 2), gap(10),
                 group("Eindrehungen innen"), edit("1. Innendurchmesser", t("EiID1"), "mm"),
                 edit("1. Höhe", t("EiH1"), "mm"), edit("2. Innendurchmesser", t("EiID2"), "mm"),
                 edit("2. Höhe", t("EiH2"), "mm"), gap(10), group("Eindrehungen außen"),
                 edit("1. Außendurchmesser", t("EaAD1"), "mm"), edit("1. Höhe", t("EaH1"), "mm"),
                 edit("2. Außendurchmesser", t("EaAD2"), "mm"), edit("2. Höhe", t("EaH2"), "mm"), gap(10),
                 group("Fertigungseinheit"), edit("", t("FE"), "min") });
}

void TFrameFtgEinheiten::buildResults(PageBuilder& b, int k)
{
    using namespace Rows;
    Names t(k);
    const char* twoLayers
        = k == 1 ? "Fertigung inkl. Schweißen - 2 Lage" : "Fertigung inkl. Schweißen - 2 Lagen";
    b.rows(FtgLayout::right, FtgLayout::resultsTop,
           { group("Fertigung ohne Schweißen"), result("", t("FE0"), "FE", 2), gap(4),
             caption("Fertigung inkl. Schweißen - 1 Lage"), result("außen", t("FE1"), "FE", 2),
             result("innen (alternativ)", t("FE2"), "FE", 2), gap(4), caption(twoLayers),
             result("außen", t("FE3"), "FE", 2), result("innen (alternativ)", t("FE4"), "FE", 2), gap(4),
             group("davon Rüstzeit"), result("", t("FE5"), "FE", 2) });
}

void TFrameFtgEinheiten::PressEnter(QWidget*)
{
    // Enter calculates at once; a field that holds no number fails the calculation.
    BtnBerechnenClick();
}

void TFrameFtgEinheiten::TabClick(int tab)
{
    // Hides a warning before switching, so it does not stand on a tab it does not belong to.
    showWarning(false);
    Page::TabClick(tab);
}

void TFrameFtgEinheiten::BtnLeerenClick()
{
    // Only the tab on view is cleared, and its unit minutes are kept.
    for (int k : kTabs) {
        QWidget* panel = get<QWidget>(panelName(k));
        if (!ownVisible(panel))
            continue;
        clearPanel(panelName(k), { field(k, "FE") });
    }
}

void TFrameFtgEinheiten::FieldExit(QWidget* sender)
{
    // A field that fails its own check fills no defaults.
    if (!validateField(sender))
        return;
    const QString name = sender->objectName();
    // Tab 1's stock outer diameter is limited to 250: a larger number shows the limit warning and
    // sends focus back. No default follows from it either way.
    if (name == QLatin1String("T1ADv")) {
        Real dav = 0;
        if (parseNumber(text(name), dav) && dav > 250) {
            showWarning(true, limitText());
            refocusField(sender);
        }
        return;
    }
    // The tab number is the single character after "T", the role the rest: "T3Hr" gives k 3 and
    // role "Hr".
    if (name.size() < 3 || name[0] != u'T')
        return;
    const int k = name.mid(1, 1).toInt();
    const QString role = name.mid(2);
    // An outer diameter seeds the outer grooves and an inner diameter the inner ones.
    if (role == QLatin1String("ADr"))
        grooveDefaults(k, "EaAD", "EaH", name);
    else if (role == QLatin1String("IDr"))
        grooveDefaults(k, "EiID", "EiH", name);

    const bool diameter = role == QLatin1String("ADr") || role == QLatin1String("IDr");
    // Tab 3's diameters set its stock wall, its height and pieces set its bar width, and tab 4's
    // diameters set its sheet thickness.
    if (k == 3 && diameter)
        stockDefault("T3sv", "T3ADr", "T3IDr", barHeight);
    else if (k == 3 && (role == QLatin1String("Hr") || role == QLatin1String("nZ")))
        stockDefault("T3Bv", "T3Hr", "T3nZ", barWidth);
    else if (k == 4 && diameter)
        stockDefault("T4sv", "T4ADr", "T4IDr", sheetThickness);
}

void TFrameFtgEinheiten::grooveDefaults(int k, const char* diameter, const char* height, const QString& ring)
{
    // An empty ring diameter gives no default: a lone "0" would keep the real one from coming.
    const QString value = text(ring);
    if (value.isEmpty())
        return;
    // Only a groove whose diameter and height are both empty gets the ring's diameter and a height
    // of 0, so nothing the user typed is overwritten. An ADr of "200" gives EaAD1 "200" and EaH1
    // "0".
    for (const char* n : { "1", "2" }) {
        QLineEdit* d = out(field(k, diameter) + QLatin1String(n));
        QLineEdit* h = out(field(k, height) + QLatin1String(n));
        if (d->text().isEmpty() && h->text().isEmpty()) {
            d->setText(value);
            h->setText(QStringLiteral("0"));
        }
    }
}

void TFrameFtgEinheiten::stockDefault(const char* target, const char* first, const char* second,
                                      Real (*rule)(Real, Real))
{
    Real a = 0, b = 0;
    // A source that holds no number has been marked by its own check; the default waits for it.
    if (!parseNumber(text(first), a) || !parseNumber(text(second), b))
        return;
    // The default is written with two decimals through a guarded block, like a calculated value.
    GuardedBlock::run([&](GuardedBlock& g) { g.write(out(target), 2, rule(a, b)); });
}

FtgEinheitenCalc::Ring TFrameFtgEinheiten::ring(int k) const
{
    // Mirrors the names buildRingColumn gives, including tab 1's "Lr".
    auto v = [this, k](const char* role) { return in(field(k, role)); };
    Ring r;
    r.da = v("ADr");
    r.di = v("IDr");
    r.h = v(k == 1 ? "Lr" : "Hr");
    r.e1 = v("EiID1");
    r.h1 = v("EiH1");
    r.e2 = v("EiID2");
    r.h2 = v("EiH2");
    r.a1 = v("EaAD1");
    r.k1 = v("EaH1");
    r.a2 = v("EaAD2");
    r.k2 = v("EaH2");
    return r;
}

TFrameFtgEinheiten::Outcome TFrameFtgEinheiten::reached(const GuardedBlock& g, const Effort& e)
{
    // Base, setup, every pass and every time each go through g.check before the passes and times
    // are handed on for the report.
    g.check(e.base);
    g.check(e.setup);
    for (Real p : e.passes.p)
        g.check(p);
    for (Real t : e.times)
        g.check(t);
    return { e.passes, e.times };
}

void TFrameFtgEinheiten::writeUnits(const GuardedBlock& g, int k, const Effort& e, Real fe)
{
    const Units u = units(e.base, e.setup, e.welding, fe);
    // Writes FE0 to FE5, the six result rows buildResults laid out for the tab.
    for (int i = 0; i < 6; ++i)
        put(g, field(k, "FE") + QString::number(i), u.fe[i]);
}

void TFrameFtgEinheiten::BtnBerechnenClick()
{
    // Uses the same tab-number order as stock in the constructor.
    void (TFrameFtgEinheiten::*const compute[])(GuardedBlock&, Outcome&)
        = { &TFrameFtgEinheiten::computeHohlstahl, &TFrameFtgEinheiten::computeBlechRonde,
            &TFrameFtgEinheiten::computeStabstahl, &TFrameFtgEinheiten::computeBlechRohr };
    Outcome outcomes[4];
    bool calculated = false;
    // Required::Skip leaves the required-field test to the loop, which passes over a tab that is
    // not ready instead of failing the whole run.
    calculate(
        [&](GuardedBlock& g) {
            for (int k : kTabs) {
                const QString panel = panelName(k);
                // A hidden tab or one with empty required fields is skipped and leaves its outcome
                // untouched.
                if (!ownVisible(get<QWidget>(panel)) || !requiredFilled(panel))
                    continue;
                calculated = true;
                // This calculation's warnings only; an earlier one's would mislead.
                showWarning(false);
                const auto run = compute[k - 1];
                (this->*run)(g, outcomes[k - 1]);
            }
        },
        Required::Skip);
    // When no tab was computed, there is no report to fill.
    if (!calculated)
        return;
    // Only the first visible tab's report is filled, with the outcome its compute member stored.
    for (int k : kTabs)
        if (ownVisible(get<QWidget>(panelName(k))))
            return fillTabReport(k, outcomes[k - 1]);
}

} // namespace Tessaro
