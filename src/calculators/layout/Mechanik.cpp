#include "calculators/layout/Mechanik.h"

#include "shell/widgets/Clickable.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/Dialogs.h"
#include "shell/widgets/Fields.h"
#include "shell/core/FpGuard.h"
#include "refdata/Fstuffn.h"
#include "calculators/layout/MechanikCalc.h"
#include "shell/widgets/PageBuilder.h"
#include "reports/document/ReportVariables.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace Tessaro {

using namespace MechanikCalc;

namespace {

    const QString kTooHot = QStringLiteral("Maximaler Wert für Temperatur ist 550°C");
    const QString kFailure = QStringLiteral("Fehler! Bitte Eingaben überprüfen");
    // Fields whose colour carries a verdict.
    const char* const kVerdictFields[] = { "eV", "pV", "iÜ", "äWSs" };

    void setTabCaptionColor(QLabel* label, bool active)
    {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, active ? toQColor(WinColor::ActiveTabCaption) : QColor(Qt::black));
        label->setPalette(pal);
    }

    int verdictColor(bool green)
    {
        return green ? WinColor::VerdictGreen : WinColor::VerdictRed;
    }

} // namespace

TFrameMechanik::TFrameMechanik(QWidget* parent)
    : Page(QStringLiteral("FrameMechanik"), parent)
{
    buildInputs();
    buildTabs();
}

void TFrameMechanik::buildInputs()
{
    PageBuilder b(this);
    constexpr int groupX = 15, labelX = 140, fieldX = 218, unitX = 345, step = 25;
    int y = 30;
    auto group = [&](const char* caption) { b.caption(QString::fromUtf8(caption), groupX, y); };
    auto comboRow = [&](const char* label, const char* name, const char* designed) {
        b.label(QString::fromUtf8(label), labelX, y);
        b.combo(QString::fromLatin1(name), QString::fromLatin1(designed), fieldX, y);
        y += step;
    };
    auto editRow = [&](const char* label, const char* name, const char* unit) {
        y = b.inputColumn({ { label, name, unit } }, labelX, fieldX, unitX, y, step);
    };

    group("Oberflächendraht");
    comboRow("Profil", "nOProfil", "Profil");
    comboRow("Werkstoff", "nOWerkstoff", "Werkstoff");
    y += 8;
    group("Stützstab");
    comboRow("Profil", "nSProfil", "Profil");
    comboRow("Werkstoff", "nSWerkstoff", "Werkstoff");
    editRow("Anzahl", "nASS", "");
    y += 8;
    group("Stützringe");
    editRow("Anzahl", "nASR", "");
    editRow("Breite", "nBSR", "mm");
    y += 8;
    group("Durchmesser");
    editRow("Außen klein", "nAD1", "mm");
    editRow("Außen groß", "nAD2", "mm");
    y += 8;
    group("Länge");
    editRow("", "nLaenge", "mm");
    group("Spaltweite");
    editRow("", "nSW", "mm");
    group("Temperatur");
    editRow("", "nTemp", "°C");
    group("Druck");
    editRow("", "nDruck", "bar");

    b.standardButtons(440);
}

