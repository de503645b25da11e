#include "calculators/conversion/Umrechnung.h"

#include "shell/widgets/Clickable.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/Fields.h"
#include "shell/core/FpGuard.h"
#include "refdata/Fstuffn.h"
#include "shell/widgets/PageBuilder.h"
#include "shell/widgets/Tabs.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace Tessaro {

namespace UmrechnungCalc {

Real roundBar(Real rho, Real d)
{
    return rho * ((d / 1000) * (d / 1000) * quarterPi);
}

Real hollowBar(Real rho, Real outer, Real inner)
{
    return rho * (((outer / 1000) * (outer / 1000) - (inner / 1000) * (inner / 1000)) * quarterPi);
}

Real flatBar(Real rho, Real b, Real h)
{
    return rho * ((b / 1000) * (h / 1000));
}

Real angleBar(Real rho, Real b1, Real b2, Real t)
{
    return rho * ((b1 / 1000) * (t / 1000) + (b2 / 1000 - t / 1000) * (t / 1000));
}

Real sheet(Real rho, Real h)
{
    return rho * (h / 1000);
}

} // namespace UmrechnungCalc

namespace {

    struct ResultRow
    {
        const char* label;
        const char* field;
        const char* unit;
    };

    // One section: caption, material, the length inputs on the left and the two factors on the right.
    int section(PageBuilder& b, const char* caption, const QString& prefix,
                std::initializer_list<FieldRow> inputs, std::initializer_list<ResultRow> results, int y)
    {
        b.caption(QString::fromUtf8(caption), 20, y);
        y += 25;
        const int top = y;
        b.label(QStringLiteral("Werkstoff"), 40, y);
        b.combo(prefix + QStringLiteral("Werkstoff"), QStringLiteral("Werkstoff"), 170, y);
        y = b.inputColumn(inputs, 40, 170, 240, y + 25);
        int ry = top;
        for (const ResultRow& r : results) {
            if (*r.label)
                b.label(QString::fromUtf8(r.label), 360, ry);
            b.result(QString::fromUtf8(r.field), 490, ry, 80);
            b.label(QString::fromUtf8(r.unit), 576, ry);
            ry += 25;
        }
        return std::max(y, ry) + 15;
    }

} // namespace

TFrameUmrechnung::TFrameUmrechnung(QWidget* parent)
    : Page(QStringLiteral("FrameUmrechnung"), parent)
{
    PageBuilder b(this);
    QFrame* tab11 = b.panelFrame(QStringLiteral("Tab11"), 0, 0, 680, 452);
    QFrame* tab21 = b.panelFrame(QStringLiteral("Tab21"), 0, 0, 680, 452);
    for (QFrame* f : { tab11, tab21 })
        f->setFrameShape(QFrame::StyledPanel);

    b.setPanel(tab11);
    int y
        = section(b, "Stabstahl rund", QStringLiteral("SR"), { { "Durchmesser", "SRDurchmesser", "mm" } },
                  { { "Umrechnungsfaktor", "SRUR1", "kg/m" }, { "Umrechnungsfaktor", "SRUR2", "m/kg" } }, 20);
    section(b, "Hohlstahl / Rohr", QStringLiteral("HS"),
            { { "Außendurchmesser", "HSAD", "mm" }, { "Innendurchmesser", "HSID", "mm" } },
            { { "", "HSUR1", "kg/m" }, { "", "HSUR2", "m/kg" } }, y);

    b.setPanel(tab21);
    y = section(b, "Stabstahl flach", QStringLiteral("SF"),
                { { "Breite", "SFBreite", "mm" }, { "Höhe", "SFHöhe", "mm" } },
                { { "", "SFUR1", "kg/m" }, { "", "SFUR2", "m/kg" } }, 20);
    y = section(b, "Blech", QStringLiteral("BR"), { { "Höhe", "BRHöhe", "mm" } },
                { { "", "BRUR1", "kg/m²" }, { "", "BRUR2", "m²/kg" } }, y);
    section(b, "Winkelstahl", QStringLiteral("WS"),
            { { "Breite 1", "WSBreite1", "mm" },
              { "Breite 2", "WSBreite2", "mm" },
              { "Wandstärke", "WSWandstärke", "mm" } },
            { { "", "WSUR1", "kg/m" }, { "", "WSUR2", "m/kg" } }, y);
    tab21->hide();

    b.setPanel(this);
    ClickFrame* tab10 = b.tabButton(QStringLiteral("Tab10"), 410, 446, 130, 54);
    ClickLabel* tab10Label = b.tabCaption(tab10, QStringLiteral("Tab10Label"), QStringLiteral("rund"));
    ClickFrame* tab20 = b.tabButton(QStringLiteral("Tab20"), 545, 446, 130, 54);
    ClickLabel* tab20Label = b.tabCaption(tab20, QStringLiteral("Tab20Label"), QStringLiteral("eckig"));
    setCaptionColor(tab10Label, WinColor::ActiveTabCaption);
    for (ClickFrame* f : { tab10, tab20 })
        connect(f, &ClickFrame::clicked, this, [this, f] { TabClick(f); });
    for (ClickLabel* l : { tab10Label, tab20Label })
        connect(l, &ClickLabel::clicked, this, [this, l] { TabClick(l); });
    tab11->raise();
    tab10->raise();

    b.standardButtons(460, 185, false);
}

