/*
 * Lays out the general-mechanics page: a strip of four tabs, each panel holding the inputs and
 * results of one independent check, with the standard buttons below. buildTabs creates the tab
 * buttons and panels, then points a single PageBuilder at each panel in turn and lets one helper
 * fill it, so every helper's coordinates are relative to its panel. The inputs and results helpers
 * supply the column sets. Clearing also resets the colours of the verdict fields on the panel
 * shown.
 */
#include "calculators/layout/MechanikAllg.h"

#include "shell/widgets/Colors.h"
#include "shell/widgets/PageBuilder.h"
#include "shell/widgets/Tabs.h"

#include <QFrame>
#include <QLabel>

namespace Tessaro {

namespace {

    constexpr int kTop = 15; // first line of every panel
    constexpr int kGap = 10; // between groups of inputs

    // Inputs on the left of a panel: group captions on lines of their own, labels indented below.
    Columns inputs(int field)
    {
        // Units follow 70 pixels after the field, so a field at x 190 puts its unit at 260.
        return { .label = 25, .field = field, .unit = field + 70, .caption = 15 };
    }
    // Results on the right, on the lines of the inputs they answer where there are such.
    Columns results(int label, int field, int width = 66)
    {
        // The unit sits 4 pixels past the field's right edge. With the default width 66, a field
        // at 560 puts its unit at 630.
        return { .label = label, .field = field, .unit = field + width + 4, .width = width };
    }

} // namespace

TFrameMechanikAllg::TFrameMechanikAllg(QWidget* parent)
    : Page(QStringLiteral("FrameMechanikAllg"), parent)
{
    buildTabs();
}

void TFrameMechanikAllg::buildTabs()
{
    // panelY comes to 8 + 40 − 1 = 47, so each panel starts one pixel inside the bottom of the tab
    // buttons.
    constexpr int tabW = 105, tabH = 40, tabY = 8, panelY = tabY + tabH - 1;
    auto tab = [](int number, int index, const char* caption) {
        // Buttons are 105 wide with 5 between them, so tabs 0 to 3 start at x 10, 120, 230 and
        // 340.
        return TabSpec { number, QRect(10 + index * (tabW + 5), tabY, tabW, tabH),
                         QStringLiteral("Tab%1Label").arg(number), QString::fromUtf8(caption) };
    };
    auto* tabs = new TabStrip(this,
                              { tab(10, 0, " Wandstärke  ebener Boden"), tab(20, 1, "Hebeösen"),
                                tab(30, 2, "Klemmring"), tab(40, 3, "Knick- sicherheit") },
                              { .panel = QRect(0, panelY, 680, 435 - panelY) });
    PageBuilder b(this);
    tabs->buildButtons(b);
    // Two-line captions, as the narrow buttons need them.
    for (int number : { 10, 20, 30, 40 })
        get<QLabel>(QStringLiteral("Tab%1Label").arg(number))->setWordWrap(true);
    tabs->buildPanels(b);

    b.setPanel(tabs->panel(10));
    buildBoden(b);
    b.setPanel(tabs->panel(20));
    buildHebeoesen(b);
    b.setPanel(tabs->panel(30));
    buildKlemmring(b);
    b.setPanel(tabs->panel(40));
    buildKnicksicherheit(b);

    // The builder is pointed back at the page so the standard buttons at y 448 land on it rather
    // than on the last panel.
    b.setPanel(this);
    tabs->finish();
    b.standardButtons(448);
}

void TFrameMechanikAllg::buildBoden(PageBuilder& b)
{
    using namespace Rows;
    const Columns in = inputs(190);
    int y = b.rows(in, kTop, { caption("Maße Boden"), edit("Außendurchmesser", "T1bAD", "mm") });
    // rows returned the y of the next line, so plateRow is the line of the wall-thickness input
    // that the first result sits beside.
    const int plateRow = y;
    y = b.rows(in, y,
               { edit("Wandstärke", "T1bWS", "mm"), gap(kGap), caption("Maße Schweißring"),
                 edit("Innendurchmesser", "T1sID", "mm") });
    // ringRow is likewise the line of the weld-ring height input.
    const int ringRow = y;
    b.rows(in, y,
           { edit("Höhe", "T1sH", "mm"), gap(kGap), combo("Werkstoff", "T1Werkstoff", "Werkstoff"),
             edit("Designdruck", "T1Druck", "bar"), edit("Temperatur", "T1Temp", "°C") });

    // Each minimum beside the chosen size it judges.
    const Columns out = results(365, 560);
    b.rows(out, plateRow, { result("minimale Wandstärke", "T1WS", "mm", 2) });
    b.rows(out, ringRow, { result("minimale Höhe Schweißring", "T1HS", "mm", 2) });
}

void TFrameMechanikAllg::buildHebeoesen(PageBuilder& b)
{
    using namespace Rows;
    // The long label leaves no room beside the inputs: the results follow below them.
    b.rows(inputs(265), kTop,
           { caption("Maße"), edit("Breite", "T2Breite", "mm"), edit("Länge", "T2Länge", "mm"),
             edit("Stärke", "T2Stärke", "mm"), edit("Lochdurchmesser", "T2LDM", "mm"),
             edit("Abstand zwischen Lochmitte und Rand", "T2Abstand", "mm"), gap(kGap),
             combo("Werkstoff", "T2Werkstoff", "Werkstoff"), edit("Temperatur", "T2Temp", "°C"),
             edit("Anzahl Hebeösen", "T2Anzahl"), edit("Gewicht", "T2Gewicht", "kg"), gap(2 * kGap),
             result("kleinster Querschnitt", "T2A", "mm²", 2),
             result("vorhandene Spannung", "T2Sigma", "N/mm²", 2),
             result("maximal zulässige Belastung", "T2Mmax", "kg", 2) });
}

void TFrameMechanikAllg::buildKlemmring(PageBuilder& b)
{
    using namespace Rows;
    const Columns in = inputs(190);
    int y = b.rows(in, kTop, { caption("Maße Klemmring"), edit("Außendurchmesser", "T3KFAD", "mm") });
    const int wallRow = y;
    y = b.rows(
        in, y,
        { edit("Wandstärke", "T3KFWS", "mm"), gap(kGap), combo("Werkstoff", "T3Werkstoff", "Werkstoff") });
    const int pressureRow = y;
    b.rows(in, y, { edit("Designdruck", "T3Druck", "bar"), edit("Temperatur", "T3Temp", "°C") });

    const Columns out = results(300, 560);
    // Starting 25 above the wall-thickness row lets the caption take that line, so the result
    // falls beside the wall thickness.
    b.rows(out, wallRow - 25, { caption("Klemmring"), result("minimale Wandstärke", "T3s1", "mm", 2) });
    b.rows(out, pressureRow, { result("maximal zulässiger innerer Überdruck", "T3p1", "bar", 2) });
}

void TFrameMechanikAllg::buildKnicksicherheit(PageBuilder& b)
{
    using namespace Rows;
    b.rows(inputs(190), kTop,
           { caption("Maße Welle"), edit("Durchmesser", "T4d", "mm"), edit("Länge", "T4l", "mm"),
             combo("Werkstoff", "T4Werkstoff", "Werkstoff"), gap(kGap),
             edit("Differenzdruck max", "T4p", "bar"), edit("Grenzschlankheitsgrad", "T4lambda0") });
    // Starting at kTop + 25 places the first result on the diameter input line below the caption.
    b.rows(results(365, 536, 90), kTop + 25,
           { result("Mindest-Flächenmoment", "T4imin", "mm⁴", 2),
             result("Mindest-Durchmesser", "T4dmin", "mm", 2), result("Schlankheitsgrad", "T4lambda", "", 2),
             result("Knickkraft", "T4fk", "N", 2), result("Sicherheitsfaktor", "T4s", "", 0) });
}

void TFrameMechanikAllg::BtnLeerenClick()
{
    Page::BtnLeerenClick();
    // The verdict fields once more, whatever clearing the panel kept.
    QStringList verdicts;
    // Only the end-plate and clamping-ring checks colour their results, so any other panel yields
    // an empty list.
    if (shownPanel() == QLatin1String("Tab11"))
        verdicts = { QStringLiteral("T1WS"), QStringLiteral("T1HS") };
    else if (shownPanel() == QLatin1String("Tab31"))
        verdicts = { QStringLiteral("T3s1"), QStringLiteral("T3p1") };
    for (const QString& name : verdicts)
        color(name, WinColor::ResultField);
}

} // namespace Tessaro
