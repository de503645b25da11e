// Random input on every page, through the steps tessaro-cli takes: texts of every kind put into the
// fields, clicks, Enter and Tab. Whatever comes, the program must not crash, no field or report
// variable may show a non-finite number, and the warning line shows only the program's own messages.
// The seed is printed with every failure; TESSARO_RANDOM_SEED=N repeats a run.
#include "TestPaths.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "app/Pages.h"
#include "app/catalogue/PageCatalog.h"
#include "cli/Driver.h"
#include "reports/document/ReportInfo.h"
#include "reports/document/ReportVariables.h"
#include "shell/core/Folders.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/Clickable.h"
#include "shell/widgets/FieldChecks.h"
#include "shell/widgets/Page.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <random>

using namespace Tessaro;
using Cli::Step;

namespace {

constexpr int kStepsPerPage = 300;
constexpr unsigned kDefaultSeed = 20261213;

// Buttons that open another window or a file dialog: their own tests drive them.
const QStringList kNotClicked { "BtnPrint", "BtnSave", "BtnOpen" };

// Everything the warning line may say.
const QSet<QString> kMessages {
    "Fehler! Bitte Eingaben überprüfen",
    "Fehler!",
    "Feld muss eine Zahl sein!",
    "Nicht in Datenbank vorhanden!",
    "Bitte alle Felder ausfüllen!",
    "Bitte Spaltweite ausfüllen!",
    "Maximaler Wert für Temperatur ist 550°C",
    "Durchbiegung > zulässige Durchbiegung",
    "max 250mm",
    "Länge Zuschnitt max 300mm!",
    "Harzfänger nicht gefunden",
    "Verbindungsfehler",
    "SQL Fehler",
    "Fehler beim Speichern",
    "Fehler beim Lesen der Datei",
    "Fehler beim Laden",
    "Bitte Bezeichnung eingeben",
    "Bitte Maske auswählen",
    "Maske mit dieser Bezeichnung bereits vorhanden!",
};

// The texts a user or a script may put anywhere.
const QStringList kOddTexts {
    "",
    "1e4932",
    "-1e4932",
    "1e-4950",
    "1e4931",
    "1e308",
    "-1e308",
    "1e-320",
    "1,7976931348623157e308",
    "NaN",
    "nan",
    "inf",
    "-inf",
    "Infinity",
    "0",
    "-0",
    "0,0",
    "9999999999999999999",
    "-9999999999999999999",
    "abc",
    "1,2,3",
    "1.2.3",
    "--5",
    "1e",
    "e5",
    ",",
    " ",
    "12abc",
    "0x1p3",
    "Ωμέγα",
    "日本語",
    "😀",
    "١٢٣",
    "１２３",
    "½",
    "\u00A05",
    "5\u200F",
    "e\u0301",
};

const QStringList kPlainNumbers { "1",    "2",   "3",   "5",  "10",  "24", "100", "219,1",
                                  "1000", "0,5", "1.5", "-7", "2,5", "80", "550", "600" };

// A text that would show a number that is not finite.
const QRegularExpression kNonFinite(QStringLiteral("(?i)(^|[^a-z])(nan|inf|infinity)([^a-z]|$)|∞"));

QString normalised(QString text)
{
    return text.replace(u'.', u',').trimmed();
}

bool reachable(const QWidget* w)
{
    return w->isVisibleTo(w->window()) && w->isEnabled();
}

// The step as a tessaro-cli argument, so a failing run can be replayed by hand as well.
QString argument(const Step& s)
{
    switch (s.kind) {
    case Step::Kind::Set:
        return QStringLiteral("set:%1=%2").arg(s.name, s.text.size() > 40 ? s.text.left(40) + u'…' : s.text);
    case Step::Kind::Select:
        return QStringLiteral("select:%1=%2").arg(s.name, s.text);
    case Step::Kind::Enter:
        return QStringLiteral("enter:") + s.name;
    case Step::Kind::Leave:
        return QStringLiteral("leave:") + s.name;
    default:
        return QStringLiteral("click:") + s.name;
    }
}

class Run
{
public:
    Run(Page* page, unsigned seed)
        : m_page(page)
        , m_random(seed)
    {
        for (QObject* c : page->components()) {
            auto* w = qobject_cast<QWidget*>(c);
            if (!w || w->objectName().isEmpty())
                continue;
            if (isPlainEdit(c))
                m_edits.append(static_cast<QLineEdit*>(c));
            else if (isPlainCombo(c))
                m_combos.append(static_cast<QComboBox*>(c));
            else if ((qobject_cast<QAbstractButton*>(c) || qobject_cast<ClickLabel*>(c)
                      || qobject_cast<ClickFrame*>(c))
                     && !kNotClicked.contains(w->objectName()))
                m_clickables.append(w);
        }
    }