void TFrameMechanik::buildTabs()
{
    PageBuilder b(this);
    constexpr int panelX = 393, panelY = 53, panelW = 277, panelH = 360, tabW = 110, tabH = 26;

    ClickFrame* tab10 = b.tabButton(QStringLiteral("Tab10"), panelX + 8, panelY - tabH + 1, tabW, tabH);
    ClickLabel* label10 = b.tabCaption(tab10, QStringLiteral("Tab10Label"), QStringLiteral("Maße"));
    ClickFrame* tab20
        = b.tabButton(QStringLiteral("Tab20"), panelX + 10 + tabW, panelY - tabH + 1, tabW, tabH);
    ClickLabel* label20 = b.tabCaption(tab20, QStringLiteral("Tab20Label"), QStringLiteral("Festigkeiten"));
    for (ClickFrame* f : { tab10, tab20 })
        connect(f, &ClickFrame::clicked, this, &TFrameMechanik::TabClick);
    for (ClickLabel* l : { label10, label20 })
        connect(l, &ClickLabel::clicked, this, &TFrameMechanik::TabClick);
    // The labels live inside the tab buttons, not on the page.
    b.setPanel(this);

    QFrame* tab11 = b.panelFrame(QStringLiteral("Tab11"), panelX, panelY, panelW, panelH);
    QFrame* tab21 = b.panelFrame(QStringLiteral("Tab21"), panelX, panelY, panelW, panelH);
    for (QFrame* f : { tab11, tab21 })
        f->setFrameShape(QFrame::StyledPanel);

    constexpr int labelX = 10, fieldX = 180, unitX = 250, step = 25;

    b.setPanel(tab11);
    b.caption(QStringLiteral("Durchmesser"), labelX, 12);
    // Narrow enough to leave "Außen" its room; the last column lines up with the fields below.
    const int colX[] = { 54, 117, 180 };
    const char* colNames[] = { "klein", "mittel", "groß" };
    for (int i = 0; i < 3; ++i)
        b.label(QString::fromUtf8(colNames[i]), colX[i] + 14, 34);
    const char* outer[] = { "nADk", "nADm", "nADg" };
    const char* inner[] = { "nIDk", "nIDm", "nIDg" };
    b.label(QStringLiteral("Außen"), labelX, 56);
    b.label(QStringLiteral("Innen"), labelX, 81);
    for (int i = 0; i < 3; ++i) {
        b.result(QString::fromLatin1(outer[i]), colX[i], 56, 60);
        b.result(QString::fromLatin1(inner[i]), colX[i], 81, 60);
    }
    b.label(QStringLiteral("mm"), 246, 56);
    b.label(QStringLiteral("mm"), 246, 81);
    int y = b.resultColumn(
        { { "Länge ungestützt", "nLaengeU", "mm" }, { "Abstand Stützstäbe", "Abstand", "mm" } }, labelX,
        fieldX, unitX, 118, step);
    b.caption(QStringLiteral("Äquivalente Abmessungen"), labelX, y + 12);
    y += 37;
    // Set close to the field, clear of the long labels in front.
    for (int row = 0; row < 2; ++row) {
        QLabel* l = b.label(QStringLiteral("(mittel)"), 0, y + row * step);
        l->move(fieldX - l->width() - 2, l->y());
    }
    b.resultColumn({ { "Außendurchmesser", "äAD", "mm" },
                     { "Innendurchmesser", "äID", "mm" },
                     { "Wandstärke ist", "äWSi", "mm" },
                     { "Wandstärke soll", "äWSs", "mm" } },
                   labelX, fieldX, unitX, y, step);

    b.setPanel(tab21);
    b.caption(QStringLiteral("Außendruckfestigkeit"), labelX, 12);
    y = b.resultColumn({ { "elastische Verformung", "eV", "bar" }, { "plastische Verformung", "pV", "bar" } },
                       labelX, fieldX, unitX, 37, step);
    b.caption(QStringLiteral("Innendruckfestigkeit"), labelX, y + 12);
    y = b.resultColumn({ { "innerer Überdruck", "iÜ", "bar" } }, labelX, fieldX, unitX, y + 37, step);
    b.resultColumn({ { "Zugfestigkeit Stäbe", "ZSt", "t" }, { "Bruchkraft", "BK", "t" } }, labelX, fieldX,
                   unitX, y + 12, step);

    tab21->hide();
    tab11->raise();
    tab10->raise();
    tab20->raise();
    tab10->raise();
    setTabCaptionColor(label10, true);
    setTabCaptionColor(label20, false);
}

QLineEdit* TFrameMechanik::out(const char* name) const
{
    return get<QLineEdit>(QString::fromUtf8(name));
}

QString TFrameMechanik::text(const char* name) const
{
    return fieldText(this, QString::fromUtf8(name));
}

