// The right half of the Mengenermittlung page: four result panels behind picture tabs.
#include "calculators/workprep/Mengen.h"
#include "calculators/workprep/MengenArt.h"
#include "shell/widgets/ButtonPictures.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/PageBuilder.h"
#include "shell/widgets/Tabs.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace Tessaro {

namespace {

    // kPicture must equal MengenArt's 52-pixel picture size.
    constexpr int kTabW = 78, kTabH = 54, kTabY = 446, kPicture = 52;

    QRect tabPlace(int index)
    {
        // Tabs sit side by side from x 348 with 4 px gaps. Example: index 2 starts at 348 + 2 × 82
        // = 512.
        return { 348 + index * (kTabW + 4), kTabY, kTabW, kTabH };
    }

    TabSpec tab(int number, int index)
    {
        using MengenArt::Look;
        // The index is cast straight to a Look, so the tab order must follow the enum order.
        const auto look = Look(index);
        return { number,
                 tabPlace(index),
                 QStringLiteral("Tab%1Image").arg(number),
                 QString(),
                 MengenArt::picture(look, false),
                 MengenArt::picture(look, true) };
    }

} // namespace

void TFrameMengen::buildTabs(PageBuilder& b)
{
    // The TabStrip calls run in this order: buttons first, so their widgets exist for the lookups
    // below; then panels, so each build* call has a target; and finish last.
    auto* tabs = new TabStrip(this, { tab(10, 0), tab(20, 1), tab(30, 2), tab(40, 3) },
                              { .panel = QRect(339, 0, 341, 451) });
    tabs->buildButtons(b);
    const char* hints[] = { "Maße", "Gewichte", "Zeiten", "Toleranzen" };
    for (int i = 0; i < 4; ++i) {
        // Indices 0 to 3 give the tab numbers 10 to 40 passed to tab() above.
        const int number = (i + 1) * 10;
        get<QWidget>(QStringLiteral("Tab%1").arg(number))->setToolTip(QString::fromUtf8(hints[i]));
        // Centres the picture in the tab: (78 − 52) / 2 = 13 px from the left, 1 px from the top.
        get<QWidget>(QStringLiteral("Tab%1Image").arg(number))
            ->setGeometry((kTabW - kPicture) / 2, 1, kPicture, kPicture);
    }
    tabs->buildPanels(b);

    // setPanel redirects the builder, so each build* method fills the panel selected just before
    // it.
    b.setPanel(tabs->panel(10));
    buildDimensions(b);
    b.setPanel(tabs->panel(20));
    buildMasses(b);
    b.setPanel(tabs->panel(30));
    buildTimes(b);
    b.setPanel(tabs->panel(40));
    buildTolerances(b);

    // The tab pictures, inactive and active, in the order of the tabs; below the visible page.
    b.setPanel(this);
    QList<QPixmap> pictures;
    // i / 2 picks the subject and an odd i the active look. The list therefore runs Dimensions
    // inactive, Dimensions active, and so on up to Tolerances active.
    for (int i = 0; i < 8; ++i)
        pictures.append(MengenArt::picture(MengenArt::Look(i / 2), i % 2 == 1));
    b.stockPictures(pictures, 20, 510, kPicture, 60);
    tabs->finish();
}