    bool hasControls() const { return !m_edits.isEmpty() || !m_combos.isEmpty() || !m_clickables.isEmpty(); }

    // Rounds as a user works: every field given a text, mostly a plain number or an item of its list
    // so that calculations get far, now and then anything else; then a few clicks, Enter or Tab
    // anywhere, and a calculation. False when the page offers nothing to do.
    bool next(Step& step)
    {
        for (int attempt = 0; attempt < 3 && m_round.isEmpty(); ++attempt)
            planRound();
        if (m_round.isEmpty())
            return false;
        step = m_round.takeFirst();
        return true;
    }

    // A step whose control the steps before have hidden or locked is left out, as a user could not take it.
    bool takeable(const Step& step) const
    {
        const QWidget* w = qobject_cast<QWidget*>(m_page->component(step.name));
        if (!w)
            w = m_page->findChild<QWidget*>(step.name);
        if (!w || !reachable(w))
            return false;
        const auto* edit = qobject_cast<const QLineEdit*>(w);
        return step.kind != Step::Kind::Set || !edit || !edit->isReadOnly();
    }

    void remember(const Step& step)
    {
        m_steps.append(argument(step));
        if (step.kind == Step::Kind::Set || step.kind == Step::Kind::Select)
            m_typed.insert(normalised(step.text));
    }

    QString history() const { return m_steps.mid(qMax(0, int(m_steps.size()) - 25)).join(u' '); }

