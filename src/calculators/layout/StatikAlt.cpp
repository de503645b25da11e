// The tab "alt": five older single checks sharing one set of input and result rows, whose captions
// and units follow the chosen check.
#include "calculators/layout/Statik.h"
#include "refdata/RefData.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/PageBuilder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace Tessaro {

using namespace StatikCalc;

namespace {

    // One row: caption and unit; a row without a caption is hidden.
    struct RowText
    {
        // A nullptr, not an empty string, is what hides the row in applyLayout.
        const char* caption = nullptr;
        // Rows holding lengths name no unit and so show mm.
        const char* unit = "mm";
    };

    // There is one Layout per pick-list entry, in kEntries order. inputs and results line up index
    // for index with kInputRows and kResultRows.
    struct Layout
    {
        // profile and material each show or hide a caption together with its combo.
        bool profile;
        bool material;
        RowText inputs[5];
        // This shows or hides both result headings, Label17 and Label22, together.
        bool headings;
        RowText results[4];
    };

    // The rows' controls: caption, field, unit.
    struct RowNames
    {
        const char* caption;
        const char* field;
        const char* unit;
    };
    const RowNames kInputRows[] = { { "Label2", "Eingabe1", "Label7" },
                                    { "Label3", "Eingabe2", "Label8" },
                                    { "Label4", "Eingabe3", "Label9" },
                                    { "Label5", "Eingabe4", "Label10" },
                                    { "Label6", "Eingabe5", "Label11" } };
    const RowNames kResultRows[] = { { "Label12", "Ausgabe1", "Label14" },
                                     { "Label13", "Ausgabe2", "Label15" },
                                     { "Label18", "Ausgabe3", "Label19" },
                                     { "Label20", "Ausgabe4", "Label21" } };

    // An entry's index is both its index into kLayouts and its case in computeAlt's switch, 0 to
    // 4.
    const char* const kEntries[] = { "Äquivalente Wandstärke Oberflächendraht", "Berstdruck  Rohr/Gehäuse",
                                     "Dreieckprofil", "Rechteckprofil", "Stützstreben" };

    // The triangle's deflection is a length: it is shown under "Durchbiegung", and the rows of the
    // support rod, which this check does not work out, stay hidden.
    const Layout kLayouts[] = {
        { true, false, { { "Spaltweite" } }, false, { { "Äquivalente Wandstärke" } } },
        { false,
          true,
          { { "Temperatur", "°C" }, { "Berechnungsdruck", "bar" }, { "Außendurchmesser" }, { "Wandstärke" } },
          false,
          { { "Wandstärke" } } },
        { true,
          true,
          { { "Belastung", "N/mm²" }, { "ungestützte Länge" }, { "Spaltweite" } },
          true,
          { { "Oberflächendraht", "N/mm²" }, {}, { "Oberflächendraht" } } },
        { false,
          true,
          { { "Belastung", "N/mm²" },
            { "ungestützte Länge" },
            { "Profilbreite" },
            { "Profilhöhe" },
            { "Profilabstand" } },
          false,
          { { "Streckgrenze", "N/mm²" }, { "Durchbiegung" } } },
        { true,
          true,
          { { "Belastung", "N/mm²" }, { "ungestützte Länge" }, { "Spaltweite" } },
          false,
          { { "Biegespannung", "N/mm²" }, {}, { "Durchbiegung" }, { "zulässig" } } },
    };

    void setCaption(QLabel* label, const char* text)
    {
        label->setText(QString::fromUtf8(text));
        label->resize(label->sizeHint().width() + 4, label->height());
    }

} // namespace

void TFrameStatik::buildAlt(PageBuilder& b)
{
    auto u = [](const char* text) { return QString::fromUtf8(text); };
    QStringList entries;
    for (const char* e : kEntries)
        entries.append(u(e));
    // The list starts with no check selected, although buildAlt lays out the rows for entry 0 at
    // its end.
    b.pickList(u("auswahl"), entries, 20, 20, 300)->setCurrentIndex(-1);

    constexpr int label = 40, field = 200, unit = 272, step = 25;
    b.label(u("Profil"), label, 60, u("Label16"));
    b.combo(u("Profil"), u("Profil"), field, 60);
    b.label(u("Werkstoff"), label, 85, u("Label1"));
    b.combo(u("Werkstoff"), u("Werkstoff"), field, 85);
    // Input rows sit at y 120, 145, 170, 195 and 220, and each unit label reads mm until a layout
    // sets it.
    int y = 120;
    for (const RowNames& r : kInputRows) {
        b.label(QString(), label, y, u(r.caption));
        b.edit(u(r.field), field, y);
        b.label(u("mm"), unit, y, u(r.unit));
        y += step;
    }

    // Result rows 0 and 1 sit under the first heading at 85 and 110; rows 2 and 3 sit under the
    // second at 170 and 195.
    constexpr int heading = 380, resultLabel = 390, resultField = 545, resultUnit = 620, width = 70;
    auto resultRow = [&](const RowNames& r, int at) {
        b.label(QString(), resultLabel, at, u(r.caption));
        b.result(u(r.field), resultField, at, width);
        b.label(u("mm"), resultUnit, at, u(r.unit));
    };
    b.caption(u("Biegespannung"), heading, 60, u("Label17"));
    resultRow(kResultRows[0], 85);
    resultRow(kResultRows[1], 110);
    b.caption(u("Durchbiegung"), heading, 145, u("Label22"));
    resultRow(kResultRows[2], 170);
    resultRow(kResultRows[3], 195);

    // This must follow the building of the rows, because applyLayout finds every row control by
    // name.
    applyLayout(0);
}

