/*
 * Builds the flat-screen statics page with three tabs, keeps the load inputs of the screen and
 * strut tabs equal, and turns the shown tab's inputs into results and a report. The constructor
 * builds every panel first, then wireShared connects the named widgets to their handlers. Edits on
 * either tab run InputChange, which copies the shared fields from the shown tab to the other under
 * the m_copying flag. The calculate button runs only the shown tab's computation into one
 * Quantities value and then fills the report from it.
 */
#include "calculators/layout/Statik.h"

#include "reports/document/ReportFill.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/PageBuilder.h"
#include "shell/widgets/Tabs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace Tessaro {

using namespace StatikCalc;

namespace {

    // The load inputs both tabs share, in the order they are copied.
    const std::pair<const char*, const char*> kShared[] = {
        { "nAD", "n2AD" },
        { "nID", "n2ID" },
        { "nGSieb", "n2GSieb" },
        { "nGStütz", "n2GStütz" },
        { "nWerkstoff", "n2Werkstoff" },
        { "nDruck", "n2Druck" },
        { "nBeladung1", "n2Beladung1" },
        { "nBeladung2", "n2Beladung2" },
    };

    // The inputs whose changes keep the shared ones equal.
    const char* const kInputs[]
        = { "nOProfil",    "nSProfil", "nAD",         "nID",        "nAStaebe",   "nAStreben",
            "nGSieb",      "nGStütz",  "nWerkstoff",  "nDruck",     "nBeladung1", "nBeladung2",
            "n2AD",        "n2ID",     "n2SSH",       "n2SSL",      "n2GSieb",    "n2GStütz",
            "n2Werkstoff", "n2Druck",  "n2Beladung1", "n2Beladung2" };

    const QString kMaterialMarker = QStringLiteral("Werkstoff");

    // A material combo box still waiting for its list keeps its marker text: the main window
    // looks for it when it hands out the lists.
    bool awaitingList(const QComboBox* c)
    {
        return c->count() == 0 && c->currentText() == kMaterialMarker;
    }

} // namespace

TFrameStatik::TFrameStatik(QWidget* parent)
    : Page(QStringLiteral("FrameStatik"), parent)
{
    // The tab buttons sit side by side at x 350, 460 and 570 as screen, struts, alt, although alt
    // is declared first; .first names id 20, the screen tab.
    constexpr int tabY = 446, tabW = 105, tabH = 54;
    auto* tabs = new TabStrip(
        this,
        { { 10, QRect(570, tabY, tabW, tabH), QStringLiteral("Tab10Label"), QStringLiteral("alt") },
          { 20, QRect(350, tabY, tabW, tabH), QStringLiteral("Tab20Label"),
            QStringLiteral("Sieb- konstruktion") },
          { 30, QRect(460, tabY, tabW, tabH), QStringLiteral("Tab30Label"),
            QStringLiteral("Stützstreben") } },
        { .panel = QRect(0, 0, 680, 452), .first = 20 });
    PageBuilder b(this);
    tabs->buildPanels(b);
    // The old checks name their labels themselves; built first, no generated name can take one.
    b.setPanel(tabs->panel(10));
    buildAlt(b);
    b.setPanel(tabs->panel(20));
    buildSieb(b);
    b.setPanel(tabs->panel(30));
    buildStreben(b);

    b.setPanel(this);
    tabs->buildButtons(b);
    // The screen tab's caption has two parts on a 105-pixel button, so it may wrap.
    get<QLabel>(QStringLiteral("Tab20Label"))->setWordWrap(true);
    tabs->finish();
    b.standardButtons(460, 80);
    // This comes last because it finds every control by name, and all of them exist only now.
    wireShared();
}

void TFrameStatik::wireShared()
{
    // A change in any listed field, shared or not, runs a full pass over all shared pairs.
    for (const char* name : kInputs) {
        QObject* c = component(QString::fromUtf8(name));
        if (auto* combo = qobject_cast<QComboBox*>(c))
            connect(combo, &QComboBox::editTextChanged, this, [this] { InputChange(); });
        else if (auto* edit = qobject_cast<QLineEdit*>(c))
            connect(edit, &QLineEdit::textChanged, this, [this] { InputChange(); });
    }
    for (const char* name : { "ComboBox1", "ComboBox2" }) {
        auto* combo = get<QComboBox>(QString::fromLatin1(name));
        // activated fires only on a user's pick, so the setCurrentIndex calls inside
        // ComboBoxChange do not call it again.
        connect(combo, &QComboBox::activated, this, [this, combo] { ComboBoxChange(combo); });
        wireField(combo, EnterHook);
    }
    for (const char* name : { "RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4" }) {
        auto* radio = get<QRadioButton>(QString::fromLatin1(name));
        connect(radio, &QAbstractButton::clicked, this, [this, radio] { RadioButtonClick(radio); });
        wireField(radio, EnterHook);
    }
    auto* list = get<QComboBox>(QStringLiteral("auswahl"));
    connect(list, &QComboBox::activated, this, [this] { auswahlChange(); });
    wireField(list, EnterHook);
    // After the file's own handler: the captions it brought back decide the shape.
    connect(get<QAbstractButton>(QStringLiteral("BtnOpen")), &QAbstractButton::clicked, this,
            [this] { shapeFromCaptions(); });
}