    // What the checks found wrong after the last step; empty when all is well.
    QString fault() const
    {
        for (QObject* c : m_page->components()) {
            QString text;
            if (auto* edit = qobject_cast<QLineEdit*>(c))
                text = edit->text();
            else if (auto* combo = qobject_cast<QComboBox*>(c))
                text = combo->currentText();
            else if (auto* label = qobject_cast<QLabel*>(c))
                text = label->text();
            if (showsNonFinite(text))
                return QStringLiteral("field %1 shows \"%2\"").arg(c->objectName(), text);
        }
        for (const ReportInfo& info : reportInfos())
            for (const ReportSlot& v : reportTable(info.name))
                if (showsNonFinite(v.value))
                    return QStringLiteral("report %1 variable %2 holds \"%3\"")
                        .arg(info.name, v.name, v.value);
        if (const QLabel* warning = appState().warning;
            warning && !warning->isHidden() && !kMessages.contains(warning->text()))
            return QStringLiteral("warning line shows \"%1\"").arg(warning->text());
        return {};
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    QString text(int oddPercent)
    {
        if (pick(100) >= oddPercent)
            return pick(4) > 0 ? kPlainNumbers[pick(int(kPlainNumbers.size()))]
                               : QString::number(pick(2000) - 1000) + u',' + QString::number(pick(100000));
        if (pick(10) > 0)
            return kOddTexts[pick(int(kOddTexts.size()))];
        return QString(1000 + pick(20000), QLatin1Char("9x,"[pick(3)]));
    }

    template<class T> QList<T*> reachableOf(const QList<T*>& list)
    {
        QList<T*> found;
        for (T* w : list)
            if (reachable(w))
                found.append(w);
        return found;
    }

    static Step make(Step::Kind kind, const QWidget* w, const QString& text = {})
    {
        Step s;
        s.kind = kind;
        s.name = w->objectName();
        s.text = text;
        return s;
    }

    void planRound()
    {
        const int odd = 5 + pick(30);
        for (QLineEdit* edit : reachableOf(m_edits))
            if (!edit->isReadOnly() && pick(5) > 0)
                m_round.append(make(Step::Kind::Set, edit, text(odd)));
        for (QComboBox* combo : reachableOf(m_combos)) {
            if (pick(100) < odd || combo->count() == 0)
                m_round.append(make(Step::Kind::Set, combo, text(100)));
            else
                m_round.append(make(Step::Kind::Select, combo, combo->itemText(pick(combo->count()))));
        }
        std::shuffle(m_round.begin(), m_round.end(), m_random);
        const QList<QLineEdit*> edits = reachableOf(m_edits);
        const QList<QComboBox*> combos = reachableOf(m_combos);
        const QList<QWidget*> clickables = reachableOf(m_clickables);
        for (int n = pick(4); n >= 0; --n) {
            const int roll = pick(3);
            if (roll == 0 && !clickables.isEmpty())
                m_round.append(make(Step::Kind::Click, clickables[pick(int(clickables.size()))]));
            else if (!edits.isEmpty() || !combos.isEmpty()) {
                const int i = pick(int(edits.size() + combos.size()));
                const QWidget* w
                    = i < edits.size() ? static_cast<QWidget*>(edits[i]) : combos[i - edits.size()];
                if (w->focusPolicy() != Qt::NoFocus)
                    m_round.append(make(roll == 1 ? Step::Kind::Enter : Step::Kind::Leave, w));
            }
        }
        if (const auto* calculate = m_page->findChild<QWidget*>(QStringLiteral("BtnBerechnen"));
            calculate && reachable(calculate))
            m_round.append(make(Step::Kind::Click, calculate));
        else if (!clickables.isEmpty())
            m_round.append(make(Step::Kind::Click, clickables[pick(int(clickables.size()))]));
    }

    bool showsNonFinite(const QString& text) const
    {
        return text.contains(kNonFinite) && !m_typed.contains(normalised(text));
    }

    Page* m_page;
    std::mt19937 m_random;
    QList<QLineEdit*> m_edits;
    QList<QComboBox*> m_combos;
    QList<QWidget*> m_clickables;
    QList<Step> m_round;
    QSet<QString> m_typed;
    QStringList m_steps;
};

} // namespace

class TestRandomInput : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    unsigned m_seed = kDefaultSeed;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
        Folders::setInstallFolderForTesting(QStringLiteral(TESSARO_INSTALL_TREE));
        bool given = false;
        const unsigned seed = qEnvironmentVariableIntValue("TESSARO_RANDOM_SEED", &given);
        if (given)
            m_seed = seed;
        // A crash prints no message of ours; the seed is known all the same.
        qInfo("seed %u", m_seed);
    }

    void everyPage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<unsigned>("seed");
        unsigned n = 0;
        for (const PageDescriptor& e : pageDescriptors())
            if (pageIsBuilt(e.objectName))
                QTest::newRow(qPrintable(e.objectName)) << e.objectName << m_seed + n++;
    }
    void everyPage()
    {
        QFETCH(QString, page);
        QFETCH(unsigned, seed);
        const QString repeat
            = QStringLiteral("seed %1 (repeat with TESSARO_RANDOM_SEED=%2)").arg(seed).arg(m_seed);

        TestSupport::ScriptedDialogs dialogs;
        dialogs.setDeclining(true);
        auto window = std::make_unique<TFormMain>();
        QVERIFY(window->loadedOk());
        Cli::Driver driver(*window, dialogs);
        driver.start();
        dialogs.setDeclining(false);
        QString error;
        QVERIFY2(driver.showPage(page, error), qPrintable(error));

        // The tables live as long as the process; what an earlier page left in them is not this page's.
        for (const ReportInfo& info : reportInfos())
            reportTable(info.name).clear();
        Run run(driver.page(), seed);
        QVERIFY2(run.hasControls(), qPrintable(page));
        for (int i = 0; i < kStepsPerPage; ++i) {
            Step step;
            if (!run.next(step))
                break;
            if (!run.takeable(step))
                continue;
            run.remember(step);
            // A step the page refuses (an item a pick-only list does not have) is the script's error,
            // as it would be for tessaro-cli; the page must carry on all the same.
            driver.runStep(step, error);
            // Message boxes are acknowledged and questions answered yes, as by a user who goes on.
            dialogs.clearLog();
            const QString fault = run.fault();
            QVERIFY2(fault.isEmpty(),
                     qPrintable(QStringLiteral("%1 after step %2 on %3, %4; last steps: %5")
                                    .arg(fault)
                                    .arg(i + 1)
                                    .arg(page, repeat, run.history())));
        }
    }
};

QTEST_MAIN(TestRandomInput)
#include "TestRandomInput.moc"