void TFrameStatik::applyLayout(int entry)
{
    // entry must lie in 0 to 4; auswahlChange passes only a non-negative index of a list holding
    // the five entries.
    const Layout& l = kLayouts[entry];
    auto show = [this](const char* name, bool visible) {
        get<QWidget>(QString::fromLatin1(name))->setVisible(visible);
    };
    auto label = [this](const char* name) { return get<QLabel>(QString::fromLatin1(name)); };
    auto row = [&](const RowNames& r, const RowText& t) {
        const bool visible = t.caption != nullptr;
        // Hidden rows keep their last caption and unit, and only visible rows are rewritten.
        if (visible) {
            setCaption(label(r.caption), t.caption);
            setCaption(label(r.unit), t.unit);
        }
        show(r.caption, visible);
        show(r.field, visible);
        show(r.unit, visible);
    };
    show("Label16", l.profile);
    show("Profil", l.profile);
    show("Label1", l.material);
    show("Werkstoff", l.material);
    for (int i = 0; i < 5; ++i)
        row(kInputRows[i], l.inputs[i]);
    show("Label17", l.headings);
    show("Label22", l.headings);
    for (int i = 0; i < 4; ++i)
        row(kResultRows[i], l.results[i]);
}

void TFrameStatik::auswahlChange()
{
    // Results are cleared on every pick, even at index -1 after BtnLeerenClick, where the layout
    // stays as it was.
    for (const char* name : { "Ausgabe1", "Ausgabe2", "Ausgabe3", "Ausgabe4" })
        out(name)->clear();
    const int entry = get<QComboBox>(QStringLiteral("auswahl"))->currentIndex();
    if (entry >= 0)
        applyLayout(entry);
}

void TFrameStatik::computeAlt(GuardedBlock& g, Quantities& q)
{
    // Three decimals, shown without padding.
    auto show = [this, &g](const char* name, Real value) {
        g.check(value);
        out(name)->setText(formatGeneral(roundDecimals(3, value)));
    };
    auto profile
        = [this](const char* column) { return profileValue(QString::fromUtf8(column), text("Profil")); };
    auto material = [this](const QString& column) { return materialValue(column, text("Werkstoff")); };

    // The cases follow the kEntries order; the fifth entry has no case.
    switch (get<QComboBox>(QStringLiteral("auswahl"))->currentIndex()) {
    case 0: {
        const Real b = profile("Breite");
        // The width is stored in q for the report's %bo%.
        q.bO = b;
        const Real h = profile("Höhe");
        show("Ausgabe1", equivalentWall(b, h, in("Eingabe1")));
        break;
    }
    case 1: {
        // The yield column is chosen by the temperature in Eingabe1 and then read for the chosen
        // material.
        const Real k = material(burstYieldColumn(in("Eingabe1")));
        const Real p = in("Eingabe2");
        show("Ausgabe1", burstWall(p, in("Eingabe3"), k));
        // The wall as shown decides.
        const bool tooThin = in("Eingabe4") < in("Ausgabe1");
        color("Ausgabe1", tooThin ? WinColor::PureRed : WinColor::ResultField);
        break;
    }
    case 2: {
        const Real b = profile("Breite");
        q.bO = b;
        const Real h = profile("Höhe");
        const Real e = material(QStringLiteral("EModul"));
        q.e = e;
        const Real sigma = in("Eingabe1");
        const Real l = in("Eingabe2");
        const Real sw = in("Eingabe3");
        // The stress uses the profile's equivalent wall at gap sw, while the deflection takes b, h
        // and sw on their own.
        show("Ausgabe1", triangleStress(l, sigma, equivalentWall(b, h, sw)));
        show("Ausgabe3", triangleDeflection(l, sigma, sw, b, h, e));
        break;
    }
    case 3: {
        const Real e = material(QStringLiteral("EModul"));
        q.e = e;
        // An Eingabe5 below 1 is written back to the field as 1 before it is read, so the user
        // sees the change.
        if (in("Eingabe5") < 1)
            out("Eingabe5")->setText(QStringLiteral("1"));
        const Real sigma = in("Eingabe1");
        const Real l = in("Eingabe2");
        const Real b = in("Eingabe3");
        const Real h = in("Eingabe4");
        const Real a = in("Eingabe5");
        show("Ausgabe1", rectangleStress(a, l, sigma, b, h));
        // Ausgabe2 sits in the Biegespannung block on screen, but entry 3 captions it
        // Durchbiegung.
        show("Ausgabe2", rectangleDeflection(a, l, sigma, b, h, e));
        break;
    }
    default:
        // The struts have their own tab; the entry only asks for its inputs.
        break;
    }
}

} // namespace Tessaro