void TFrameStatik::InputChange()
{
    // Setting a target's text fires that field's own change signal, which lands here again; the
    // flag makes the nested call return at once.
    if (m_copying)
        return;
    const QString shown = shownPanel();
    const bool fromSieb = shown == QLatin1String("Tab21");
    // Only the screen and strut panels copy. With any other panel shown, the shared fields are
    // left as they are.
    if (!fromSieb && shown != QLatin1String("Tab31"))
        return;
    m_copying = true;
    // The direction follows the shown panel: from Tab21 each first name is the source, and from
    // Tab31 each second name is.
    for (const auto& [sieb, streben] : kShared) {
        QObject* from = component(QString::fromUtf8(fromSieb ? sieb : streben));
        QObject* to = component(QString::fromUtf8(fromSieb ? streben : sieb));
        if (auto* edit = qobject_cast<QLineEdit*>(from)) {
            // Both controls of a pair are of one kind, so the source's type decides how the target
            // is cast.
            auto* target = static_cast<QLineEdit*>(to);
            // Only a differing text is written, which keeps needless change signals and nested
            // calls out.
            if (target->text() != edit->text())
                target->setText(edit->text());
            continue;
        }
        auto* combo = static_cast<QComboBox*>(from);
        auto* target = static_cast<QComboBox*>(to);
        // A combo still holding the material marker is skipped on either side, so the marker is
        // neither copied nor overwritten before the list arrives.
        if (!awaitingList(combo) && !awaitingList(target) && target->currentText() != combo->currentText())
            target->setEditText(combo->currentText());
    }
    m_copying = false;
}

void TFrameStatik::ComboBoxChange(QComboBox* sender)
{
    // Index 0 gives the captions Außen and Innen; any other index gives Länge and Breite and shows
    // the two extra labels.
    const bool sides = sender->currentIndex() != 0;
    auto caption = [this](const char* name, const char* text) {
        auto* l = get<QLabel>(QString::fromLatin1(name));
        l->setText(QString::fromUtf8(text));
        // The label is widened to the new text plus 4 pixels, and its height is kept.
        l->resize(l->sizeHint().width() + 4, l->height());
    };
    caption("varLabel1", sides ? "Länge" : "Außen");
    caption("varLabel3", sides ? "Länge" : "Außen");
    caption("varLabel2", sides ? "Breite" : "Innen");
    caption("varLabel4", sides ? "Breite" : "Innen");
    get<QLabel>(QStringLiteral("Label48"))->setVisible(sides);
    get<QLabel>(QStringLiteral("Label86"))->setVisible(sides);
    // Both tabs' shape lists get the same index, whichever one sent the change.
    get<QComboBox>(QStringLiteral("ComboBox1"))->setCurrentIndex(sides ? 1 : 0);
    get<QComboBox>(QStringLiteral("ComboBox2"))->setCurrentIndex(sides ? 1 : 0);
}

void TFrameStatik::shapeFromCaptions()
{
    auto* shape = get<QComboBox>(QStringLiteral("ComboBox1"));
    // The caption Länge on varLabel3 means index 1; any other caption means index 0.
    shape->setCurrentIndex(text("varLabel3") == QStringLiteral("Länge") ? 1 : 0);
    ComboBoxChange(shape);
}

void TFrameStatik::RadioButtonClick(QAbstractButton* sender)
{
    const QString name = sender->objectName();
    // Buttons 1 and 3 mean entry by mass, and 2 and 4 entry by pressure. The matching button on
    // each tab is checked, so both tabs always agree.
    const bool byMass = name == QLatin1String("RadioButton1") || name == QLatin1String("RadioButton3");
    get<QRadioButton>(QString::fromLatin1(byMass ? "RadioButton1" : "RadioButton2"))->setChecked(true);
    get<QRadioButton>(QString::fromLatin1(byMass ? "RadioButton3" : "RadioButton4"))->setChecked(true);
    auto mode = [this](const char* name, bool writable) {
        out(name)->setReadOnly(!writable);
        color(name, writable ? WinColor::White : WinColor::ResultField);
    };
    // The chosen way's fields are writable and white, and the other pair becomes read-only in the
    // result colour.
    for (const char* name : { "nBeladung1", "n2Beladung1" })
        mode(name, byMass);
    for (const char* name : { "nBeladung2", "n2Beladung2" })
        mode(name, !byMass);
}