void TFrameMechanik::TabClick()
{
    const int tab = tabNumber(sender());
    if (tab != 10 && tab != 20)
        return;
    const bool first = tab == 10;
    auto* show = get<QWidget>(first ? QStringLiteral("Tab11") : QStringLiteral("Tab21"));
    auto* hide = get<QWidget>(first ? QStringLiteral("Tab21") : QStringLiteral("Tab11"));
    if (!show->isHidden())
        return;
    show->show();
    show->raise();
    get<QWidget>(first ? QStringLiteral("Tab10") : QStringLiteral("Tab20"))->raise();
    hide->hide();
    setTabCaptionColor(get<QLabel>(QStringLiteral("Tab10Label")), first);
    setTabCaptionColor(get<QLabel>(QStringLiteral("Tab20Label")), !first);
}

void TFrameMechanik::BtnLeerenClick()
{
    if (!get<QWidget>(QStringLiteral("Tab11"))->isHidden()) {
        ClearFields(objectName(), QStringLiteral("Tab11"), {});
        return;
    }
    ClearFields(objectName(), QStringLiteral("Tab21"), {});
    for (const char* name : kVerdictFields)
        setFieldColor(out(name), WinColor::ResultField);
}

bool TFrameMechanik::temperatureTooHigh()
{
    Real t = 0;
    // A temperature that is no number is left to the calculation, which reports it.
    if (text("nTemp").isEmpty() || !parseNumber(text("nTemp"), t) || !(t > 550))
        return false;
    ShowWarning(true, kTooHot);
    // Deferred: on leaving the field Qt is still moving the focus away. The control that had the
    // focus meanwhile was never really entered and is not checked, which would hide the warning.
    QWidget* temp = get<QWidget>(QStringLiteral("nTemp"));
    QTimer::singleShot(0, temp, [this, temp] {
        m_refocusing = true;
        temp->setFocus(Qt::OtherFocusReason);
        m_refocusing = false;
    });
    return true;
}

void TFrameMechanik::PressEnter(QWidget* sender)
{
    if (!ValidateField(sender))
        return;
    if (temperatureTooHigh())
        return;
    ShowWarning(false);
    BtnBerechnenClick();
}

void TFrameMechanik::TemperaturExit(QWidget* sender)
{
    if (!ValidateField(sender))
        return;
    if (temperatureTooHigh())
        return;
    ShowWarning(false);
}

bool TFrameMechanik::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            PressEnter(static_cast<QWidget*>(watched));
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && m_refocusing) {
        return QWidget::eventFilter(watched, event);
    } else if (event->type() == QEvent::FocusOut && watched->objectName() == QLatin1String("nTemp")) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !isRefocusing())
            TemperaturExit(static_cast<QWidget*>(watched));
        // The shared exit check would hide the temperature warning again.
        return QWidget::eventFilter(watched, event);
    }
    return Page::eventFilter(watched, event);
}

void TFrameMechanik::BtnBerechnenClick()
{
    if (!CheckRequiredFields(true, objectName(), QString()))
        return;
    if (!GuardedBlock::run([this](GuardedBlock& g) { calculate(g); }))
        ShowWarning(true, kFailure);
}

