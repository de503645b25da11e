#include "calculators/conversion/Gewicht.h"

#include "shell/widgets/Clickable.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/Fields.h"
#include "shell/core/FpGuard.h"
#include "refdata/Fstuffn.h"
#include "shell/widgets/PageBuilder.h"
#include "shell/widgets/Tabs.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace Tessaro {

namespace GewichtCalc {

Real ring(Real rho, Real outer, Real inner, Real height)
{
    return rho
        * (((outer / 1000) * (outer / 1000) - (inner / 1000) * (inner / 1000)) * quarterPi
           * (height / 1000));
}

Real flat(Real rho, Real length, Real width, Real height)
{
    return rho * ((length / 1000) * (width / 1000) * (height / 1000));
}

Real discWires(Real d, Real bO, Real s, Real aO, Real rho)
{
    return d / (bO + s) * d / 1000 * (aO * (rho / 1000) / 1000) * discFactor;
}

Real discRods(Real d, Real a, Real aS, Real rho)
{
    return d / a * d / 1000 * (aS * (rho / 1000) / 1000) * discFactor;
}

Real plateWires(Real length, Real width, Real bO, Real s, Real aO, Real rho)
{
    return length / (bO + s) * width / 1000 * (aO * (rho / 1000) / 1000);
}

Real plateRods(Real length, Real width, Real a, Real aS, Real rho)
{
    return width / a * length / 1000 * (aS * (rho / 1000) / 1000);
}

} // namespace GewichtCalc

namespace {

    // One input row: a combo box with its designed text, or an edit in millimetres when marker is empty.
    struct InputRow
    {
        const char* label;
        const char* field;
        const char* marker;
        const char* note;
    };

    struct ResultRow
    {
        const char* label;
        const char* field;
    };

    int section(PageBuilder& b, const char* caption, std::initializer_list<InputRow> inputs,
                std::initializer_list<ResultRow> results, int y)
    {
        b.caption(QString::fromUtf8(caption), 20, y);
        y += 25;
        int ry = y;
        for (const InputRow& r : inputs) {
            b.label(QString::fromUtf8(r.label), 40, y);
            if (*r.marker) {
                b.combo(QString::fromUtf8(r.field), QString::fromUtf8(r.marker), 170, y);
            } else {
                b.edit(QString::fromUtf8(r.field), 170, y);
                b.label(QStringLiteral("mm"), 240, y);
            }
            if (*r.note)
                b.label(QString::fromUtf8(r.note), 275, y);
            y += 25;
        }
        for (const ResultRow& r : results) {
            b.label(QString::fromUtf8(r.label), 400, ry);
            b.result(QString::fromUtf8(r.field), 530, ry, 80);
            b.label(QStringLiteral("kg"), 616, ry);
            ry += 25;
        }
        return std::max(y, ry) + 15;
    }

    bool isEnter(const QEvent* event)
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<const QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }

} // namespace

TFrameGewicht::TFrameGewicht(QWidget* parent)
    : Page(QStringLiteral("FrameGewicht"), parent)
{
    PageBuilder b(this);
    QFrame* tab11 = b.panelFrame(QStringLiteral("Tab11"), 0, 0, 680, 452);
    QFrame* tab21 = b.panelFrame(QStringLiteral("Tab21"), 0, 0, 680, 452);
    for (QFrame* f : { tab11, tab21 })
        f->setFrameShape(QFrame::StyledPanel);

    b.setPanel(tab11);
    int y = section(b, "Ring / Rohr",
                    { { "Werkstoff", "RRWerkstoff", "Werkstoff", "" },
                      { "Außendurchmesser", "RRAD", "", "" },
                      { "Innendurchmesser", "RRID", "", "" },
                      { "Höhe", "RRHöhe", "", "" } },
                    { { "Gewicht", "RRGewicht" } }, 20);
    section(b, "Siebronde",
            { { "Oberflächendraht", "SROProfil", "Profil", "" },
              { "Stützstab", "SRSProfil", "Profil", "" },
              { "Werkstoff", "SRWerkstoff", "Werkstoff", "" },
              { "Durchmesser", "SRDurchmesser", "", "" },
              { "Spaltweite", "SRSW", "", "" },
              { "Stützstababstand", "SRSSA", "", "" } },
            { { "Gewicht", "SRGewicht" },
              { "Gewicht Stützstab", "SRGewichtSS" },
              { "Summe Gewichte", "SRSGewicht" } },
            y);

    b.setPanel(tab21);
    y = section(b, "Flachmaterial",
                { { "Werkstoff", "FMWerkstoff", "Werkstoff", "" },
                  { "Länge", "FMLänge", "", "" },
                  { "Breite", "FMBreite", "", "" },
                  { "Höhe", "FMHöhe", "", "" } },
                { { "Gewicht", "FMGewicht" } }, 20);
    section(b, "Siebplatte",
            { { "Oberflächendraht", "SPOProfil", "Profil", "" },
              { "Stützstab", "SPSProfil", "Profil", "" },
              { "Werkstoff", "SPWerkstoff", "Werkstoff", "" },
              { "Länge", "SPLänge", "", "Spaltrichtung" },
              { "Breite", "SPBreite", "", "Stützstabrichtung" },
              { "Spaltweite", "SPSW", "", "" },
              { "Stützstababstand", "SPSSA", "", "" } },
            { { "Gewicht", "SPGewicht" },
              { "Gewicht Stützstab", "SPGewichtSS" },
              { "Summe Gewichte", "SPSGewicht" } },
            y);
    tab21->hide();

    b.setPanel(this);
    ClickFrame* tab10 = b.tabButton(QStringLiteral("Tab10"), 410, 446, 130, 54);
    ClickLabel* tab10Label = b.tabCaption(tab10, QStringLiteral("tab10LAbel"), QStringLiteral("rund"));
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

    // Results are checked on leaving as well.
    for (QObject* c : components())
        if (isPlainEdit(c) && static_cast<QLineEdit*>(c)->isReadOnly())
            wireInput(static_cast<QWidget*>(c));
}