void TFrameStatik::Fix()
{
    auswahlChange();
}

void TFrameStatik::BtnLeerenClick()
{
    const QString panel = shownPanel();
    // Colours and pick lists are not handled by clearPanel, so they are reset per panel below.
    clearPanel(panel, {});
    // A pick list cannot take an empty text; it is left without a selection instead.
    auto unselect
        = [this](const char* name) { get<QComboBox>(QString::fromLatin1(name))->setCurrentIndex(-1); };
    if (panel == QLatin1String("Tab11")) {
        color("Ausgabe1", WinColor::ResultField);
        unselect("auswahl");
    } else if (panel == QLatin1String("Tab21")) {
        unselect("ComboBox1");
    } else {
        unselect("ComboBox2");
        color("n2SDB1", WinColor::ResultField);
        color("n2SDB2", WinColor::ResultField);
    }
}

void TFrameStatik::BtnBerechnenClick()
{
    Quantities q;
    auto block = [this](const char* panel, const std::function<void(GuardedBlock&)>& body) {
        const QString name = QString::fromLatin1(panel);
        // A block runs only for the shown panel and only when its required fields are filled, so
        // at most one of the three computes.
        if (shownPanel() == name && requiredFilled(name))
            calculate(body, Required::Skip);
    };
    block("Tab11", [&](GuardedBlock& g) { computeAlt(g, q); });
    block("Tab21", [&](GuardedBlock& g) { computeSieb(g, q); });
    block("Tab31", [&](GuardedBlock& g) { computeStreben(g, q); });
    // The report is filled even when no block ran, from whatever q then holds.
    fillStatikReport(q);
}

void TFrameStatik::fillStatikReport(const Quantities& q)
{
    using namespace Vars;
    // The shape for the report comes from ComboBox1 on the screen tab only.
    const bool diameter = diameterShape("ComboBox1");
    // A value not shown is written empty. So of %ad% and %b% only one carries nAD, and of %id% and
    // %l% only one carries nID.
    auto shape = [this](const char* name, const char* field, bool shown) {
        return value(name, shown ? text(field) : QString());
    };
    // No verdict without a strut deflection; equal values count as exceeded.
    int bed = WinColor::White;
    Real actual = 0, allowable = 0;
    // The verdict stays white when n2SDB1 is empty or when either field does not parse.
    if (!text("n2SDB1").isEmpty() && parseNumber(text("n2SDB1"), actual)
        && parseNumber(text("n2SDB2"), allowable))
        bed = deflectionExceeded(allowable, actual) ? WinColor::VerdictRed : WinColor::VerdictGreen;

    fillReport(reportName(),
               { shape("%ad%", "nAD", diameter),
                 shape("%id%", "nID", diameter),
                 shape("%b%", "nAD", !diameter),
                 shape("%l%", "nID", !diameter),
                 value("%a%", formatNumber(2, q.a)),
                 field("%pod%", "nOProfil"),
                 field("%pss%", "nSProfil"),
                 field("%pitch%", "nAStaebe"),
                 field("%mat%", "nWerkstoff"),
                 field("%msi%", "nGSieb"),
                 field("%hbar%", "n2SSH"),
                 field("%lbar%", "n2SSL"),
                 field("%pbar%", "nAStreben"),
                 field("%mst%", "nGStütz"),
                 value("%e%", formatNumber(1, q.e)),
                 field("%p%", "nDruck"),
                 field("%m%", "nBeladung1"),
                 value("%bo%", formatGeneral(q.bO)),
                 value("%so%", formatGeneral(q.eO)),
                 value("%io%", formatGeneral(q.iO)),
                 value("%bs%", formatGeneral(q.bS)),
                 value("%hs%", formatGeneral(q.hS)),
                 value("%is%", formatGeneral(q.iS)),
                 value("%fd%", formatNumber(4, q.pd)),
                 value("%fl%", formatNumber(4, q.pl)),
                 value("%fw%", formatNumber(4, q.pw)),
                 value("%fs%", formatNumber(4, q.q)),
                 field("%bsod%", "nOBS"),
                 field("%bsss%", "nSBS"),
                 field("%dbod%", "nODB"),
                 field("%dbss%", "nSDB"),
                 field("%bsbar%", "n2SBS"),
                 field("%dbbar%", "n2SDB1"),
                 field("%dbbarmax%", "n2SDB2"),
                 coloured("%bed%", QString(), bed) },
               reader());
}

} // namespace Tessaro