void TFrameMechanik::calculate(GuardedBlock& g)
{
    TFstuffn& db = TFstuffn::instance();
    auto in = [this](const char* name) { return toReal(text(name)); };
    const QString profile = QStringLiteral("profile");
    const QString materials = QStringLiteral("werkstoffe");
    const QString profileKey = QStringLiteral("Profil");
    const QString materialKey = QStringLiteral("Werkstoff");
    auto profileValue = [&](const char* column, const char* combo) {
        return db.SQLgetFloat(profile, QString::fromUtf8(column), profileKey, text(combo));
    };
    auto materialValue = [&](const QString& column, const char* combo) {
        return db.SQLgetFloat(materials, column, materialKey, text(combo));
    };

    const Real bO = profileValue("Breite", "nOProfil");
    const Real iO = profileValue("lx", "nOProfil");
    const Real hO = profileValue("Höhe", "nOProfil");
    const Real bS = profileValue("Breite", "nSProfil");
    const Real hS = profileValue("Höhe", "nSProfil");
    const Real aS = profileValue("Fläche", "nSProfil");
    const Real iS = profileValue("lx", "nSProfil");
    const Real eO = materialValue(QStringLiteral("EModul"), "nOWerkstoff");

    const QString column = yieldColumn(roundedTemperature(in("nTemp")));
    // No column (below 0 or above 550 °C) reads as no yield strength, as a stored 0 does.
    auto yieldOf
        = [&](const char* combo) { return column.isEmpty() ? Real(0) : materialValue(column, combo); };
    auto noYield = [this](const char* combo) {
        ShowWarning(true, QStringLiteral("Fehler!"));
        Dialogs::inform(QStringLiteral("Für den Werkstoff ") + text(combo)
                        + QStringLiteral(" ist keine Dehngrenze bei ") + text("nTemp")
                        + QStringLiteral("°C vorhanden.") + QStringLiteral("\n\r")
                        + QStringLiteral("Bitte Datenbank erweitern!"));
    };
    const Real kO = yieldOf("nOWerkstoff");
    if (kO == 0)
        return noYield("nOWerkstoff");
    const Real eS = materialValue(QStringLiteral("EModul"), "nSWerkstoff");
    const Real rm = materialValue(QStringLiteral("Zugfestigkeit"), "nSWerkstoff");
    const Real kS = yieldOf("nSWerkstoff");
    if (kS == 0)
        return noYield("nSWerkstoff");

    // The material with the lower yield strength supplies both K and E.
    const bool wireGoverns = kO <= kS;
    const Real k = wireGoverns ? kO : kS;
    const Real e = 1000 * (wireGoverns ? eO : eS);

    g.write(out("nADk"), 2, in("nAD1"));
    g.write(out("nADg"), 2, in("nAD2"));
    const Real dk = in("nADk");
    const Real dg = in("nADg");
    g.write(out("nIDk"), 2, innerDiameter(dk, hS, hO));
    g.write(out("nIDg"), 2, innerDiameter(dg, hS, hO));
    const Real dam = (dg + dk) / 2;
    const Real dik = innerDiameter(dk, hS, hO);
    const Real dim = (innerDiameter(dg, hS, hO) + dik) / 2;
    g.write(out("nADm"), 2, dam);
    g.write(out("nIDm"), 2, dim);

    const Real f = tolerance(dam, dim);
    const Real lu = unsupportedLength(in("nLaenge"), in("nBSR"), in("nASR"));
    g.write(out("nLaengeU"), 2, lu);
    const Real ts = rodPitch(dim, in("nASS"));
    g.write(out("Abstand"), 2, ts);

    const Real sO = wireLayer(iO, in("nSW"), bO);
    const Real sS = rodLayer(iS, ts, bS);
    const Real se = equivalentWall(sO, sS);
    const Real dm = (dam + dim) / 2;
    const Real dae = dm + (se / 2) * 2;
    const Real die = dm - (se / 2) * 2;
    g.write(out("äAD"), 2, dae);
    g.write(out("äID"), 2, die);
    g.write(out("äWSi"), 4, se);

    const Real c = effectiveWall(se);
    const Real z = auxiliaryZ(dam, lu);
    const Real n1 = bucklingWavesRaw(dam, lu, c);
    g.check(z);
    g.check(n1);
    const int n = bucklingWaves(n1);
    if (z > n) {
        ShowWarning(true, kFailure);
        Dialogs::inform(QStringLiteral("Fehler: Hilfswert (Z) > Anzahl Einbeulwellen (n)"));
        return;
    }

    g.write(out("eV"), 4, elasticPressure(n, z, c, dam, e));
    const Real u = outOfRoundness(dim, f);
    const Real luAgain = unsupportedLength(in("nLaenge"), in("nBSR"), in("nASR"));
    g.write(out("pV"), 4, plasticPressure(dam, luAgain, u, c, k));
    const bool plastic = plasticGoverns(in("pV"), in("eV"));
    setFieldColor(out("pV"), verdictColor(plastic));
    setFieldColor(out("eV"), verdictColor(!plastic));

    g.write(out("iÜ"), 4, internalPressure(k, c, dae, se));
    const Real ratio = dae / die;
    g.check(ratio);
    setFieldColor(out("iÜ"), verdictColor(internalPressureValid(ratio, dam)));

    const Real sReq = requiredWall(in("nDruck"), dae, k);
    g.write(out("äWSs"), 4, sReq);
    setFieldColor(out("äWSs"), verdictColor(wallSufficient(sReq, se)));

    const Real rods = in("nASS");
    g.write(out("ZSt"), 2, rodTensileCapacity(rods, aS, rm, kS));
    g.write(out("BK"), 2, breakingForce(rods, aS, rm));

    auto colorOf = [this](const char* name) { return fieldColor(out(name)).value_or(WinColor::ResultField); };
    auto dec4 = [](Real v) { return FormatNumber(4, v); };
    struct Var
    {
        const char* name;
        QString value;
        int color = 0;
    };
    const Var vars[] = {
        { "%ad1%", text("nADk") },
        { "%id1%", text("nIDk") },
        { "%ad2%", text("nADg") },
        { "%id2%", text("nIDg") },
        { "%adm%", text("nADm") },
        { "%idm%", text("nIDm") },
        { "%l%", text("nLaenge") },
        { "%nsr%", text("nASR") },
        { "%bsr%", text("nBSR") },
        { "%lu%", text("nLaengeU") },
        { "%tol%", formatGeneral(f) },
        { "%pod%", text("nOProfil") },
        { "%pss%", text("nSProfil") },
        { "%nss%", text("nASS") },
        { "%pitch%", text("Abstand") },
        { "%sw%", text("nSW") },
        { "%mat%", kS < kO ? text("nSWerkstoff") : text("nOWerkstoff") },
        { "%e%", formatGeneral(e) },
        { "%k%", formatGeneral(k) },
        { "%t%", text("nTemp") },
        { "%p%", text("nDruck") },
        { "%q%", QStringLiteral("0,3") },
        { "%s1%", QStringLiteral("3") },
        { "%s2%", QStringLiteral("1,6") },
        { "%s3%", QStringLiteral("1,5") },
        { "%v%", QStringLiteral("0,85") },
        { "%c1%", QStringLiteral("0") },
        { "%c2%", QStringLiteral("0,1") },
        { "%bo%", formatGeneral(bO) },
        { "%ho%", formatGeneral(hO) },
        { "%bs%", formatGeneral(bS) },
        { "%hs%", formatGeneral(hS) },
        { "%lo%", dec4(iO) },
        { "%ls%", dec4(iS) },
        { "%hoe%", dec4(sO) },
        { "%hsw%", dec4(sS) },
        { "%hsw50%", dec4(sS * 0.5L) },
        { "%he1%", dec4(se) },
        { "%ade%", text("äAD") },
        { "%ide%", text("äID") },
        { "%z%", dec4(z) },
        { "%n1%", dec4(n1) },
        { "%n2%", formatGeneral(n) },
        { "%pe%", text("eV"), colorOf("eV") },
        { "%u%", dec4(u) },
        { "%pp%", text("pV"), colorOf("pV") },
        { "%adeide%", dec4(ratio) },
        { "%pi%", text("iÜ"), colorOf("iÜ") },
        { "%he2%", text("äWSs"), colorOf("äWSs") },
    };
    VariableTable& table = prepareReportTable(reportName());
    for (const Var& v : vars)
        SetReportVariable(table, QString::fromLatin1(v.name), v.value, v.color);
}

} // namespace Tessaro
