#include "TestPaths.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "app/Pages.h"
#include "app/catalogue/PageCatalog.h"
#include "cli/Output.h"
#include "shell/core/Folders.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/Page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Tessaro;

namespace {

struct CliRun
{
    int status = -1;
    QByteArray out;
    QByteArray err;
    QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
};

const QStringList kVolumenstromInputs { "set:nVSmax=1000", "set:nVSmin=800",  "set:nDichte=1,29",
                                        "set:pDruckMax=5", "set:pDruckMin=3", "set:pTempMax=80",
                                        "set:pTempMin=20" };

QStringList withInputs(const QStringList& inputs, const QStringList& more)
{
    return inputs + more;
}

// Leaving a field turns its point into a comma, so a missed exit check shows in the text.
// Steps for the pages whose fields we know; every other built page is computed with empty fields.
QList<std::pair<QString, QStringList>> knownSteps(const QString& page)
{
    if (page == QLatin1String("FrameVolumenstrom"))
        return {
            { "computed by Enter", withInputs(kVolumenstromInputs, { "enter:pTempMin" }) },
            { "text left in a field",
              { "set:nVSmax=1000", "set:nDichte=1.5x", "leave:nDichte", "click:BtnBerechnen" } },
            { "computed and cleared",
              withInputs(kVolumenstromInputs, { "click:BtnBerechnen", "click:BtnLeeren" }) },
        };
    return {};
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_guiHome;
    QTemporaryDir m_cliHome;
    QTemporaryDir m_work;
    QTemporaryDir m_runtime; // keeps Qt's note about a missing runtime folder off standard error

    CliRun runCli(const QStringList& args, const QString& home = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.isEmpty() ? m_cliHome.path() : home);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_work.path());
        p.start(QStringLiteral(TESSARO_INSTALL_TREE "/tessaro-cli"), args);
        if (!p.waitForFinished(60000))
            qWarning("tessaro-cli did not finish");
        return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                 p.readAllStandardError() };
    }

    // The same steps as a user at the program's window: typing, Tab, Enter and mouse clicks.
    static void driveGui(Page* page, const QStringList& steps)
    {
        for (const QString& step : steps) {
            const QString verb = step.section(u':', 0, 0);
            const QString rest = step.section(u':', 1);
            const QString name = rest.section(u'=', 0, 0);
            const QString text = rest.section(u'=', 1);
            auto* w = page->get<QWidget>(name);
            QVERIFY2(w, qPrintable(step));
            if (verb == QLatin1String("set")) {
                if (auto* edit = qobject_cast<QLineEdit*>(w))
                    TestSupport::typeInto(edit, text);
                else
                    static_cast<QComboBox*>(w)->setEditText(text);
            } else if (verb == QLatin1String("leave")) {
                QTest::keyClick(w, Qt::Key_Tab);
            } else if (verb == QLatin1String("enter")) {
                w->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(w, Qt::Key_Return);
            } else if (verb == QLatin1String("click")) {
                QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
            } else {
                QFAIL(qPrintable(QStringLiteral("no GUI action for ") + step));
            }
            QApplication::processEvents();
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_guiHome.isValid() && m_cliHome.isValid() && m_work.isValid());
        qputenv("XDG_DATA_HOME", m_guiHome.path().toLocal8Bit());
        Folders::setInstallFolderForTesting(QStringLiteral(TESSARO_INSTALL_TREE));
    }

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
    void sameFieldsAsGui()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, steps);

        TestSupport::ScriptedDialogs dialogs;
        auto window = std::make_unique<TFormMain>();
        TestSupport::activate(window.get());
        window->runStartupWork();
        const PageDescriptor* entry = pageDescriptor(page);
        auto* button = window->findChild<QWidget*>(entry->button);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        Page* shown = findPage(page);
        QCOMPARE(window->currentPage(), shown);
        if (!shown->get<QAbstractButton>(QStringLiteral("BtnBerechnen")))
            steps.removeAll(QStringLiteral("click:BtnBerechnen"));
        driveGui(shown, steps);
        const QJsonObject gui = QJsonDocument::fromJson(Cli::fieldsJson(shown)).object();

        const CliRun cli = runCli(QStringList { QStringLiteral("run"), page } + steps);
        QVERIFY2(cli.status == 0, cli.err.constData());
        const QJsonObject fields = cli.json().value(QLatin1String("fields")).toObject();
        QVERIFY(!gui.isEmpty());
        QCOMPARE(fields.keys(), gui.keys());
        for (const QString& name : gui.keys()) {
            const auto compact = [](const QJsonValue& v) {
                return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
            };
            QCOMPARE(compact(fields.value(name)), compact(gui.value(name)));
        }
    }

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
        failing.replace(4, QStringLiteral("set:pDruckMin=0"));
        QTest::newRow("failing calculation")
            << withInputs(failing, { "enter:pDruckMin" }) << "Fehler! Bitte Eingaben überprüfen"
            << "pVSwc"
            << "" << false;
        QTest::newRow("text beyond ASCII, field left")
            << QStringList { "set:nDichte=1,5µ³", "leave:nDichte" } << "Feld muss eine Zahl sein!"
            << "nDichte"
            << "1,5µ³" << false;
    }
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
        QCOMPARE(w.value(QLatin1String("visible")).toBool(), !warning.isEmpty());
        if (!warning.isEmpty())
            QCOMPARE(w.value(QLatin1String("text")).toString(), warning);
        const QJsonObject f = json.value(QLatin1String("fields")).toObject().value(field).toObject();
        QCOMPARE(f.value(QLatin1String("text")).toString(), text);
        QCOMPARE(f.value(QLatin1String("kind")).toString(), QStringLiteral("edit"));

        const QJsonObject reports = json.value(QLatin1String("reports")).toObject();
        QCOMPARE(reports.contains(QLatin1String("Volumenstrom")), reportFilled);
        if (reportFilled) {
            const QJsonArray used = reports.value(QLatin1String("Volumenstrom")).toArray();
            QCOMPARE(used.size(), 15);
            const QJsonObject vp = used.at(11).toObject();
            QCOMPARE(vp.value(QLatin1String("name")).toString(), QStringLiteral("%vp%"));
            QCOMPARE(vp.value(QLatin1String("value")).toString(), QStringLiteral("269,726"));
            QCOMPARE(vp.value(QLatin1String("color")).toInt(-1), 0);
        }
    }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        const QString page = QStringLiteral("FrameVolumenstrom");
        QTest::newRow("nothing") << QStringList {} << "usage:";
        QTest::newRow("unknown command") << QStringList { "rechne", page } << "unknown command";
        QTest::newRow("unknown page") << QStringList { "run", "FrameNichts" } << "unknown page";
        for (const PageDescriptor& e : pageDescriptors()) {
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
    }
    void badArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        const CliRun cli = runCli(args);
        QCOMPARE(cli.status, 2);
        QVERIFY(cli.out.isEmpty());
        const QString err = QString::fromLocal8Bit(cli.err);
        QCOMPARE(err.count(u'\n'), 1);
        QVERIFY2(err.contains(reason), qPrintable(err));
    }

    void reportPdfHoldsValues()
    {
        // A user folder that holds the installation's templates and settings (a copy: start-up
        // would move the folders it finds).
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("Tessaro"))));
        for (const char* folder : { "data", "Masken", "Datenbanken" }) {
            QProcess copy;
            copy.start(QStringLiteral("cp"),
                       { "-r", QStringLiteral(TESSARO_INSTALL_TREE "/") + folder,
                         home.filePath(QStringLiteral("Tessaro/") + folder) });
            QVERIFY(copy.waitForFinished() && copy.exitCode() == 0);
        }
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
        QVERIFY2(content.contains(QStringLiteral("269,726")), qPrintable(content));
        QVERIFY(content.contains(QStringLiteral("436,692")));
    }
};

QTEST_MAIN(TestCli)
#include "TestCli.moc"
