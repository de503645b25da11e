#include "calculators/conversion/Spaltweiten.h"

#include "shell/widgets/Clickable.h"
#include "shell/widgets/Fields.h"
#include "shell/core/FpGuard.h"
#include "refdata/Fstuffn.h"
#include "shell/widgets/PageBuilder.h"
#include "calculators/conversion/SpaltweitenArt.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace Tessaro {

namespace SpaltweitenCalc {

Real neutralOutside(Real r, Real hO, Real hS, Real eS)
{
    return r - hO - hS + eS + 1;
}

Real neutralInside(Real r, Real hO, Real hS, Real eS)
{
    return r + hO + hS - eS - 1;
}

Real slotToRun(Real bO, Real s, Real nm, Real m)
{
    return (bO + s) * (nm / m) - bO;
}

Real slotByRadius(Real r, Real nr, Real bO, Real f)
{
    return r / nr * (bO + f) - bO;
}

Real slotByRatio(Real bO, Real f, Real r, Real nr)
{
    return (bO + f) * (r / nr) - bO;
}

} // namespace SpaltweitenCalc

namespace {

    // The result panel of one case; prefix "p" for slots outside the bend, "m" for inside.
    void resultPanel(PageBuilder& b, const QString& title, const QString& prefix)
    {
        QLabel* t = b.caption(title, 15, 12);
        t->setWordWrap(true);
        t->resize(311, 36);
        auto rows
            = [&](const char* caption, const char* stem, std::initializer_list<const char*> names, int y) {
                  b.caption(QString::fromUtf8(caption), 15, y);
                  y += 25;
                  for (const char* n : names) {
                      const QString suffix = QString::fromLatin1(n);
                      const QString text = suffix == QLatin1String("mid") ? QStringLiteral("mittel") : suffix;
                      b.label(text, 40, y);
                      b.result(prefix + QString::fromLatin1(stem) + suffix, 150, y, 80);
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
    // Taller than shown: the four tab looks wait below the visible area until Fix cuts it off.
    resize(680, 570);
    PageBuilder b(this);
    // First label of the page, so it gets the name Label1; its caption follows the tab.
    b.caption(QStringLiteral("Außendurchmesser"), 30, 125);

    b.caption(QStringLiteral("Profile"), 30, 30);
    b.label(QStringLiteral("Oberflächendraht"), 45, 55);
    b.combo(QStringLiteral("OProfil"), QStringLiteral("Profil"), 165, 55);
    b.label(QStringLiteral("Stützstab"), 45, 80);
    b.combo(QStringLiteral("SProfil"), QStringLiteral("Profil"), 165, 80);
    b.inputColumn(
        { { "Klein", "Dklein", "mm" }, { "Groß", "Dgroß", "mm" }, { "Spaltweite Soll", "Spaltweite", "mm" } },
        45, 165, 235, 150);

    QFrame* tab11 = b.panelFrame(QStringLiteral("Tab11"), 339, 0, 341, 451);
    QFrame* tab21 = b.panelFrame(QStringLiteral("Tab21"), 339, 0, 341, 451);
    for (QFrame* f : { tab11, tab21 })
        f->setFrameShape(QFrame::StyledPanel);
    b.setPanel(tab11);
    resultPanel(b, QStringLiteral("Spalt axial außen Vergrößerung der Spaltweite"), QStringLiteral("p"));
    b.setPanel(tab21);
    resultPanel(b, QStringLiteral("Spalt axial innen Verkleinerung der Spaltweite"), QStringLiteral("m"));
    tab21->hide();

    b.setPanel(this);
    const struct
    {
        const char* name;
        bool enlarging;
        bool active;
    } looks[] = { { "Image1", true, false },
                  { "Image2", true, true },
                  { "Image3", false, false },
                  { "Image4", false, true } };
    int x = 20;
    for (const auto& l : looks) {
        QLabel* image = b.label(QString(), x, 510, QString::fromLatin1(l.name));
        image->setGeometry(x, 510, 52, 52);
        image->setPixmap(SpaltweitenArt::look(l.enlarging, l.active));
        image->hide();
        x += 60;
    }

    ClickFrame* tab10 = b.tabButton(QStringLiteral("Tab10"), 510, 446, 80, 54);
    tab10->setToolTip(QStringLiteral("Spaltweite vergrößern"));
    ClickFrame* tab20 = b.tabButton(QStringLiteral("Tab20"), 595, 446, 80, 54);
    tab20->setToolTip(QStringLiteral("Spaltweite verkleinern"));
    for (ClickFrame* tab : { tab10, tab20 }) {
        const QString name = tab->objectName() + QStringLiteral("Image");
        ClickLabel* image = b.tabCaption(tab, name, QString());
        image->setGeometry(14, 1, 52, 52);
        connect(tab, &ClickFrame::clicked, this, [this, tab] { TabClick(tab); });
        connect(image, &ClickLabel::clicked, this, [this, image] { TabClick(image); });
    }
    get<QLabel>(QStringLiteral("Tab10Image"))->setPixmap(get<QLabel>(QStringLiteral("Image2"))->pixmap());
    get<QLabel>(QStringLiteral("Tab20Image"))->setPixmap(get<QLabel>(QStringLiteral("Image3"))->pixmap());
    tab11->raise();
    tab10->raise();

    b.standardButtons(460, 185, false);
}

void TFrameSpaltweiten::Fix()
{
    resize(width(), 500);
}

void TFrameSpaltweiten::TabClick(QObject* sender)
{
    auto* tab11 = get<QWidget>(QStringLiteral("Tab11"));
    auto* tab21 = get<QWidget>(QStringLiteral("Tab21"));
    auto picture = [this](const char* target, const char* look) {
        get<QLabel>(QString::fromLatin1(target))->setPixmap(get<QLabel>(QString::fromLatin1(look))->pixmap());
    };
    switch (tabNumber(sender)) {
    case 10:
        if (!ownVisible(tab11)) {
            tab11->show();
            tab11->raise();
            get<QWidget>(QStringLiteral("Tab10"))->raise();
            picture("Tab10Image", "Image2");
            picture("Tab20Image", "Image3");
            tab21->hide();
            get<QLabel>(QStringLiteral("Label1"))->setText(QStringLiteral("Außendurchmesser"));
        }
        break;
    case 20:
        if (!ownVisible(tab21)) {
            tab21->show();
            tab21->raise();
            get<QWidget>(QStringLiteral("Tab20"))->raise();
            picture("Tab10Image", "Image1");
            picture("Tab20Image", "Image4");
            tab11->hide();
            get<QLabel>(QStringLiteral("Label1"))->setText(QStringLiteral("Innendurchmesser"));
        }
        break;
    default:
        break;
    }
}

void TFrameSpaltweiten::BtnBerechnenClick()
{
    using namespace SpaltweitenCalc;
    if (!CheckRequiredFields(true, objectName(), QString()))
        return;
    auto in = [this](const QString& name) { return toReal(fieldText(this, name)); };
    auto out = [this](const QString& name) { return get<QLineEdit>(name); };
    auto profile = [this](const char* column, const QString& field) {
        return TFstuffn::instance().SQLgetFloat(QStringLiteral("profile"), QString::fromUtf8(column),
                                                QStringLiteral("Profil"), fieldText(this, field));
    };

    const bool ok = GuardedBlock::run([&](GuardedBlock& g) {
        const Real bO = profile("Breite", QStringLiteral("OProfil"));
        const Real hO = profile("Höhe", QStringLiteral("OProfil"));
        const Real hS = profile("Höhe", QStringLiteral("SProfil"));
        const Real eS = profile("Schwerpunkt", QStringLiteral("SProfil"));
        const Real s = in(QStringLiteral("Spaltweite"));
        const Real dk = in(QStringLiteral("Dklein"));
        const Real dg = in(QStringLiteral("Dgroß"));
        const Real m = (dk + dg) / 4;
        const Real rk = dk / 2;
        const Real rg = dg / 2;

        for (const bool inside : { false, true }) {
            auto neutral = [&](Real r) {
                return inside ? neutralInside(r, hO, hS, eS) : neutralOutside(r, hO, hS, eS);
            };
            const QString p = inside ? QStringLiteral("m") : QStringLiteral("p");
            g.write(out(p + QStringLiteral("FSWmin")), 3, slotToRun(bO, s - tolerance, neutral(m), m));
            const Real f = slotToRun(bO, s, neutral(m), m);
            g.write(out(p + QStringLiteral("FSWmid")), 3, f);
            g.write(out(p + QStringLiteral("FSWmax")), 3, slotToRun(bO, s + tolerance, neutral(m), m));
            g.write(out(p + QStringLiteral("SWmin")), 3, slotByRadius(rk, neutral(rk), bO, f));
            g.write(out(p + QStringLiteral("SWmid")), 3, slotByRatio(bO, f, m, neutral(m)));
            g.write(out(p + QStringLiteral("SWmax")), 3,
                    inside ? slotByRadius(rg, neutral(rg), bO, f) : slotByRatio(bO, f, rg, neutral(rg)));
            g.write(out(p + QStringLiteral("BRmin")), 3, neutral(rk));
            g.write(out(p + QStringLiteral("BRmax")), 3, neutral(rg));
        }
    });
    if (!ok)
        ShowWarning(true, QStringLiteral("Fehler! Bitte Eingaben überprüfen"));
}

} // namespace Tessaro
