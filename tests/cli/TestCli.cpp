/*
 * Checks that the command-line program gives the same results as the in-process main window, and
 * that its output, errors and reports behave as scripts expect. Most tests start the installed
 * executable through runCli/startCli, with the per-user data folder and working directory pointed
 * at temporary folders. They then parse its standard output as JSON, or turn the PDFs it writes
 * into text with pdftotext. sameFieldsAsGui replays each step list twice: through driveGui on a
 * real TFormMain, and through the command line. It then compares every field. initTestCase must
 * run first, because it points this process's data folder and installation folder at the test
 * tree.
 */
#include "TestPaths.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "app/Pages.h"
#include "app/catalogue/PageCatalog.h"
#include "cli/Help.h"
#include "cli/Output.h"
#include "shell/core/Folders.h"
#include "shell/core/IniFile.h"
#include "shell/core/Version.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/CalcFile.h"
#include "shell/widgets/Page.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Tessaro;

namespace {

// Result of one finished command-line run. status stays -1 when the process did not exit normally,
// so a crash never passes as success. out and err hold the complete streams.
struct CliRun
{
    int status = -1;
    QByteArray out;
    QByteArray err;
    // Reads standard output as one JSON object. Output that is not a single object gives an empty
    // object, so any field lookup on it then fails in the test's comparisons.
    QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
};

// Steps in the command-line step syntax "verb:NAME=TEXT"; a decimal comma here stays as typed.
const QStringList kVolumenstromInputs { "set:nVSmax=1000", "set:nVSmin=800",  "set:nDichte=1,29",
                                        "set:pDruckMax=5", "set:pDruckMin=3", "set:pTempMax=80",
                                        "set:pTempMin=20" };

const QStringList& kMechanikSteps = TestSupport::mechanikExampleSteps();

// The base case of tests/data/mengen/expected.txt, the inner diameter typed with a point.
const QStringList kMengenInputs { "set:O_Werkstoff=1.4571", "set:O_Profil=V 150",     "set:Spaltweite=0,5",
                                  "set:S_Werkstoff=1.4301", "set:S_Profil=T 300",     "set:Anzahl=24",
                                  "set:Innen=200.5",        "set:Schnittlaenge=1500", "set:Filter_pro_S=3",
                                  "set:Anzahl_S=4",         "set:Zuschlag=10" };
// Case "base" of tests/data/hydraulik/expected.txt without the pipe's inner diameter.
const QStringList kHydraulikInputs { "set:O_Profil=V 150",   "set:S_Profil=T 300", "set:Anzahl=24",
                                     "set:Volumenstrom=850", "set:Dichte=998,2",   "set:ADklein=219,1",
                                     "set:ADgroß=219,1",     "set:Laenge=1000",    "set:Spaltweite=0,5" };
// Case "klemmring" of tests/data/mechanikallg/expected.txt, on the third tab of its page.
const QStringList kKlemmringSteps { "click:Tab30Label",       "set:T3KFAD=300", "set:T3KFWS=3",
                                    "set:T3Werkstoff=1.4404", "set:T3Druck=16", "set:T3Temp=200" };

// Folders a first start creates below the per-user folder. simultaneousFirstStarts also compares
// the folder's full listing against this list, so its order must match QDir::Name sorting.
const QStringList kSeedFolders { "Datenbanken", "Masken", "data" };

// Order placeholders a report still prints as such.
QStringList orderPlaceholders(const QString& text)
{
    // Case-insensitive, so a placeholder written in another case in a template is still found;
    // captured() yields the whole match, percent signs included.
    static const QRegularExpression token(
        QStringLiteral("%(customer|ordernumber|workingnumber|manufacturer|object|drawingnumber|rev)%"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (auto it = token.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    return found;
}

// A paragraph, a table of two-line rows, a paragraph, a table of two rows and a closing paragraph.
QByteArray longTableTemplate(int rows, bool kept)
{
    // Cell definitions shared by every row; prefixed with the row start and, when kept is true,
    // the row-keeping control word.
    const QByteArray cells = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\cellx4535"
                             "\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\cellx9637\n";
    const QByteArray row = "\\trowd" + QByteArray(kept ? "\\trkeep" : "") + cells;
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\paperw11906\\paperh16838"
                     "\\margl1134\\margr1134\\margt1134\\margb1134\n"
                     "\\pard\\plain Einleitung\\par\n";
    // Each of the first table's rows holds two paragraphs in its first cell. With rows = 3 that
    // gives the texts "Reihe 1 oben" and "Reihe 1 unten" up to "Reihe 3 unten", which
    // longTablePrintsWhatFollows then looks for in this order.
    for (int i = 1; i <= rows; ++i) {
        const QByteArray n = QByteArray::number(i);
        rtf += row + "\\pard\\plain\\intbl Reihe " + n + " oben\\par Reihe " + n + " unten\\cell Wert " + n
            + "\\cell\\row\n";
    }
    rtf += "\\pard\\plain Anhang\\par\n";
    // The second table always has two rows, whatever rows is, so the text after a long table is
    // checked against a short one too.
    for (int i = 1; i <= 2; ++i)
        rtf += row + "\\pard\\plain\\intbl Kurz " + QByteArray::number(i) + "\\cell Nachtrag\\cell\\row\n";
    rtf += "\\pard\\plain Schlusswort\\par}";
    return rtf;
}

// The files below a folder, each with its size; data0 and data1 by name only, start-up rewrites them.
QStringList filesIn(const QString& folder)
{
    QStringList files;
    // Hidden files count and subfolders are walked, so a leftover staging file anywhere below the
    // folder changes the list.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        // Paths are relative to folder, so listings of two different roots can be compared entry
        // for entry.
        const QString name = QDir(folder).relativeFilePath(f.filePath());
        const bool rewritten = name == QLatin1String("data0") || name == QLatin1String("data1");
        // Every other file is listed as its relative path, a space and its byte size, so a
        // truncated or partly copied file shows as a different entry.
        files.append(rewritten ? name : name + u' ' + QString::number(f.size()));
    }
    // Sorted because QDirIterator's order is not fixed; QCOMPARE on two lists needs the same
    // order.
    files.sort();
    return files;
}

// The installation's seed folders as a first start finds them.
QStringList seedFiles(const QString& folder)
{
    QStringList files;
    // Each seed folder's files are prefixed with the folder name, for example "Datenbanken/"
    // before the database, giving one flat list for the whole tree.
    for (const QString& seed : kSeedFolders)
        for (const QString& f : filesIn(folder + u'/' + seed))
            files.append(seed + u'/' + f);
    return files;
}

// The extra steps always come after the base inputs, so a trailing "enter:" or "click:" acts on
// fields already filled.
QStringList withInputs(const QStringList& inputs, const QStringList& more)
{
    return inputs + more;
}

// Leaving a field turns its point into a comma, so a missed exit check shows in the text.
// Steps for the pages whose fields we know; every other built page is computed with empty fields.
QList<std::pair<QString, QStringList>> knownSteps(const QString& page)
{
    // Each case is a row label and the steps run on both the window and the command line;
    // sameFieldsAsGui_data turns every case into one data row.
    if (page == QLatin1String("FrameVolumenstrom"))
        return {
            { "computed by Enter", withInputs(kVolumenstromInputs, { "enter:pTempMin" }) },
            { "text left in a field",
              { "set:nVSmax=1000", "set:nDichte=1.5x", "leave:nDichte", "click:BtnBerechnen" } },
            { "computed and cleared",
              withInputs(kVolumenstromInputs, { "click:BtnBerechnen", "click:BtnLeeren" }) },
        };
    if (page == QLatin1String("FrameMengen"))
        return {
            { "computed by Enter in the slot width", withInputs(kMengenInputs, { "enter:Spaltweite" }) },
            { "Enter elsewhere does nothing", withInputs(kMengenInputs, { "enter:Innen" }) },
            { "another height after a calculation",
              withInputs(kMengenInputs, { "click:BtnBerechnen", "click:RadioButton2", "click:Tab40" }) },
        };
    if (page == QLatin1String("FrameHydraulik"))
        return {
            { "pipe typed with a point, computed by Enter",
              withInputs(kHydraulikInputs, { "set:IDRohr=150.0", "enter:IDRohr" }) },
            { "computed without the pipe, FITO tab shown",
              withInputs(kHydraulikInputs, { "click:BtnBerechnen", "click:Tab20Image" }) },
        };
    if (page == QLatin1String("FrameMechanikAllg"))
        return {
            { "another tab computed by Enter", withInputs(kKlemmringSteps, { "enter:T3Temp" }) },
            { "point left in a field", { "set:T1bWS=2.5", "leave:T1bWS", "click:BtnBerechnen" } },
        };
    if (page == QLatin1String("FrameSattelliste"))
        return { { "a range chosen", { "select:auswahl=600 - 850" } } };
    // Ring diameters left fill the grooves and the bar's size; the tab is chosen by a click.
    if (page == QLatin1String("FrameFtgEinheiten"))
        return {
            { "Stabstahl with defaults",
              { "click:Tab30Label", "set:T3ADr=500", "set:T3IDr=400", "set:T3Hr=40", "set:T3nZ=3",
                "set:T3nS=7", "enter:T3nS" } },
        };
    if (page == QLatin1String("FrameHarzfaenger"))
        return {
            { "chosen and computed",
              { "set:Rohrgröße=DN 100", "set:Druckstufe=PN 16", "set:Durchfluss=20", "set:Spaltweite=0.5",
                "click:BtnBerechnen" } },
            { "listed pair without a row",
              { "set:Rohrgröße=DN 50", "set:Druckstufe=PN 10", "set:Durchfluss=20", "click:BtnBerechnen" } },
        };
    if (page == QLatin1String("FrameStatik"))
        return {
            { "both tabs computed, bed load as pressure",
              { "set:nOProfil=V 150", "set:nSProfil=T 300", "set:nAD=1000", "set:nID=100", "set:nAStaebe=25",
                "set:nAStreben=300", "set:nGSieb=30", "set:nGStütz=20", "set:nWerkstoff=1.4301",
                "set:nDruck=0.5", "click:RadioButton4", "set:nBeladung2=2000", "click:BtnBerechnen",
                "click:Tab30Label", "set:n2SSH=40", "set:n2SSL=3900", "click:BtnBerechnen" } },
        };
    if (page == QLatin1String("FrameKonKorb"))
        return { { "with bottom computed",
                   { "click:mSiebboden", "set:Profil=V 150", "set:input_sw=0.5", "leave:input_sw",
                     "set:input_ad_max=600", "set:input_ad_min=400", "set:input_id=500",
                     "set:input_variable1=2,5", "click:BtnBerechnen" } } };
    // Never offered in the navigation, still reachable here.
    if (page == QLatin1String("FrameBogensiebe"))
        return { { "unit switched and computed",
                   { "set:O_Profil=V 150", "set:Spaltweite=0,5", "set:Fallhoehe=1", "set:Durchsatz=36",
                     "click:ls", "set:optional_Breite=1000", "enter:optional_Breite" } } };
    // Pages not named above get no cases here; sameFieldsAsGui_data then substitutes a single
    // click on BtnBerechnen.
    return {};
}

} // namespace

// Test class; the three data folders are created once and shared by all tests, and tests that need
// a fresh first start make their own QTemporaryDir instead.
class TestCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_guiHome;
    // Default per-user data folder for command-line runs that are not given their own home.
    QTemporaryDir m_cliHome;
    // Working directory of every command-line run and the place for calculation files and PDFs.
    // Relative paths given on a command line, such as "x.pdf", therefore land here.
    QTemporaryDir m_work;
    QTemporaryDir m_runtime; // keeps Qt's note about a missing runtime folder off standard error

    // Starts without waiting, so simultaneous tests can run two jobs at once; an empty home falls
    // back to m_cliHome.
    void startCli(QProcess& p, const QStringList& args, const QString& home = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The per-user folder is chosen only through XDG_DATA_HOME, which is how tests get an
        // empty folder for a first start.
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.isEmpty() ? m_cliHome.path() : home);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        p.setProcessEnvironment(env);
        // Relative paths resolve against m_work. "kein/Ordner/x.pdf" in badArguments names a
        // folder that does not exist there, so writing to it fails.
        p.setWorkingDirectory(m_work.path());
        p.start(QStringLiteral(TESSARO_INSTALL_TREE "/tessaro-cli"), args);
    }

