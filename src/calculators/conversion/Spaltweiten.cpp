/*
 * Computes the slot widths of a slotted screen bent to a diameter, once with the slots outside the
 * bend (tab 10, fields prefixed p) and once inside (tab 20, prefixed m). Both tabs share one set
 * of inputs on the left: the wire and rod profiles, the small and large diameters and the target
 * slot width. A calculation fills both result panels in one pass; the tab only chooses which panel
 * is shown and whether the diameter label reads outer or inner.
 */
#include "calculators/conversion/Spaltweiten.h"

#include "calculators/conversion/SpaltweitenArt.h"
#include "calculators/conversion/SpaltweitenCalc.h"
#include "refdata/RefData.h"
#include "shell/widgets/PageBuilder.h"
#include "shell/widgets/Tabs.h"

#include <QFrame>
#include <QLabel>

namespace Tessaro {

namespace {

    // The result panel of one case; prefix "p" for slots outside the bend, "m" for inside.
    void resultPanel(PageBuilder& b, const QString& title, const QString& prefix)
    {
        // Long titles wrap inside a fixed 311 × 36 box at the panel's top.
        QLabel* t = b.caption(title, 15, 12);
        t->setWordWrap(true);
        t->resize(311, 36);
        // Each group is a caption plus one row per suffix; field names join prefix, stem and
        // suffix, so p, SW and min make pSWmin.
        auto rows
            = [&](const char* caption, const char* stem, std::initializer_list<const char*> names, int y) {
                  b.caption(QString::fromUtf8(caption), 15, y);
                  y += 25;
                  for (const char* n : names) {
                      const QString suffix = QString::fromLatin1(n);
                      // The suffix mid is shown as mittel; min and max are shown as they are.
                      const QString text = suffix == QLatin1String("mid") ? QStringLiteral("mittel") : suffix;
                      b.label(text, 40, y);
                      b.decimalResult(prefix + QString::fromLatin1(stem) + suffix, 3, 150, y, 80);
                      b.label(QStringLiteral("mm"), 236, y);
                      y += 25;
                  }
                  return y + 10;
              };
        int y = rows("Spaltweite nach dem Umformen", "SW", { "min", "mid", "max" }, 65);
        y = rows("Zu fahrende Spaltweite", "FSW", { "min", "mid", "max" }, y);
        rows("neutraler Biegeradius", "BR", { "min", "max" }, y);
    }

} // namespace

TFrameSpaltweiten::TFrameSpaltweiten(QWidget* parent)
    : Page(QStringLiteral("FrameSpaltweiten"), parent)
{
    using namespace Rows;
    // Taller than shown: the four tab looks wait below the visible area until Fix cuts it off.
    resize(680, 570);
    PageBuilder b(this);
    // First label of the page, so it gets the name Label1; its caption follows the tab.
    b.caption(QStringLiteral("Außendurchmesser"), 30, 125);

    const Columns columns { .label = 45, .field = 165, .unit = 235, .caption = 30 };
    b.rows(columns, 30,
           { caption("Profile"), combo("Oberflächendraht", "OProfil", "Profil"),
             combo("Stützstab", "SProfil", "Profil") });
    b.rows(columns, 150,
           { edit("Klein", "Dklein", "mm"), edit("Groß", "Dgroß", "mm"),
             edit("Spaltweite Soll", "Spaltweite", "mm") });

    // Each tab button carries its picture in two looks, inactive and active; tab 10 shows the
    // opening bend.
    auto* tabs = new TabStrip(this,
                              { { 10, QRect(510, 446, 80, 54), QStringLiteral("Tab10Image"), QString(),
                                  SpaltweitenArt::look(true, false), SpaltweitenArt::look(true, true) },
                                { 20, QRect(595, 446, 80, 54), QStringLiteral("Tab20Image"), QString(),
                                  SpaltweitenArt::look(false, false), SpaltweitenArt::look(false, true) } },
                              { .panel = QRect(339, 0, 341, 451) });
    tabs->buildPanels(b);
    b.setPanel(tabs->panel(10));
    resultPanel(b, QStringLiteral("Spalt axial außen Vergrößerung der Spaltweite"), QStringLiteral("p"));
    b.setPanel(tabs->panel(20));
    resultPanel(b, QStringLiteral("Spalt axial innen Verkleinerung der Spaltweite"), QStringLiteral("m"));

    b.setPanel(this);
    b.stockPictures({ SpaltweitenArt::look(true, false), SpaltweitenArt::look(true, true),
                      SpaltweitenArt::look(false, false), SpaltweitenArt::look(false, true) },
                    20, 510, 52, 60);

    tabs->buildButtons(b);
    get<QWidget>(QStringLiteral("Tab10"))->setToolTip(QStringLiteral("Spaltweite vergrößern"));
    get<QWidget>(QStringLiteral("Tab20"))->setToolTip(QStringLiteral("Spaltweite verkleinern"));
    // The pictures fill 52 × 52 inside the button, the size SpaltweitenArt draws them at.
    for (const char* image : { "Tab10Image", "Tab20Image" })
        get<QWidget>(QString::fromLatin1(image))->setGeometry(14, 1, 52, 52);
    tabs->finish();

    b.standardButtons(460, 185, false);
}

void TFrameSpaltweiten::Fix()
{
    // Cuts the height from 570 to 500, so everything laid out below 500 is no longer visible.
    resize(width(), 500);
}

void TFrameSpaltweiten::TabClick(int tab)
{
    // The label is renamed only when select accepts the tab: the slots sit outside the bend on tab
    // 10 and inside on tab 20.
    if (tabs()->select(tab))
        get<QLabel>(QStringLiteral("Label1"))
            ->setText(tab == 10 ? QStringLiteral("Außendurchmesser") : QStringLiteral("Innendurchmesser"));
}

void TFrameSpaltweiten::BtnLeerenClick()
{
    // Both cases come from one set of inputs, so "Leeren" empties the whole page.
    clearPanel(QString(), {});
}

void TFrameSpaltweiten::BtnBerechnenClick()
{
    using namespace SpaltweitenCalc;
    auto profile = [this](const char* column, const char* combo) {
        return profileValue(QString::fromUtf8(column), text(combo));
    };

    calculate([&](GuardedBlock& g) {
        const Real bO = profile("Breite", "OProfil");
        const Real hO = profile("Höhe", "OProfil");
        const Real hS = profile("Höhe", "SProfil");
        const Real eS = profile("Schwerpunkt", "SProfil");
        const Real s = in("Spaltweite");
        const Real dk = in("Dklein");
        const Real dg = in("Dgroß");
        // m is the mean radius: diameters 400 and 500 give m = 225, rk = 200 and rg = 250.
        const Real m = (dk + dg) / 4;
        const Real rk = dk / 2;
        const Real rg = dg / 2;

        // The outside case runs first and writes the p fields, then the inside case writes the m
        // fields; they differ in the neutral-radius formula and the SWmax formula.
        for (const bool inside : { false, true }) {
            auto neutral = [&](Real r) {
                return inside ? neutralInside(r, hO, hS, eS) : neutralOutside(r, hO, hS, eS);
            };
            const QString p = inside ? QStringLiteral("m") : QStringLiteral("p");
            // The min and max run widths take the target slot 0.05 mm below and above; only the
            // middle run width f feeds the after-bending rows.
            put(g, p + QStringLiteral("FSWmin"), slotToRun(bO, s - tolerance, neutral(m), m));
            const Real f = slotToRun(bO, s, neutral(m), m);
            put(g, p + QStringLiteral("FSWmid"), f);
            put(g, p + QStringLiteral("FSWmax"), slotToRun(bO, s + tolerance, neutral(m), m));
            put(g, p + QStringLiteral("SWmin"), slotByRadius(rk, neutral(rk), bO, f));
            put(g, p + QStringLiteral("SWmid"), slotByRatio(bO, f, m, neutral(m)));
            // The largest slot after bending comes from the large radius; the inside case groups
            // the same ratio through slotByRadius, the outside case through slotByRatio.
            put(g, p + QStringLiteral("SWmax"),
                inside ? slotByRadius(rg, neutral(rg), bO, f) : slotByRatio(bO, f, rg, neutral(rg)));
            put(g, p + QStringLiteral("BRmin"), neutral(rk));
            put(g, p + QStringLiteral("BRmax"), neutral(rg));
        }
    });
}

} // namespace Tessaro