void TFrameMengen::buildDimensions(PageBuilder& b)
{
    using namespace Rows;
    const Columns columns { .label = 25, .field = 175, .unit = 261, .caption = 15, .width = 80 };
    b.caption(QStringLiteral("Außendurchmesser"), columns.caption, 12);
    const struct
    {
        const char* radio;
        const char* text;
        const char* field;
    } diameters[] = { { "RadioButton1", "Standard", "Aussendurchmesser" },
                      { "RadioButton2", "Minimum", "AD_Min" },
                      { "RadioButton3", "Maximum", "AD_Max" },
                      { "RadioButton4", "Umgekehrt", "AD_Um" } };
    int y = 40;
    for (int i = 0; i < 4; ++i) {
        const auto& d = diameters[i];
        QRadioButton* radio
            = b.radio(QString::fromLatin1(d.radio), QString::fromUtf8(d.text), columns.label, y + 1, 140);
        QLineEdit* field = b.decimalResult(QString::fromLatin1(d.field), 2, columns.field, y, columns.width);
        QLabel* unit = b.label(QStringLiteral("mm"), columns.unit, y);
        // As wide as its text, so a click anywhere on it chooses it.
        radio->resize(radio->sizeHint().width(), radio->height());
        // Standard is the outside diameter chosen at the start.
        if (i == 0)
            radio->setChecked(true);
        // The fourth row stays hidden and disabled, and y is not advanced for it. The rows below
        // therefore follow the third row directly.
        if (i == 3) {
            // The reversed winding has no outside diameter of its own to choose yet.
            for (QWidget* w : { static_cast<QWidget*>(radio), static_cast<QWidget*>(field),
                                static_cast<QWidget*>(unit) }) {
                w->setEnabled(false);
                w->hide();
            }
        } else {
            y += columns.step;
        }
    }
    // The later rows start 20 px below the last visible radio row.
    b.rows(columns, y + 20,
           { result("Konstruktionshöhe", "Konstruktionshoehe", "mm", 2), gap(12),
             result("Stablänge", "Stablaenge", "mm", 2), result("Fahrlänge", "Fahrlaenge", "mm", 2) });
}

void TFrameMengen::buildMasses(PageBuilder& b)
{
    using namespace Rows;
    b.rows({ .label = 15, .field = 135, .unit = 205, .width = 66 }, 12,
           { result("Filter gesamt", "Filter_gesamt", "", -1) });
    b.caption(QStringLiteral("Mengen"), 15, 50);

    constexpr int plainX = 135, surchargeX = 232, width = 66;
    const struct
    {
        const char* title;
        const char* surchargeLabel;
        const char* wireLabel;
        const char* rodLabel;
        const char* fields[6]; // wire, rods, sum; each plain and with surcharge
    } blocks[] = {
        { "Je Stange",
          "varLabel1",
          "varLabel4",
          "varLabel7",
          { "MS1", "MS1Z", "MS2", "MS2Z", "MSS", "MSSZ" } },
        { "Je Filter",
          "varLabel2",
          "varLabel5",
          "varLabel8",
          { "MF1", "MF1Z", "MF2", "MF2Z", "MFS", "MFSZ" } },
        { "Gesamt", "varLabel3", "varLabel6", "varLabel9", { "MG1", "MG1Z", "MG2", "MG2Z", "MGS", "MGSZ" } },
    };
    int y = 80;
    for (const auto& block : blocks) {
        QLabel* title = b.label(QString::fromUtf8(block.title), 15, y);
        QFont f = title->font();
        f.setItalic(true);
        title->setFont(f);
        // A label with no text but an object name, right-aligned in a fixed 66 px box.
        QLabel* surcharge = b.label(QString(), surchargeX, y, QString::fromLatin1(block.surchargeLabel));
        surcharge->setGeometry(surchargeX, y + 2, width, 17);
        surcharge->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const char* rowTexts[] = { "Draht", "Stäbe", "Summe" };
        // The sum row has no profile label; the nullptr skips it.
        const char* rowLabels[] = { block.wireLabel, block.rodLabel, nullptr };
        for (int row = 0; row < 3; ++row) {
            // The three rows lie 25 px apart below the title.
            const int ry = y + 25 * (row + 1);
            b.label(QString::fromUtf8(rowTexts[row]), 25, ry);
            if (rowLabels[row]) {
                QLabel* profile = b.label(QString(), 70, ry, QString::fromLatin1(rowLabels[row]));
                // The profile label runs from x 70 to 4 px before the plain field: 135 − 74 = 61
                // px.
                profile->resize(plainX - 74, profile->height());
            }
            b.decimalResult(QString::fromLatin1(block.fields[2 * row]), 2, plainX, ry, width);
            b.label(QStringLiteral("kg"), plainX + width + 4, ry);
            b.decimalResult(QString::fromLatin1(block.fields[2 * row + 1]), 2, surchargeX, ry, width);
            b.label(QStringLiteral("kg"), surchargeX + width + 4, ry);
        }
        // Each block is a title plus three rows (4 × 25) plus a 10 px gap, so the blocks start at
        // y 80, 190 and 300.
        y += 4 * 25 + 10;
    }
}