    CliRun runCli(const QStringList& args, const QString& home = {})
    {
        QProcess p;
        startCli(p, args, home);
        // After 60 seconds only a warning is printed and whatever output came so far is returned;
        // the caller's checks then fail on it.
        if (!p.waitForFinished(60000))
            qWarning("tessaro-cli did not finish");
        return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                 p.readAllStandardError() };
    }

    // The same steps as a user at the program's window: typing, Tab, Enter and mouse clicks.
    static void driveGui(Page* page, const QStringList& steps)
    {
        for (const QString& step : steps) {
            // A step splits as, for example, "set:nDichte=1,29": verb "set", name "nDichte", text
            // "1,29". The text is everything after the first '=', so "select:auswahl=600 - 850"
            // keeps "600 - 850", and a step without '=' gives an empty text.
            const QString verb = step.section(u':', 0, 0);
            const QString rest = step.section(u':', 1);
            const QString name = rest.section(u'=', 0, 0);
            const QString text = rest.section(u'=', 1);
            // Every step needs a widget of that object name on the page; an unknown name fails the
            // test at that step.
            auto* w = page->get<QWidget>(name);
            QVERIFY2(w, qPrintable(step));
            if (verb == QLatin1String("set")) {
                if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                    // Typed key by key, as a user would, so per-keystroke handling runs on the GUI
                    // side.
                    TestSupport::typeInto(edit, text);
                } else {
                    // Into the drop-down first, as the user clicks into it before typing.
                    w->setFocus(Qt::MouseFocusReason);
                    // Any set target that is not a line edit is taken to be a combo box; steps
                    // must name only these two kinds.
                    static_cast<QComboBox*>(w)->setEditText(text);
                }
            } else if (verb == QLatin1String("leave")) {
                // Tab moves the focus away, which runs the field's exit check, for example turning
                // "2.5" into "2,5".
                QTest::keyClick(w, Qt::Key_Tab);
            } else if (verb == QLatin1String("enter")) {
                // Focus first, so the Return key press reaches the handler the field reacts to.
                w->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(w, Qt::Key_Return);
            } else if (verb == QLatin1String("click")) {
                // Clicked at its centre, so the click lands inside the widget even for labels and
                // images used as tabs.
                QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
            } else if (verb == QLatin1String("select")) {
                // Open the list and click the entry, as the user picks it.
                auto* combo = static_cast<QComboBox*>(w);
                combo->showPopup();
                QAbstractItemView* list = combo->view();
                // findText gives -1 for an unknown entry, which makes the index invalid and fails
                // the step below.
                const QModelIndex item = combo->model()->index(combo->findText(text), 0);
                QVERIFY2(item.isValid(), qPrintable(step));
                // Scrolled into view first; visualRect of a row outside the visible area would put
                // the click elsewhere.
                list->scrollTo(item);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  list->visualRect(item).center());
            } else {
                QFAIL(qPrintable(QStringLiteral("no GUI action for ") + step));
            }
            // Lets queued events and focus changes settle before the next step, as they would
            // between a user's actions.
            QApplication::processEvents();
        }
    }

    static QString pdfText(const QString& pdf)
    {
        QProcess text;
        // -layout keeps columns on their lines, and "-" sends the text to standard output.
        text.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
        // An empty string after 30 seconds makes every later contains() check fail with the empty
        // text shown.
        if (!text.waitForFinished(30000))
            return {};
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    // A calculation file as a user leaves it: Volumenstrom saved first, Mechanik after it, so the
    // file's own order differs from the navigation's.
    QString orderFile(const QString& name, const QStringList& volumenstrom,
                      const QStringList& mechanik = kMechanikSteps)
    {
        // Removed first, so entries from an earlier test or trial cannot remain in the file.
        const QString file = m_work.filePath(name);
        QFile::remove(file);
        const QString save = QStringLiteral("save:") + file;
        // Two separate runs save to one file: Volumenstrom's entry is written first and Mechanik's
        // added after it.
        const CliRun v = runCli(QStringList { QStringLiteral("run"), QStringLiteral("FrameVolumenstrom") }
                                + volumenstrom + QStringList { save });
        const CliRun m = runCli(QStringList { QStringLiteral("run"), QStringLiteral("FrameMechanik") }
                                + mechanik + QStringList { save });
        // Only a warning here, so that the calling test's own checks report the failure with its
        // context.
        if (v.status != 0 || m.status != 0 || !QFileInfo::exists(file))
            qWarning("could not write %s: %s %s", qPrintable(name), v.err.constData(), m.err.constData());
        return file;
    }

    // Export prints one JSON object per line, one for each exported entry; blank lines, such as
    // the final newline, are skipped.
    static QList<QJsonObject> jsonLines(const QByteArray& out)
    {
        QList<QJsonObject> lines;
        for (const QByteArray& line : out.split('\n'))
            if (!line.trimmed().isEmpty())
                lines.append(QJsonDocument::fromJson(line).object());
        return lines;
    }

private slots:
    // Must run before any test. The in-process window reads XDG_DATA_HOME and the installation
    // folder, and both are set here to the same tree the executable uses, so GUI and command line
    // start from the same installation.
    void initTestCase()
    {
        // m_runtime is not checked here; it only keeps a runtime-folder notice off standard error.
        QVERIFY(m_guiHome.isValid() && m_cliHome.isValid() && m_work.isValid());
        qputenv("XDG_DATA_HOME", m_guiHome.path().toLocal8Bit());
        Folders::setInstallFolderForTesting(QStringLiteral(TESSARO_INSTALL_TREE));
    }

    // One row per built page and case, named "page label"; pages not yet built are left out since
    // the command line refuses them.
    void sameFieldsAsGui_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("steps");
        for (const PageDescriptor& e : pageDescriptors()) {
            if (!pageIsBuilt(e.objectName))
                continue;
            const QString page = e.objectName;
            auto cases = knownSteps(page);
            if (cases.isEmpty())
                cases.append(
                    { QStringLiteral("empty fields computed"), { QStringLiteral("click:BtnBerechnen") } });
            for (const auto& [label, steps] : cases)
                QTest::addRow("%s %s", qPrintable(page), qPrintable(label)) << page << steps;
        }
    }
    // Drives a real main window with the row's steps, then runs the same steps on the command line
    // and requires the same fields with the same JSON for each.
    void sameFieldsAsGui()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, steps);

        // Kept in scope for the whole test, alongside the window it works with.
        TestSupport::ScriptedDialogs dialogs;
        auto window = std::make_unique<TFormMain>();
        TestSupport::activate(window.get());
        // Run before opening a page, so the window has done its start-up work as it would when
        // shown to a user.
        window->runStartupWork();
        const PageDescriptor* entry = pageDescriptor(page);
        auto* button = window->findChild<QWidget*>(entry->button);
        // Pages flagged neverOffered are opened through pageButtonClick instead of a click on
        // entry->button.
        if (entry->neverOffered)
            window->pageButtonClick(page);
        else
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        Page* shown = findPage(page);
        QCOMPARE(window->currentPage(), shown);
        // A page without a calculate button gets the step removed from the list given to both
        // sides, so the command line never sees a click on a missing control.
        if (!shown->get<QAbstractButton>(QStringLiteral("BtnBerechnen")))
            steps.removeAll(QStringLiteral("click:BtnBerechnen"));
        driveGui(shown, steps);
        // The window's fields are serialised with the same Cli::fieldsJson the command line uses,
        // so any difference comes from the steps' effects.
        const QJsonObject gui = QJsonDocument::fromJson(Cli::fieldsJson(shown)).object();

        const CliRun cli = runCli(QStringList { QStringLiteral("run"), page } + steps);
        QVERIFY2(cli.status == 0, cli.err.constData());
        const QJsonObject fields = cli.json().value(QLatin1String("fields")).toObject();
        // An empty GUI object would make the key and value comparisons pass trivially.
        QVERIFY(!gui.isEmpty());
        // QJsonObject keys come back sorted, so this checks both sides list the same fields.
        QCOMPARE(fields.keys(), gui.keys());
        for (const QString& name : gui.keys()) {
            // Each field is compared as compact JSON text, so a failing QCOMPARE prints both
            // objects in readable form.
            const auto compact = [](const QJsonValue& v) {
                return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
            };
            QCOMPARE(compact(fields.value(name)), compact(gui.value(name)));
        }
    }

    // Runs on FrameVolumenstrom: steps, expected warning text, one field to check with its
    // expected text, and whether the Volumenstrom report data should be present.
    void runOutput_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("warning"); // empty: hidden
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reportFilled");
        QTest::newRow("computed") << withInputs(kVolumenstromInputs, { "click:BtnBerechnen" }) << QString()
                                  << "pVS"
                                  << "269,726" << true;
        // No worst case without a lowest pressure: the run still succeeds and the warning tells.
        QStringList failing = kVolumenstromInputs;
        // Index 4 of kVolumenstromInputs is "set:pDruckMin=3"; it becomes 0 and Enter is pressed
        // in that field.
        failing.replace(4, QStringLiteral("set:pDruckMin=0"));
        QTest::newRow("failing calculation")
            << withInputs(failing, { "enter:pDruckMin" }) << "Fehler! Bitte Eingaben überprüfen"
            << "pVSwc"
            << "" << false;
        // A click takes the focus from the last field, which is checked before the button acts.
        QStringList pointLast = kVolumenstromInputs;
        // Index 2 is "set:nDichte=1,29"; the density is then set again at the end with a point, so
        // it is the field that loses focus to the click.
        pointLast.removeAt(2);
        QTest::newRow("point in the last field, then a click")
            << withInputs(pointLast, { "set:nDichte=1.29", "click:BtnBerechnen" }) << QString() << "nDichte"
            << "1,29" << true;
        QTest::newRow("text in the last field, then a click")
            << withInputs(kVolumenstromInputs, { "set:pTempMin=abc", "click:BtnBerechnen" })
            << "Feld muss eine Zahl sein!"
            << "pTempMin"
            << "abc" << false;
        QTest::newRow("text beyond ASCII, field left")
            << QStringList { "set:nDichte=1,5µ³", "leave:nDichte" } << "Feld muss eine Zahl sein!"
            << "nDichte"
            << "1,5µ³" << false;
    }
    // A failed calculation or a rejected field still exits with status 0 and an empty standard
    // error; the problem appears only in the JSON's warning.
    void runOutput()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, warning);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, reportFilled);

        const CliRun cli
            = runCli(QStringList { QStringLiteral("run"), QStringLiteral("FrameVolumenstrom") } + steps);
        QCOMPARE(cli.status, 0);
        QVERIFY(cli.err.isEmpty());
        const QJsonObject json = cli.json();
        QCOMPARE(json.value(QLatin1String("page")).toString(), QStringLiteral("FrameVolumenstrom"));
        const QJsonObject w = json.value(QLatin1String("warning")).toObject();
        // The warning's visible flag must match whether the row expects a text; the text is
        // compared only when shown.
        QCOMPARE(w.value(QLatin1String("visible")).toBool(), !warning.isEmpty());
        if (!warning.isEmpty())
            QCOMPARE(w.value(QLatin1String("text")).toString(), warning);
        const QJsonObject f = json.value(QLatin1String("fields")).toObject().value(field).toObject();
        QCOMPARE(f.value(QLatin1String("text")).toString(), text);
        // Every field the rows check is a line edit, reported with kind "edit".
        QCOMPARE(f.value(QLatin1String("kind")).toString(), QStringLiteral("edit"));

        const QJsonObject reports = json.value(QLatin1String("reports")).toObject();
        // Report values exist only after a successful calculation; failing rows must not leave a
        // Volumenstrom entry.
        QCOMPARE(reports.contains(QLatin1String("Volumenstrom")), reportFilled);
        if (reportFilled) {
            const QJsonArray used = reports.value(QLatin1String("Volumenstrom")).toArray();
            // The report's list has 15 entries; the twelfth, at index 11, is %vp%. It carries the
            // same 269,726 the pVS field shows, with color 0.
            QCOMPARE(used.size(), 15);
            const QJsonObject vp = used.at(11).toObject();
            QCOMPARE(vp.value(QLatin1String("name")).toString(), QStringLiteral("%vp%"));
            QCOMPARE(vp.value(QLatin1String("value")).toString(), QStringLiteral("269,726"));
            QCOMPARE(vp.value(QLatin1String("color")).toInt(-1), 0);
        }
    }

    // Every bad command line must be refused. Each row gives the arguments and a part of the
    // single error line expected.
    void badArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        const QString page = QStringLiteral("FrameVolumenstrom");
        QTest::newRow("nothing") << QStringList {} << "usage:";
        QTest::newRow("unknown command") << QStringList { "rechne", page } << "unknown command";
        QTest::newRow("unknown page") << QStringList { "run", "FrameNichts" } << "unknown page";
        for (const PageDescriptor& e : pageDescriptors()) {
            // Only the first unbuilt page gives a row, so the row name stays unique; when every
            // page is built this row is absent.
            if (!pageIsBuilt(e.objectName)) {
                QTest::newRow("page not built yet") << QStringList { "run", e.objectName } << "unknown page";
                break;
            }
        }
        QTest::newRow("unknown control")
            << QStringList { "run", page, "set:nVSmax=1", "set:nix=1" } << "unknown control \"nix\"";
        QTest::newRow("unknown step") << QStringList { "run", page, "type:nVSmax=1" } << "unknown step";
        QTest::newRow("set without text") << QStringList { "run", page, "set:nVSmax" } << "NAME=TEXT";
        QTest::newRow("bad answer") << QStringList { "run", page, "answer:vielleicht" }
                                    << "yes, no, ok or cancel";
        QTest::newRow("read-only field") << QStringList { "run", page, "set:pVS=1" } << "read-only";
        QTest::newRow("select in an edit")
            << QStringList { "run", page, "select:nVSmax=1" } << "no combo box";
        QTest::newRow("option of report with run")
            << QStringList { "run", page, "--pdf", "x.pdf" } << "unknown option";
        QTest::newRow("report without pdf") << QStringList { "report", page } << "--pdf";
        QTest::newRow("unwritable pdf")
            << QStringList { "report", page, "--pdf", "kein/Ordner/x.pdf" } << "cannot write";
        QTest::newRow("unwritable calculation file")
            << QStringList { "run", page, "set:nVSmax=1", "save:kein/Ordner/x.tsr" } << "cannot save";
        QTest::newRow("unknown order field")
            << QStringList { "report", page, "--order", "customer=A,kunde=B", "--pdf", "x.pdf" }
            << "unknown order field \"kunde\"";
        QTest::newRow("order field without text")
            << QStringList { "report", page, "--order", "customer", "--pdf", "x.pdf" } << "NAME=TEXT";
        QTest::newRow("unknown order field on export")
            << QStringList { "export", "x.tsr", "--pdf", "x.pdf", "--order", "Customer=A" }
            << "unknown order field \"Customer\"";
        QTest::newRow("order data with run")
            << QStringList { "run", page, "--order", "customer=A" } << "unknown option";
        QTest::newRow("calculation file with another extension")
            << QStringList { "run", page, "set:nVSmax=1", "save:Projekt.dat" } << "ending in .tsr";
        QTest::newRow("calculation file without extension")
            << QStringList { "run", page, "set:nVSmax=1", "save:Projekt" } << "ending in .tsr";
    }
    // A refused command line exits with status 2, prints nothing on standard output and writes
    // exactly one line to standard error.
    void badArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        const CliRun cli = runCli(args);
        QCOMPARE(cli.status, 2);
        QVERIFY(cli.out.isEmpty());
        const QString err = QString::fromLocal8Bit(cli.err);
        // Exactly one newline: the reason must fit on one line that ends with a newline.
        QCOMPARE(err.count(u'\n'), 1);
        QVERIFY2(err.contains(reason), qPrintable(err));
    }

    void unknownPageNamesThePages()
    {
        const CliRun cli = runCli({ "run", "FrameNichts" });
        QCOMPARE(cli.status, 2);
        const QString err = QString::fromLocal8Bit(cli.err);
        // The "unknown page" message must name every page from Cli::pageEntries, so a user can
        // pick a valid one.
        for (const Cli::PageEntry& e : Cli::pageEntries())
            QVERIFY2(err.contains(e.name), qPrintable(e.name + " missing in: " + err));
    }

    // What a user types first: the help and the version, on standard output, with status 0.
    void helpAndVersion()
    {
        const CliRun help = runCli({ "--help" });
        QCOMPARE(help.status, 0);
        QVERIFY(help.err.isEmpty());
        const QString text = QString::fromLocal8Bit(help.out);
        // The help starts with the usage line and names each step form a script can use.
        QVERIFY(text.startsWith("usage: tessaro-cli run PAGE"));
        for (const char* step : { "set:NAME=TEXT", "click:NAME", "save:FILE", "answer:yes|no|ok|cancel" })
            QVERIFY2(text.contains(QLatin1String(step)), step);
        for (const PageDescriptor& d : pageDescriptors()) {
            // A page counts as listed when a line is two spaces, its object name, spaces and its
            // caption; escape keeps characters in names or captions literal.
            const bool listed
                = text.contains(QRegularExpression("\n  " + QRegularExpression::escape(d.objectName) + " +"
                                                   + QRegularExpression::escape(d.caption) + "\n"));
            // Listed exactly when built: unbuilt pages must not appear, built ones must.
            QVERIFY2(listed == pageIsBuilt(d.objectName), qPrintable(d.objectName));
        }

        const CliRun version = runCli({ "--version" });
        QCOMPARE(version.status, 0);
        QVERIFY(version.err.isEmpty());
        // The whole output must be the program name, the version constant and one newline, nothing
        // more.
        QCOMPARE(QString::fromLocal8Bit(version.out),
                 "tessaro-cli " + QString::fromLatin1(kProgramVersion) + "\n");
    }

    // The README's table of pages is the catalogue's; on a change, paste the expected table.
    void readmeListsThePages()
    {
        // The README sits two folders above the test data folder.
        QFile readme(QStringLiteral(TESSARO_TEST_DATA "/../../README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        const QString table = Cli::pagesTable();
        // On failure the message prints the table as generated, ready to be pasted into the
        // README.
        QVERIFY2(text.contains(table), qPrintable("README.md lacks the table of pages:\n" + table));
        // Guards Cli::pagesTable itself, so a README check cannot pass against an empty or
        // malformed table.
        QVERIFY(table.contains("| `FrameMechanik` | Mechanik | Mechanik (Korvane, Talmor) |"));
    }

    // Jobs of a script started side by side, each the first start in the same per-user folder: every
    // job computes, the per-user folder ends complete, and the installation stays as it was.
    void simultaneousFirstStarts()
    {
        const QString install = QStringLiteral(TESSARO_INSTALL_TREE);
        const QStringList seeds = seedFiles(install);
        // Makes sure the seed listing reads the installation's database with its real size, so
        // comparisons below cannot pass on an empty list.
        QVERIFY(seeds.contains(QStringLiteral("Datenbanken/tessaro.sqlite ")
                               + QString::number(QFileInfo(install + "/Datenbanken/tessaro.sqlite").size())));
        const QStringList args
            = QStringList { QStringLiteral("run"), QStringLiteral("FrameMechanik") } + kMechanikSteps;
        // Repeated 20 times, each with a fresh home folder, because a race between two first
        // starts may show only now and then.
        for (int trial = 0; trial < 20; ++trial) {
            QTemporaryDir home;
            QProcess jobs[2];
            // Both jobs get the same home and start before either is awaited, so they set up the
            // per-user folder at the same time.
            for (QProcess& job : jobs)
                startCli(job, args, home.path());
            for (QProcess& job : jobs) {
                QVERIFY(job.waitForFinished(60000));
                QCOMPARE(job.exitCode(), 0);
                const QJsonObject json = QJsonDocument::fromJson(job.readAllStandardOutput()).object();
                const QJsonObject warning = json.value(QLatin1String("warning")).toObject();
                QVERIFY2(!warning.value(QLatin1String("visible")).toBool(),
                         qPrintable(warning.value(QLatin1String("text")).toString()));
                const QJsonObject fields = json.value(QLatin1String("fields")).toObject();
                // Each job must both succeed and compute 18,3339, so a job that read a half-copied
                // folder shows here.
                QCOMPARE(fields.value(QLatin1String("pV")).toObject().value(QLatin1String("text")).toString(),
                         QStringLiteral("18,3339"));
            }
            const QString base = home.filePath(QStringLiteral("Tessaro"));
            // Nothing but the three folders: no staging folder of either job is left behind.
            QCOMPARE(QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                     kSeedFolders);
            // The per-user copy must match the installation file for file, with sizes, except
            // data0 and data1, which are compared by name.
            QCOMPARE(seedFiles(base), seeds);
            // The installation must be unchanged after both jobs.
            QCOMPARE(seedFiles(install), seeds);
        }
    }

    // Scripts saving different pages into one order file side by side: every entry stays.
    void simultaneousSaves()
    {
        // Both jobs save into this one file in m_work.
        const QString file = m_work.filePath(QStringLiteral("Auftrag.tsr"));
        const QStringList mechanik = QStringList { QStringLiteral("run"), QStringLiteral("FrameMechanik") }
            + kMechanikSteps + QStringList { QStringLiteral("save:") + file };
        const QStringList volumenstrom
            = QStringList { QStringLiteral("run"), QStringLiteral("FrameVolumenstrom") } + kVolumenstromInputs
            + QStringList { QStringLiteral("save:") + file };
        // Eight trials, each starting from no file, so both jobs may create it at once.
        for (int trial = 0; trial < 8; ++trial) {
            QFile::remove(file);
            QProcess jobs[2];
            startCli(jobs[0], mechanik);
            startCli(jobs[1], volumenstrom);
            for (QProcess& job : jobs) {
                QVERIFY(job.waitForFinished(60000));
                QCOMPARE(job.exitCode(), 0);
            }
            // Both page entries must read back as EntryRead::Ok, so neither save may have
            // overwritten the other's.
            QByteArray stream;
            QCOMPARE(readPageEntry(stream, QStringLiteral("FrameMechanik"), file, true), EntryRead::Ok);
            QCOMPARE(readPageEntry(stream, QStringLiteral("FrameVolumenstrom"), file, true), EntryRead::Ok);
        }
    }

    // However long a text, it is put at once, as a paste would put it.
    void longTextIsPutWhole()
    {
        // 10000 characters in one set step; the field must hold all of them afterwards.
        const QString text(10000, u'7');
        const CliRun cli = runCli({ QStringLiteral("run"), QStringLiteral("FrameVolumenstrom"),
                                    QStringLiteral("set:nVSmax=") + text });
        QCOMPARE(cli.status, 0);
        const QJsonObject fields
            = QJsonDocument::fromJson(cli.out).object().value(QLatin1String("fields")).toObject();
        QCOMPARE(fields.value(QLatin1String("nVSmax")).toObject().value(QLatin1String("text")).toString(),
                 text);
    }

    // The saddle list is scripted through its grid: titles, cell texts as shown, read-only.
    void saddleListGrid()
    {
        // Choosing the range 600 - 850 fills the grid Liste1.
        const CliRun cli = runCli({ QStringLiteral("run"), QStringLiteral("FrameSattelliste"),
                                    QStringLiteral("select:auswahl=600 - 850") });
        QVERIFY2(cli.status == 0, cli.err.constData());
        const QJsonObject grid
            = cli.json().value(QLatin1String("fields")).toObject().value(QLatin1String("Liste1")).toObject();
        QCOMPARE(grid.value(QLatin1String("kind")).toString(), QStringLiteral("grid"));
        QVERIFY(grid.value(QLatin1String("readOnly")).toBool());
        const QJsonArray columns = grid.value(QLatin1String("columns")).toArray();
        // The ID column is found by its title, so the test holds whatever the column order.
        const int id = columns.toVariantList().indexOf(QStringLiteral("ID"));
        QVERIFY(id >= 0);
        const QJsonArray rows = grid.value(QLatin1String("rows")).toArray();
        QVERIFY(!rows.isEmpty());
        // The first and last rows carry the ends of the chosen range in the ID column.
        QCOMPARE(rows.first().toArray().at(id).toString(), QStringLiteral("600"));
        QCOMPARE(rows.last().toArray().at(id).toString(), QStringLiteral("850"));
        // Every row has one cell per column title.
        for (const QJsonValue& row : rows)
            QCOMPARE(row.toArray().size(), columns.size());
    }

    void reportPdfHoldsValues()
    {
        // A first start, away from the installation: the templates come from the installation's copy.
        QTemporaryDir home;
        const QString pdf = m_work.filePath(QStringLiteral("Volumenstrom.pdf"));
        const CliRun cli
            = runCli(QStringList { QStringLiteral("report"), QStringLiteral("FrameVolumenstrom") }
                         + withInputs(kVolumenstromInputs, { "click:BtnBerechnen" })
                         + QStringList { QStringLiteral("--pdf"), pdf },
                     home.path());
        QCOMPARE(cli.status, 0);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
        QVERIFY(text.waitForFinished(30000));
        const QString content = QString::fromUtf8(text.readAllStandardOutput());
        // 269,726 is the same value runOutput expects in pVS.
        QVERIFY2(content.contains(QStringLiteral("269,726")), qPrintable(content));
        QVERIFY(content.contains(QStringLiteral("436,692")));
    }

    // A catalogue an older version left names the groups without their blank; the first run after
    // the update prints with it, without the settings page ever shown.
    void reportWithOlderCatalogue()
    {
        QTemporaryDir home;
        // The folder is seeded first, because ageCatalogue needs data1 already in place.
        QVERIFY(TestSupport::seedUserFolder(QStringLiteral(TESSARO_INSTALL_TREE), home.path()));
        // The check requires the call to return 4.
        QCOMPARE(TestSupport::ageCatalogue(home.filePath(QStringLiteral("Tessaro/data/data1"))), 4);
        const QString pdf = m_work.filePath(QStringLiteral("Klemmring.pdf"));
        // Only the click onto the tab is given, so the report is printed with empty fields after
        // the catalogue was aged.
        const CliRun cli = runCli({ QStringLiteral("report"), QStringLiteral("FrameMechanikAllg"),
                                    QStringLiteral("click:Tab30Label"), QStringLiteral("--pdf"), pdf },
                                  home.path());
        QVERIFY2(cli.status == 0, cli.err.constData());
        QVERIFY(QFileInfo(pdf).size() > 0);
    }

    // A template emptied by hand gives no report of header and footer alone, but a word which file it is.
    void reportRefusesAnEmptyTemplate()
    {
        QTemporaryDir home;
        // A plain run on a fresh home creates the per-user folder, and with it the template to be
        // emptied.
        QCOMPARE(runCli({ QStringLiteral("run"), QStringLiteral("FrameVolumenstrom") }, home.path()).status,
                 0);
        const QString mask = home.filePath(QStringLiteral("Tessaro/Masken/Volumenstrom Korvane.rtf"));
        QVERIFY(QFile::exists(mask));
        QFile emptied(mask);
        // Truncate leaves a file of length zero at the same path.
        QVERIFY(emptied.open(QIODevice::WriteOnly | QIODevice::Truncate));
        emptied.close();
        const QString pdf = m_work.filePath(QStringLiteral("Leer.pdf"));
        // Removed first, so a PDF from an earlier run cannot hide that none was written.
        QFile::remove(pdf);
        const CliRun cli
            = runCli(QStringList { QStringLiteral("report"), QStringLiteral("FrameVolumenstrom") }
                         + withInputs(kVolumenstromInputs, { "click:BtnBerechnen" })
                         + QStringList { QStringLiteral("--pdf"), pdf },
                     home.path());
        // Status 2 and an error naming the template file; no PDF may be left behind.
        QCOMPARE(cli.status, 2);
        QVERIFY2(cli.err.contains("cannot read the template") && cli.err.contains("Volumenstrom Korvane.rtf"),
                 cli.err.constData());
        QVERIFY(!QFileInfo::exists(pdf));
    }

    // The steps show another tab: the report is the one of that tab, as the print button names it.
    void reportOfTheShownTab()
    {
        QTemporaryDir home;
        const QString pdf = m_work.filePath(QStringLiteral("Klemmring.pdf"));
        const CliRun cli
            = runCli(QStringList { QStringLiteral("report"), QStringLiteral("FrameMechanikAllg") }
                         + withInputs(kKlemmringSteps, { "click:BtnBerechnen" })
                         + QStringList { QStringLiteral("--pdf"), pdf },
                     home.path());
        QVERIFY2(cli.status == 0, cli.err.constData());
        QProcess text;
        text.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
        QVERIFY(text.waitForFinished(30000));
        const QString content = QString::fromUtf8(text.readAllStandardOutput());
        // The report's title and values must come from the Klemmring tab, the one the steps show.
        QVERIFY2(content.contains(QStringLiteral("Festigkeitsnachweis Klemmring")), qPrintable(content));
        QVERIFY(content.contains(QStringLiteral("3,85")));
        QVERIFY(content.contains(QStringLiteral("12,10")));
    }

    // A user template whose first table runs over several pages: what follows the table prints
    // after it, with the table's rows kept together on a page or not.
    void longTablePrintsWhatFollows_data()
    {
        // Three rows fit on one page; 60 rows run over several pages, once with every row kept
        // together and once without.
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("kept");
        QTest::newRow("3 rows") << 3 << false;
        QTest::newRow("60 rows") << 60 << false;
        QTest::newRow("60 rows kept") << 60 << true;
    }
    // Writes the long-table template into a seeded home, registers it in data1 as mask "Lang" of
    // group Mechanik, prints it for FrameMechanik, and requires every paragraph to appear in
    // order.
    void longTablePrintsWhatFollows()
    {
        QFETCH(int, rows);
        QFETCH(bool, kept);
        QTemporaryDir home;
        QVERIFY(TestSupport::seedUserFolder(QStringLiteral(TESSARO_INSTALL_TREE), home.path()));
        QFile mask(home.filePath(QStringLiteral("Tessaro/Masken/Lange Tabelle.rtf")));
        QVERIFY(mask.open(QIODevice::WriteOnly));
        mask.write(longTableTemplate(rows, kept));
        mask.close();
        IniFile data1(home.filePath(QStringLiteral("Tessaro/data/data1")));
        int n = 1;
        // Finds the first unused mask number: if Mask1Name to Mask5Name exist, n ends at 6, so no
        // existing mask is overwritten.
        while (data1.valueExists(QStringLiteral("Masks"), QStringLiteral("Mask%1Name").arg(n)))
            ++n;
        // The three keys are written between beginChange and commit, and commit must succeed
        // before the command line reads the file.
        data1.beginChange();
        data1.writeString(QStringLiteral("Masks"), QStringLiteral("Mask%1Name").arg(n),
                          QStringLiteral("Lang"));
        data1.writeString(QStringLiteral("Masks"), QStringLiteral("Mask%1Group").arg(n),
                          QStringLiteral("Mechanik"));
        data1.writeString(QStringLiteral("Masks"), QStringLiteral("Mask%1Location").arg(n),
                          QStringLiteral("Lange Tabelle.rtf"));
        QVERIFY(data1.commit());

        // The data tag goes into the file name, so each row writes its own PDF.
        const QString pdf = m_work.filePath(QStringLiteral("Lang-%1.pdf").arg(QTest::currentDataTag()));
        const CliRun cli
            = runCli({ QStringLiteral("report"), QStringLiteral("FrameMechanik"),
                       QStringLiteral("--template"), QStringLiteral("Lang"), QStringLiteral("--pdf"), pdf },
                     home.path());
        QVERIFY2(cli.status == 0, cli.err.constData());
        const QString text = pdfText(pdf);
        // Expected order: opening paragraph, both lines of each row, the paragraph after the
        // table, the two short rows and the closing paragraph.
        QStringList order = { QStringLiteral("Einleitung") };
        for (int i = 1; i <= rows; ++i)
            order << QStringLiteral("Reihe %1 oben").arg(i) << QStringLiteral("Reihe %1 unten").arg(i);
        order << QStringLiteral("Anhang") << QStringLiteral("Kurz 1") << QStringLiteral("Kurz 2")
              << QStringLiteral("Schlusswort");
        qsizetype at = 0;
        for (const QString& line : order) {
            // Word boundaries keep a line from matching inside a longer word or number.
            const QRegularExpression whole(QLatin1String("\\b") + QRegularExpression::escape(line)
                                           + QLatin1String("\\b"));
            const qsizetype found = text.indexOf(whole, at);
            QVERIFY2(found >= 0, qPrintable(line + u'\n' + text));
            // Each search starts where the last text was found, so a line printed before its
            // predecessor fails the test.
            at = found;
        }
    }

    // The order data given on the command line print in the report's header block; a field not
    // given prints what the preview's order panel holds, an empty one nothing.
    void reportTakesOrderData()
    {
        const QString pdf = m_work.filePath(QStringLiteral("Auftragsdaten.pdf"));
        // Two --order options add up. In the first, "\," is an escaped comma and so stays part of
        // the customer, and "\\" gives one backslash. A value may contain '=', as in "B=4711", and
        // "rev=" is given empty.
        const CliRun cli = runCli(
            QStringList { QStringLiteral("report"), QStringLiteral("FrameMechanik") } + kMechanikSteps
            + QStringList { QStringLiteral("--order"),
                            QStringLiteral("customer=Nord\\, Werk 2,ordernumber=B=4711\\\\7,rev="),
                            QStringLiteral("--order"), QStringLiteral("object=Filterkorb"),
                            QStringLiteral("--pdf"), pdf });
        QVERIFY2(cli.status == 0, cli.err.constData());
        const QString text = pdfText(pdf);
        // No order placeholder may remain as text in the report.
        QVERIFY2(orderPlaceholders(text).isEmpty(), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Nord, Werk 2")), qPrintable(text));
        // The doubled backslash of the argument prints as one.
        QVERIFY(text.contains(QStringLiteral("B=4711\\7")));
        QVERIFY(text.contains(QStringLiteral("Filterkorb")));
        // A field not given on the command line prints what the preview's order panel holds.
        QVERIFY(text.contains(QStringLiteral("Korvane")));
        // 31,5594 is the Mechanik example's result, the same value the export tests look for.
        QVERIFY(text.contains(QStringLiteral("31,5594")));
    }

    void exportInNavigationOrder()
    {
        // The file holds Volumenstrom's entry first and Mechanik's second.
        const QString file = orderFile(QStringLiteral("Auftrag.tsr"), kVolumenstromInputs);
        const QString pdf = m_work.filePath(QStringLiteral("Auftrag.pdf"));
        const CliRun cli = runCli({ QStringLiteral("export"), file, QStringLiteral("--pdf"), pdf,
                                    QStringLiteral("--order"), QStringLiteral("drawingnumber=Z-815") });
        QVERIFY2(cli.status == 0, cli.err.constData());
        const QList<QJsonObject> lines = jsonLines(cli.out);
        // One output line per entry: FrameMechanik first, so export follows the navigation's
        // order, not the file's.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0][QStringLiteral("page")].toString(), QStringLiteral("FrameMechanik"));
        QCOMPARE(lines[1][QStringLiteral("page")].toString(), QStringLiteral("FrameVolumenstrom"));
        // Adds each report's page count; the combined PDF is then expected to number all pages as
        // one.
        int total = 0;
        for (const QJsonObject& line : lines) {
            total += line[QStringLiteral("pages")].toInt();
            QVERIFY(!line[QStringLiteral("report")].toString().isEmpty());
            QVERIFY(!line[QStringLiteral("template")].toString().isEmpty());
            QVERIFY(line[QStringLiteral("pages")].toInt() >= 1);
            QVERIFY(!line.contains(QStringLiteral("warning")));
        }
        const QString content = pdfText(pdf);
        const qsizetype mechanik = content.indexOf(QStringLiteral("31,5594"));
        const qsizetype volumenstrom = content.indexOf(QStringLiteral("269,726"));
        QVERIFY2(mechanik >= 0 && volumenstrom >= 0, qPrintable(content));
        // In the combined PDF, Mechanik's result comes before Volumenstrom's.
        QVERIFY(mechanik < volumenstrom);
        // Every report of the order has the order data.
        QVERIFY2(orderPlaceholders(content).isEmpty(), qPrintable(content));
        // The drawing number appears once in each of the two reports.
        QCOMPARE(content.count(QStringLiteral("Z-815")), 2);
        // One numbering through the whole document, not one per report.
        for (int page = 1; page <= total; ++page)
            QVERIFY2(content.contains(QStringLiteral("page %1 of %2").arg(page).arg(total)),
                     qPrintable(content));
    }

    void exportSeparate()
    {
        // Written with the full inputs, so both entries compute.
        const QString file = orderFile(QStringLiteral("Getrennt.tsr"), kVolumenstromInputs);
        QTemporaryDir out;
        const CliRun cli
            = runCli({ QStringLiteral("export"), file, QStringLiteral("--separate"), out.path() });
        QVERIFY2(cli.status == 0, cli.err.constData());
        // --separate writes one PDF per entry into the given folder, named after the page's
        // caption.
        const QStringList files = QDir(out.path()).entryList(QDir::Files, QDir::Name);
        const QString mechanik
            = pageDescriptor(QStringLiteral("FrameMechanik"))->caption + QLatin1String(".pdf");
        const QString volumenstrom
            = pageDescriptor(QStringLiteral("FrameVolumenstrom"))->caption + QLatin1String(".pdf");
        // entryList is sorted by name; the comparison requires these two files and no others, in
        // this order.
        QCOMPARE(files, QStringList({ mechanik, volumenstrom }));
        const QString m = pdfText(QDir(out.path()).filePath(mechanik));
        const QString v = pdfText(QDir(out.path()).filePath(volumenstrom));
        // Each file holds its own page's result and not the other's.
        QVERIFY2(m.contains(QStringLiteral("31,5594")) && !m.contains(QStringLiteral("269,726")),
                 qPrintable(m));
        QVERIFY2(v.contains(QStringLiteral("269,726")) && !v.contains(QStringLiteral("31,5594")),
                 qPrintable(v));
    }

    // One entry lacks an input: its calculation fails and is marked, the other is still printed,
    // and a warning left by the first page is not taken for the second's.
    void exportWithFailingEntry_data()
    {
        // The steps for each page and the index of the failing entry in the export's output, where
        // FrameMechanik comes first (0) and FrameVolumenstrom second (1).
        QTest::addColumn<QStringList>("volumenstrom");
        QTest::addColumn<QStringList>("mechanik");
        QTest::addColumn<int>("failing");
        QStringList noDensity = kVolumenstromInputs;
        // removeAll drops the density step, leaving that field empty.
        noDensity.removeAll(QStringLiteral("set:nDichte=1,29"));
        QStringList noPressure = kMechanikSteps;
        noPressure.removeAll(QStringLiteral("set:nDruck=6"));
        QTest::newRow("Volumenstrom, the last") << noDensity << kMechanikSteps << 1;
        QTest::newRow("Mechanik, the first") << kVolumenstromInputs << noPressure << 0;
    }

    // An export with one failing entry exits with status 3. Only the failing line carries a
    // warning, and the other entry's PDF still holds its result.
    void exportWithFailingEntry()
    {
        QFETCH(QStringList, volumenstrom);
        QFETCH(QStringList, mechanik);
        QFETCH(int, failing);
        const QString file = orderFile(QStringLiteral("Fehler.tsr"), volumenstrom, mechanik);
        QTemporaryDir out;
        const CliRun cli
            = runCli({ QStringLiteral("export"), file, QStringLiteral("--separate"), out.path() });
        QVERIFY2(cli.status == 3, cli.err.constData());
        const QList<QJsonObject> lines = jsonLines(cli.out);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(!lines[failing][QStringLiteral("warning")].toString().isEmpty(), cli.out.constData());
        // The other line must have no warning key at all, so a warning left on the page from the
        // failing entry is not reported again.
        QVERIFY2(!lines[1 - failing].contains(QStringLiteral("warning")), cli.out.constData());
        const QString printed
            = failing == 0 ? QStringLiteral("FrameVolumenstrom") : QStringLiteral("FrameMechanik");
        const QString value = failing == 0 ? QStringLiteral("269,726") : QStringLiteral("31,5594");
        const QString pdf = pageDescriptor(printed)->caption + QLatin1String(".pdf");
        QVERIFY(pdfText(QDir(out.path()).filePath(pdf)).contains(value));
        // The output folder holds two files afterwards.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 2);
    }

    // Declining to replace the page's entry is the user's choice, not a failed save.
    void cancelledReplaceKeepsTheEntry()
    {
        const QString file = m_work.filePath(QStringLiteral("Abbruch.tsr"));
        QFile::remove(file);
        const QString save = QStringLiteral("save:") + file;
        // The first run saves a Volumenstrom entry, whose bytes are kept for comparison.
        const CliRun first = runCli(QStringList { QStringLiteral("run"), QStringLiteral("FrameVolumenstrom") }
                                    + kVolumenstromInputs + QStringList { save });
        QVERIFY2(first.status == 0, first.err.constData());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();

        // The second run has a changed input and answers cancel when asked to replace the existing
        // entry.
        const CliRun cli
            = runCli({ QStringLiteral("run"), QStringLiteral("FrameVolumenstrom"),
                       QStringLiteral("set:nVSmax=2000"), QStringLiteral("answer:cancel"), save });
        // Cancelling is a normal end: status 0.
        QVERIFY2(cli.status == 0, cli.err.constData());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file must be byte for byte as before.
        QCOMPARE(f.readAll(), before);
        const QJsonArray messages = cli.json().value(QLatin1String("messages")).toArray();
        // The run records a single message: the replace question, with the answer given.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].toObject().value(QLatin1String("text")).toString(),
                 QStringLiteral("Datensatz für Menüpunkt \"Volumensstrom\" bereits vorhanden! Ersetzen?"));
        QCOMPARE(messages[0].toObject().value(QLatin1String("answer")).toString(), QStringLiteral("cancel"));
    }

    // Every entry is exported: the page without an extension of its own too, and a copied file's
    // entries under the old base name.
    void exportEveryEntry_data()
    {
        // mechanik adds a FrameMechanik entry before the FrameMechanikAllg one; copied exports a
        // copy under another file name.
        QTest::addColumn<bool>("mechanik");
        QTest::addColumn<bool>("copied");
        QTest::newRow("Mechanik and Mechanik Allgemein") << true << false;
        QTest::newRow("Mechanik Allgemein alone") << false << false;
        QTest::newRow("both in a copied file") << true << true;
    }
    void exportEveryEntry()
    {
        QFETCH(bool, mechanik);
        QFETCH(bool, copied);
        QString file = m_work.filePath(QStringLiteral("Allgemein.tsr"));
        QFile::remove(file);
        const QString save = QStringLiteral("save:") + file;
        // The FrameMechanik entry, when wanted, is saved before FrameMechanikAllg's.
        if (mechanik) {
            const CliRun m = runCli(QStringList { QStringLiteral("run"), QStringLiteral("FrameMechanik") }
                                    + kMechanikSteps + QStringList { save });
            QVERIFY2(m.status == 0, m.err.constData());
        }
        // On the first tab, which the page shows when its entry is opened.
        const CliRun a = runCli(
            { QStringLiteral("run"), QStringLiteral("FrameMechanikAllg"), QStringLiteral("set:T1bAD=500"),
              QStringLiteral("set:T1bWS=20"), QStringLiteral("set:T1sID=450"), QStringLiteral("set:T1sH=60"),
              QStringLiteral("set:T1Werkstoff=1.4571"), QStringLiteral("set:T1Druck=10"),
              QStringLiteral("set:T1Temp=120"), QStringLiteral("click:BtnBerechnen"), save });
        QVERIFY2(a.status == 0, a.err.constData());
        if (copied) {
            const QString copy = m_work.filePath(QStringLiteral("Kopie.tsr"));
            QFile::remove(copy);
            // The copy has the same content under a new base name; export must still find its
            // entries.
            QVERIFY(QFile::copy(file, copy));
            file = copy;
        }
        const QString pdf = m_work.filePath(QStringLiteral("Allgemein.pdf"));
        const CliRun cli = runCli({ QStringLiteral("export"), file, QStringLiteral("--pdf"), pdf });
        // On failure both streams are shown.
        QVERIFY2(cli.status == 0, cli.out + cli.err);
        // 48,62 comes from FrameMechanikAllg's first tab.
        QVERIFY2(pdfText(pdf).contains(QStringLiteral("48,62")), qPrintable(pdfText(pdf)));
        QStringList pages;
        for (const QJsonObject& line : jsonLines(cli.out)) {
            pages.append(line[QStringLiteral("page")].toString());
            QVERIFY2(line[QStringLiteral("pages")].toInt() >= 1, cli.out.constData());
        }
        QVERIFY2(pdfText(pdf).contains(QStringLiteral("48,62")), qPrintable(pdfText(pdf)));
        // Export names FrameMechanik first when present, and FrameMechanikAllg in every case.
        QStringList expected { QStringLiteral("FrameMechanikAllg") };
        if (mechanik)
            expected.prepend(QStringLiteral("FrameMechanik"));
        QCOMPARE(pages, expected);
    }

    // A settings file or template that is no regular file is refused at once, by name: a FIFO
    // would block the read for good, /dev/zero would never end it.
    void irregularFilesRefused_data()
    {
        // Three files (the two settings files and one template) times three kinds give nine rows.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        const QString templ = QStringLiteral("Masken/Volumenstrom Korvane.rtf");
        for (const QString& file : { QStringLiteral("data/data0"), QStringLiteral("data/data1"), templ })
            for (const QString& kind :
                 { QStringLiteral("FIFO"), QStringLiteral("/dev/zero"), QStringLiteral("folder") })
                QTest::addRow("%s, %s", qPrintable(file), qPrintable(kind)) << file << kind;
    }
    void irregularFilesRefused()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QTemporaryDir home;
        const QStringList run { QStringLiteral("run"), QStringLiteral("FrameVolumenstrom"),
                                QStringLiteral("set:nVSmax=1") };
        // A first run creates the per-user folder, so the files exist and can be replaced.
        QCOMPARE(runCli(run, home.path()).status, 0);
        const QString path = home.filePath(QStringLiteral("Tessaro/") + file);
        QVERIFY(QFile::remove(path));
        // The file is replaced by a FIFO, by a symbolic link to /dev/zero, or by a folder of the
        // same name.
        if (kind == QLatin1String("FIFO")) {
            QProcess mkfifo;
            mkfifo.start(QStringLiteral("mkfifo"), { path });
            QVERIFY(mkfifo.waitForFinished(30000) && mkfifo.exitCode() == 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QVERIFY(QFile::link(kind, path));
        }

        // A replaced template is refused as a report error with status 2 naming its file name. A
        // replaced settings file still lets the run end with status 0, and the full path must
        // appear on standard error.
        const bool templ = file.startsWith(QLatin1String("Masken"));
        const QString pdf = m_work.filePath(QStringLiteral("Unlesbar.pdf"));
        const QStringList args = templ
            ? QStringList { QStringLiteral("report"), QStringLiteral("FrameVolumenstrom") }
                + kVolumenstromInputs
                + QStringList { QStringLiteral("click:BtnBerechnen"), QStringLiteral("--pdf"), pdf }
            : run;
        // The timeout only guards against a hang; the program ends long before it.
        const CliRun cli = runCli(args, home.path());
        QVERIFY2(cli.status == (templ ? 2 : 0), cli.err.constData());
        QVERIFY2(QString::fromLocal8Bit(cli.err).contains(templ ? QFileInfo(path).fileName() : path),
                 cli.err.constData());
    }

    void exportUnreadableFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not an archive") << QByteArray("kein ZIP");
        QTest::newRow("missing") << QByteArray();
    }

    // A calculation file that is not an archive, or is missing, makes export exit with status 2
    // and no standard output.
    void exportUnreadableFile()
    {
        QFETCH(QByteArray, content);
        const QString file = m_work.filePath(QStringLiteral("Kaputt.tsr"));
        QFile::remove(file);
        // An empty content means no file: it was removed above and is not written again.
        if (!content.isEmpty()) {
            // f is closed at the end of this block, so the content is on disk before the command
            // line reads it.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const CliRun cli = runCli({ QStringLiteral("export"), file, QStringLiteral("--pdf"),
                                    m_work.filePath(QStringLiteral("x.pdf")) });
        QCOMPARE(cli.status, 2);
        QVERIFY(cli.out.isEmpty());
    }
};

// Creates the QApplication, which the in-process window and QTest's widget events need, and runs
// all slots in order.
QTEST_MAIN(TestCli)
#include "TestCli.moc"