bool TFrameGewicht::eventFilter(QObject* watched, QEvent* event)
{
    // Enter calculates at once; a bad field then fails the calculation or leaves its section out.
    if (isEnter(event)) {
        BtnBerechnenClick();
        return true;
    }
    return Page::eventFilter(watched, event);
}

void TFrameGewicht::TabClick(QObject* sender)
{
    switchTwoTabs(this, tabNumber(sender), QStringLiteral("tab10LAbel"), QStringLiteral("Tab20Label"));
}

void TFrameGewicht::BtnLeerenClick()
{
    ClearFields(objectName(), shownTwoTabPanel(this), {});
}

void TFrameGewicht::BtnBerechnenClick()
{
    using namespace GewichtCalc;
    auto active = [this](const QString& panel, const QString& prefix) { return sectionComplete(this, panel, prefix); };
    auto in = [this](const QString& name) { return toReal(fieldText(this, name)); };
    auto out = [this](const QString& name) { return get<QLineEdit>(name); };
    auto density = [this](const QString& field) {
        return TFstuffn::instance().SQLgetFloat(QStringLiteral("werkstoffe"), QStringLiteral("Dichte"),
                                                QStringLiteral("Werkstoff"), fieldText(this, field));
    };
    auto profile = [this](const char* column, const QString& field) {
        return TFstuffn::instance().SQLgetFloat(QStringLiteral("profile"), QString::fromUtf8(column),
                                                QStringLiteral("Profil"), fieldText(this, field));
    };
    const QString round = QStringLiteral("Tab11");
    const QString angular = QStringLiteral("Tab21");

    const bool ok = GuardedBlock::run([&](GuardedBlock& g) {
        if (active(round, QStringLiteral("RR"))) {
            const Real rho = density(QStringLiteral("RRWerkstoff"));
            g.write(out(QStringLiteral("RRGewicht")), 3,
                    ring(rho, in(QStringLiteral("RRAD")), in(QStringLiteral("RRID")),
                         in(QStringLiteral("RRHöhe"))));
        }
        if (active(round, QStringLiteral("SR"))) {
            const Real rho = density(QStringLiteral("SRWerkstoff"));
            const Real bO = profile("Breite", QStringLiteral("SROProfil"));
            const Real aO = profile("Fläche", QStringLiteral("SROProfil"));
            const Real aS = profile("Fläche", QStringLiteral("SRSProfil"));
            const Real d = in(QStringLiteral("SRDurchmesser"));
            const Real wires = discWires(d, bO, in(QStringLiteral("SRSW")), aO, rho);
            g.write(out(QStringLiteral("SRGewicht")), 3, wires);
            const Real rods = discRods(d, in(QStringLiteral("SRSSA")), aS, rho);
            g.write(out(QStringLiteral("SRGewichtSS")), 3, rods);
            g.write(out(QStringLiteral("SRSGewicht")), 3, wires + rods);
        }
        if (active(angular, QStringLiteral("FM"))) {
            const Real rho = density(QStringLiteral("FMWerkstoff"));
            g.write(out(QStringLiteral("FMGewicht")), 3,
                    flat(rho, in(QStringLiteral("FMLänge")), in(QStringLiteral("FMBreite")),
                         in(QStringLiteral("FMHöhe"))));
        }
        if (active(angular, QStringLiteral("SP"))) {
            const Real rho = density(QStringLiteral("SPWerkstoff"));
            const Real bO = profile("Breite", QStringLiteral("SPOProfil"));
            const Real aO = profile("Fläche", QStringLiteral("SPOProfil"));
            const Real aS = profile("Fläche", QStringLiteral("SPSProfil"));
            const Real length = in(QStringLiteral("SPLänge"));
            const Real width = in(QStringLiteral("SPBreite"));
            const Real wires = plateWires(length, width, bO, in(QStringLiteral("SPSW")), aO, rho);
            g.write(out(QStringLiteral("SPGewicht")), 3, wires);
            const Real rods = plateRods(length, width, in(QStringLiteral("SPSSA")), aS, rho);
            g.write(out(QStringLiteral("SPGewichtSS")), 3, rods);
            g.write(out(QStringLiteral("SPSGewicht")), 3, wires + rods);
        }
    });
    if (!ok)
        ShowWarning(true, QStringLiteral("Fehler! Bitte Eingaben überprüfen"));
}

} // namespace Tessaro