void TFrameUmrechnung::TabClick(QObject* sender)
{
    switchTwoTabs(this, tabNumber(sender), QStringLiteral("Tab10Label"), QStringLiteral("Tab20Label"));
}

void TFrameUmrechnung::BtnLeerenClick()
{
    ClearFields(objectName(), shownTwoTabPanel(this), {});
}

void TFrameUmrechnung::BtnBerechnenClick()
{
    using namespace UmrechnungCalc;
    auto active = [this](const QString& panel, const QString& prefix) { return sectionComplete(this, panel, prefix); };
    auto in = [this](const QString& name) { return toReal(fieldText(this, name)); };
    auto out = [this](const QString& name) { return get<QLineEdit>(name); };
    auto density = [this](const QString& materialField) {
        return TFstuffn::instance().SQLgetFloat(QStringLiteral("werkstoffe"), QStringLiteral("Dichte"),
                                                QStringLiteral("Werkstoff"), fieldText(this, materialField));
    };
    const QString round = QStringLiteral("Tab11");
    const QString angular = QStringLiteral("Tab21");

    const bool ok = GuardedBlock::run([&](GuardedBlock& g) {
        if (active(round, QStringLiteral("SR"))) {
            const Real rho = density(QStringLiteral("SRWerkstoff"));
            const Real d = in(QStringLiteral("SRDurchmesser"));
            g.write(out(QStringLiteral("SRUR1")), 5, roundBar(rho, d));
            g.write(out(QStringLiteral("SRUR2")), 5, 1 / roundBar(rho, d));
        }
        if (active(round, QStringLiteral("HS"))) {
            const Real rho = density(QStringLiteral("HSWerkstoff"));
            const Real outer = in(QStringLiteral("HSAD"));
            const Real inner = in(QStringLiteral("HSID"));
            g.write(out(QStringLiteral("HSUR1")), 5, hollowBar(rho, outer, inner));
            g.write(out(QStringLiteral("HSUR2")), 5, 1 / hollowBar(rho, outer, inner));
        }
        if (active(angular, QStringLiteral("SF"))) {
            const Real rho = density(QStringLiteral("SFWerkstoff"));
            const Real b = in(QStringLiteral("SFBreite"));
            const Real h = in(QStringLiteral("SFHöhe"));
            g.write(out(QStringLiteral("SFUR1")), 5, flatBar(rho, b, h));
            g.write(out(QStringLiteral("SFUR2")), 5, 1 / flatBar(rho, b, h));
        }
        if (active(angular, QStringLiteral("WS"))) {
            const Real rho = density(QStringLiteral("WSWerkstoff"));
            const Real b1 = in(QStringLiteral("WSBreite1"));
            const Real b2 = in(QStringLiteral("WSBreite2"));
            const Real t = in(QStringLiteral("WSWandstärke"));
            g.write(out(QStringLiteral("WSUR1")), 5, angleBar(rho, b1, b2, t));
            g.write(out(QStringLiteral("WSUR2")), 5, 1 / angleBar(rho, b1, b2, t));
        }
        if (active(angular, QStringLiteral("BR"))) {
            const Real rho = density(QStringLiteral("BRWerkstoff"));
            const Real h = in(QStringLiteral("BRHöhe"));
            g.write(out(QStringLiteral("BRUR1")), 5, sheet(rho, h));
            g.write(out(QStringLiteral("BRUR2")), 5, 1 / sheet(rho, h));
        }
    });
    if (!ok)
        ShowWarning(true, QStringLiteral("Fehler! Bitte Eingaben überprüfen"));
}

} // namespace Tessaro