void TFrameMengen::buildTimes(PageBuilder& b)
{
    using namespace Rows;
    b.rows({ .label = 25, .field = 160, .unit = 232, .caption = 15 }, 12,
           { caption("Zeiten"), result("Stäbe richten", "Richten", "min / Stück", 2),
             result("Stäbe einfädeln", "Faedeln", "min / Stück", 2), result("Personen", "Personen", "", -1),
             gap(12), result("Filter fahren", "Fahren", "min", 2),
             result("Filter schneiden", "Schneiden", "min", 2),
             result("Filter entgraten", "Entgraten", "min", 2) });
}

void TFrameMengen::buildTolerances(PageBuilder& b)
{
    using namespace Rows;
    b.caption(QStringLiteral("Toleranzen Spaltweite"), 15, 12);
    b.pickList(
        QStringLiteral("ComboBox1"),
        { QStringLiteral("Brunnenbau"), QStringLiteral("NETZSCH"), QStringLiteral("Verfahrenstechnik") }, 25,
        42, 150);
    constexpr int lowerX = 124, upperX = 218, width = 62;
    b.label(QStringLiteral("Spaltweite nominal"), 25, 80);
    // The nominal value sits in the upper-limit column, with three decimals like the bands.
    b.decimalResult(QStringLiteral("SWnominal"), 3, upperX, 80, width);
    b.label(QStringLiteral("mm"), upperX + width + 5, 80);

    const struct
    {
        const char* caption;
        const char* name; // of the row caption; the last row's is fixed
        const char* lower;
        const char* upper;
    } rows[] = { { "90%", "SW1", "SW1min", "SW1max" },
                 { "9%", "SW2", "SW2min", "SW2max" },
                 { "1%", "SW3", "SW3min", "SW3max" },
                 { "unzulassig", "", "SW4min", "SW4max" } };
    int y = 115;
    for (const auto& r : rows) {
        // Only the last row has no name. That marks it as the row whose limits a slot must not
        // cross: its comparison signs are swapped and its fields are shown in red.
        const bool outside = !*r.name;
        b.label(QString::fromUtf8(r.caption), 25, y, QString::fromLatin1(r.name));
        b.label(outside ? QStringLiteral("<=") : QStringLiteral(">="), lowerX - 26, y);
        QLineEdit* lower = b.decimalResult(QString::fromLatin1(r.lower), 3, lowerX, y, width);
        b.label(outside ? QStringLiteral(">=") : QStringLiteral("<="), upperX - 26, y);
        QLineEdit* upper = b.decimalResult(QString::fromLatin1(r.upper), 3, upperX, y, width);
        b.label(QStringLiteral("mm"), upperX + width + 5, y);
        if (outside) {
            setFieldColor(lower, WinColor::VerdictRed);
            setFieldColor(upper, WinColor::VerdictRed);
        }
        y += 25;
    }
    b.button(QStringLiteral("BtnSWBerechnen"), QStringLiteral("Berechnen"), ButtonPictures::Calculator,
             upperX + width - 100, y + 15, 100, 28);
    // The button is fetched by the name given just above. A click runs the tolerance calculation
    // on its own.
    connect(get<QAbstractButton>(QStringLiteral("BtnSWBerechnen")), &QAbstractButton::clicked, this,
            [this] { BtnSWBerechnenClick(); });
}

} // namespace Tessaro
