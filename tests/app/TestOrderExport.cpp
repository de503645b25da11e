#include "TestPaths.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "reports/document/ReportVariables.h"
#include "shell/core/Folders.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/CalcFile.h"
#include "shell/widgets/Page.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Tessaro;

namespace {

const QStringList kVolumenstrom { "nVSmax=1000", "nVSmin=800",  "nDichte=1,29", "pDruckMax=5",
                                  "pDruckMin=3", "pTempMax=80", "pTempMin=20" };
// Case "base" of tests/data/mechanik/expected.txt.
const QStringList kMechanik {
    "nOProfil=V 150", "nOWerkstoff=1.4571", "nSProfil=T 300", "nSWerkstoff=1.4301", "nASS=24", "nASR=3",
    "nBSR=10",        "nAD1=219,1",         "nAD2=219,1",     "nLaenge=1000",       "nSW=0,5", "nTemp=120",
    "nDruck=6"
};

} // namespace

class TestOrderExport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QTemporaryDir m_work;
    TFormMain* m_window = nullptr;

    QWidget* get(const QString& name) { return m_window->findChild<QWidget*>(name); }
    void click(const QString& name) { QTest::mouseClick(get(name), Qt::LeftButton); }

    // The page shown and filled as a user types, then calculated and saved into the file.
    Page* fill(const QString& pageName, const QStringList& inputs)
    {
        Page* page = findPage(pageName);
        if (m_window->currentPage() != page)
            m_window->pageButtonClick(pageName);
        for (const QString& input : inputs) {
            const QString name = input.section(u'=', 0, 0);
            const QString text = input.section(u'=', 1);
            if (auto* edit = page->get<QLineEdit>(name))
                TestSupport::typeInto(edit, text);
            else if (auto* combo = page->get<QComboBox>(name))
                combo->setCurrentText(text);
        }
        QTest::mouseClick(page->get<QAbstractButton>(QStringLiteral("BtnBerechnen")), Qt::LeftButton);
        return page;
    }

private slots:
    void initTestCase()
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
        Folders::setInstallFolderForTesting(QStringLiteral(TESSARO_INSTALL_TREE));
        Folders::setAppDataFolderForTesting(m_home.path());
        QVERIFY(TestSupport::seedUserFolder(QStringLiteral(TESSARO_INSTALL_TREE), m_home.path()));
        m_window = new TFormMain;
        QVERIFY(m_window->loadedOk());
        TestSupport::activate(m_window);
        QTRY_VERIFY(m_window->startupDone());
    }
    void cleanupTestCase() { delete m_window; }

    // The menu entry writes every entry's report into one PDF, in navigation order and numbered
    // through, and leaves the user's pages as they were.
    void menuExportsTheWholeOrder()
    {
        const QString order = m_work.filePath(QStringLiteral("Auftrag.tsr"));
        const QString pdf = m_work.filePath(QStringLiteral("Auftrag.pdf"));
        QVERIFY(SavePage(fill(QStringLiteral("FrameVolumenstrom"), kVolumenstrom), order));
        QVERIFY(SavePage(fill(QStringLiteral("FrameMechanik"), kMechanik), order));

        // Unsaved work on a page the export borrows, and another page on screen.
        Page* volumenstrom = findPage(QStringLiteral("FrameVolumenstrom"));
        m_window->pageButtonClick(QStringLiteral("FrameVolumenstrom"));
        TestSupport::typeInto(volumenstrom->get<QLineEdit>(QStringLiteral("nVSmax")), QStringLiteral("555"));
        const QList<TVariablen> mechanikReport = reportTable(QStringLiteral("Mechanik"));
        m_window->pageButtonClick(QStringLiteral("FrameMechanik"));
        QTest::mouseClick(
            findPage(QStringLiteral("FrameMechanik"))->get<QAbstractButton>(QStringLiteral("BtnLeeren")),
            Qt::LeftButton);
        const QList<TSavedField> mechanikFields = pageRecords(findPage(QStringLiteral("FrameMechanik")));

        TestSupport::ScriptedDialogs dialogs;
        dialogs.queueFileName(order);
        dialogs.queueFileName(pdf);
        int progressSeen = -1;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (auto* p = m_window->findChild<QProgressDialog*>(QStringLiteral("ExportProgress"));
                p && p->isVisible())
                progressSeen = std::max(progressSeen, p->value());
        });
        watch.start(0);
        click(QStringLiteral("MainMenuButton"));
        click(QStringLiteral("Menu7"));
        watch.stop();

        // The PDF is offered beside the order, under its name.
        QCOMPARE(dialogs.fileRequests().size(), 2);
        QCOMPARE(dialogs.fileRequests()[1].folder, m_work.path());
        QCOMPARE(dialogs.fileRequests()[1].suggestedName, QStringLiteral("Auftrag.pdf"));
        QCOMPARE(dialogs.log().size(), 1);
        QVERIFY2(dialogs.log().last().text.startsWith(QStringLiteral("Auftrag exportiert nach")),
                 qPrintable(dialogs.log().last().text));
        QVERIFY(progressSeen >= 1);
        QVERIFY(!m_window->findChild<QProgressDialog*>(QStringLiteral("ExportProgress")));

        const QString content = TestSupport::pdfText(pdf);
        const qsizetype mechanik = content.indexOf(QStringLiteral("31,5594"));
        const qsizetype volumenstromAt = content.indexOf(QStringLiteral("269,726"));
        QVERIFY2(mechanik >= 0 && volumenstromAt > mechanik, qPrintable(content));
        QVERIFY2(content.contains(QStringLiteral("page 1 of 3"))
                     || content.contains(QStringLiteral("page 1 of 2")),
                 qPrintable(content));

        QCOMPARE(m_window->currentPage(), findPage(QStringLiteral("FrameMechanik")));
        QCOMPARE(volumenstrom->get<QLineEdit>(QStringLiteral("nVSmax"))->text(), QStringLiteral("555"));
        QCOMPARE(pageRecords(findPage(QStringLiteral("FrameMechanik"))), mechanikFields);
        QCOMPARE(reportTable(QStringLiteral("Mechanik")), mechanikReport);
    }

    // A file that is no calculation file is refused before anything is asked or borrowed.
    void unreadableFile()
    {
        const QString bad = m_work.filePath(QStringLiteral("kaputt.tsr"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kein Archiv");
        f.close();
        TestSupport::ScriptedDialogs dialogs;
        dialogs.queueFileName(bad);
        dialogs.queueFileName(m_work.filePath(QStringLiteral("nie.pdf")));
        click(QStringLiteral("MainMenuButton"));
        click(QStringLiteral("Menu7"));
        QCOMPARE(get(QStringLiteral("Warning"))->property("text").toString(),
                 QStringLiteral("Fehler beim Lesen der Datei"));
        QCOMPARE(dialogs.fileRequests().size(), 1);
        QVERIFY(!QFile::exists(m_work.filePath(QStringLiteral("nie.pdf"))));
    }
};

QTEST_MAIN(TestOrderExport)
#include "TestOrderExport.moc"
