/*
 * Drives the whole-order export through the main window's menu entry Menu7: pages are filled,
 * calculated and saved into one order file, then scripted dialogs answer the file questions for
 * the order and the PDF. The fixture's window is shared by all slots, so pages filled in one slot
 * keep their state for the next. A zero-interval timer samples the progress dialog while the
 * export keeps the event loop running, and PaintWatch, an application-wide event filter, records
 * what would reach the screen. After the export each test compares the pages against snapshots
 * taken before it.
 */
#include "MainWindowFixture.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "reports/document/ReportVariables.h"
#include "reports/preview/PrintPreview.h"
#include "shell/core/Folders.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/CalcFile.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/Page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Tessaro;

namespace {

// Each entry is a field name and its text split at the first '='; numbers use a decimal comma as
// typed in the German interface.
const QStringList kVolumenstrom { "nVSmax=1000", "nVSmin=800",  "nDichte=1,29", "pDruckMax=5",
                                  "pDruckMin=3", "pTempMax=80", "pTempMin=20" };
// Case "base" of tests/data/mechanik/expected.txt.
const QStringList kMechanik {
    "nOProfil=V 150", "nOWerkstoff=1.4571", "nSProfil=T 300", "nSWerkstoff=1.4301", "nASS=24", "nASR=3",
    "nBSR=10",        "nAD1=219,1",         "nAD2=219,1",     "nLaenge=1000",       "nSW=0,5", "nTemp=120",
    "nDruck=6"
};

// The background and kept colour of every field of a page.
QStringList looksOf(const Page* page)
{
    // One string per line edit, in findChildren order: its name, its base colour name, and its
    // kept field colour or -1 when fieldColor has none. Comparing two lists also checks that the
    // fields come in the same order.
    QStringList looks;
    for (const QLineEdit* field : page->findChildren<QLineEdit*>())
        looks.append(QStringLiteral("%1 %2 %3")
                         .arg(field->objectName(), field->palette().color(QPalette::Base).name())
                         .arg(fieldColor(field).value_or(-1)));
    return looks;
}

// Watches what the screen would show of two pages while it lives: whether one is painted at all,
// and what a field of the other holds whenever that one is painted.
class PaintWatch : public QObject
{
public:
    PaintWatch(QWidget* unseen, QWidget* shown, QLineEdit* field)
        : m_unseen(unseen)
        , m_shown(shown)
        , m_field(field)
    {
        // The filter is installed on the whole application in the constructor and removed in the
        // destructor, so only paints that happen while the object lives are counted.
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    int unseenPaints = 0;
    QStringList shownTexts;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Always returns false, so every event still reaches its widget; the filter only watches.
        if (e->type() != QEvent::Paint || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        // A paint of the page itself or of any widget inside it counts.
        if (w == m_unseen || m_unseen->isAncestorOf(w))
            ++unseenPaints;
        // Records the field's text at the moment of each paint, so a value written in temporarily
        // and painted would show up among these texts.
        if (w == m_shown || m_shown->isAncestorOf(w))
            shownTexts.append(m_field->text());
        return false;
    }

private:
    QWidget* m_unseen;
    QWidget* m_shown;
    QLineEdit* m_field;
};

} // namespace

class TestOrderExport : public QObject
{
    Q_OBJECT

    TestSupport::MainWindowFixture m_main;
    // Holds the order and PDF files of all slots; it is removed with the test object.
    QTemporaryDir m_work;
    TFormMain* m_window = nullptr;

    QWidget* get(const QString& name) { return m_window->findChild<QWidget*>(name); }
    void click(const QString& name) { QTest::mouseClick(get(name), Qt::LeftButton); }

    // The page shown and filled as a user types, then calculated and saved into the file.
    Page* fill(const QString& pageName, const QStringList& inputs)
    {
        Page* page = findPage(pageName);
        // The switch is made only when another page is current, as a page's button toggles its
        // page off when that page is already shown.
        if (m_window->currentPage() != page)
            m_window->pageButtonClick(pageName);
        for (const QString& input : inputs) {
            const QString name = input.section(u'=', 0, 0);
            // section(u'=', 1) keeps everything after the first '=', so a text that itself holds
            // '=' stays whole.
            const QString text = input.section(u'=', 1);
            // Line edits get their text typed as a user would; combo boxes are set directly; a
            // name that matches neither control is skipped without failing.
            if (auto* edit = page->get<QLineEdit>(name))
                TestSupport::typeInto(edit, text);
            else if (auto* combo = page->get<QComboBox>(name))
                combo->setCurrentText(text);
        }
        // The page is calculated before it is returned, so savePage stores results as well as
        // inputs.
        QTest::mouseClick(page->get<QAbstractButton>(QStringLiteral("BtnBerechnen")), Qt::LeftButton);
        return page;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_main.setUp());
        m_window = m_main.window();
    }
    void cleanupTestCase() { m_main.tearDown(); }

    // The menu entry writes every entry's report into one PDF, in navigation order and numbered
    // through, and leaves the user's pages as they were.
    void menuExportsTheWholeOrder()
    {
        const QString order = m_work.filePath(QStringLiteral("Auftrag.tsr"));
        const QString pdf = m_work.filePath(QStringLiteral("Auftrag.pdf"));
        // Volumenstrom is saved first and Mechanik second; the PDF checked below must still list
        // Mechanik before Volumenstrom.
        QVERIFY(savePage(fill(QStringLiteral("FrameVolumenstrom"), kVolumenstrom), order));
        QVERIFY(savePage(fill(QStringLiteral("FrameMechanik"), kMechanik), order));

        // Unsaved work on a page the export borrows, and another page on screen.
        Page* volumenstrom = findPage(QStringLiteral("FrameVolumenstrom"));
        m_window->pageButtonClick(QStringLiteral("FrameVolumenstrom"));
        TestSupport::typeInto(volumenstrom->get<QLineEdit>(QStringLiteral("nVSmax")), QStringLiteral("555"));
        // Snapshots of the Mechanik report and cleared field records, taken after the unsaved
        // edits, are compared once the export is done.
        const QList<ReportSlot> mechanikReport = reportTable(QStringLiteral("Mechanik"));
        m_window->pageButtonClick(QStringLiteral("FrameMechanik"));
        QTest::mouseClick(
            findPage(QStringLiteral("FrameMechanik"))->get<QAbstractButton>(QStringLiteral("BtnLeeren")),
            Qt::LeftButton);
        const QList<SavedFieldRecord> mechanikFields = pageRecords(findPage(QStringLiteral("FrameMechanik")));

        TestSupport::ScriptedDialogs dialogs;
        // The queued names answer the two file questions in turn: the first picks the order file,
        // the second the PDF.
        dialogs.queueFileName(order);
        dialogs.queueFileName(pdf);
        // Starts at -1, so a dialog never seen leaves it below the required 1.
        int progressSeen = -1;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (auto* p = m_window->findChild<QProgressDialog*>(QStringLiteral("ExportProgress"));
                p && p->isVisible())
                progressSeen = std::max(progressSeen, p->value());
        });
        // With interval 0 the timer fires whenever the event loop is idle, so it sees the dialog
        // only while the export processes events.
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
        // findChild finds no dialog at all, so it is deleted after the export and not just hidden.
        QVERIFY(!m_window->findChild<QProgressDialog*>(QStringLiteral("ExportProgress")));

        const QString content = TestSupport::pdfText(pdf);
        // indexOf gives -1 for a missing text; the check needs both texts present and the one at
        // mechanik first.
        const qsizetype mechanik = content.indexOf(QStringLiteral("31,5594"));
        const qsizetype volumenstromAt = content.indexOf(QStringLiteral("269,726"));
        QVERIFY2(mechanik >= 0 && volumenstromAt > mechanik, qPrintable(content));
        // Either total is accepted; the check only needs the page numbers to run through the whole
        // document.
        QVERIFY2(content.contains(QStringLiteral("page 1 of 3"))
                     || content.contains(QStringLiteral("page 1 of 2")),
                 qPrintable(content));

        QCOMPARE(m_window->currentPage(), findPage(QStringLiteral("FrameMechanik")));
        QCOMPARE(volumenstrom->get<QLineEdit>(QStringLiteral("nVSmax"))->text(), QStringLiteral("555"));
        QCOMPARE(pageRecords(findPage(QStringLiteral("FrameMechanik"))), mechanikFields);
        QCOMPARE(reportTable(QStringLiteral("Mechanik")), mechanikReport);
    }

    // The export works on the pages out of sight and gives them back as they were, colours
    // included; its progress window shows its whole title; the reports carry the order data of
    // the preview's panel.
    void exportLeavesNoTraces()
    {
        const QString order = m_work.filePath(QStringLiteral("Spuren.tsr"));
        const QString pdf = m_work.filePath(QStringLiteral("Spuren.pdf"));
        // Here Mechanik is saved first, the other way round from the test before.
        QVERIFY(savePage(fill(QStringLiteral("FrameMechanik"), kMechanik), order));
        QVERIFY(savePage(fill(QStringLiteral("FrameVolumenstrom"), kVolumenstrom), order));

        // Mechanik computed and cleared: empty results on their neutral background. Volumenstrom on
        // screen with unsaved work.
        Page* mechanik = findPage(QStringLiteral("FrameMechanik"));
        Page* volumenstrom = findPage(QStringLiteral("FrameVolumenstrom"));
        m_window->pageButtonClick(QStringLiteral("FrameMechanik"));
        QTest::mouseClick(mechanik->get<QAbstractButton>(QStringLiteral("BtnLeeren")), Qt::LeftButton);
        m_window->pageButtonClick(QStringLiteral("FrameVolumenstrom"));
        auto* typed = volumenstrom->get<QLineEdit>(QStringLiteral("nVSmax"));
        TestSupport::typeInto(typed, QStringLiteral("555"));
        const QStringList mechanikLooks = looksOf(mechanik);
        const QStringList volumenstromLooks = looksOf(volumenstrom);
        m_window->printPreview()
            ->findChild<QLineEdit*>(QStringLiteral("mech_inp_customer"))
            ->setText(QStringLiteral("Stadtwerke Ost"));

        TestSupport::ScriptedDialogs dialogs;
        dialogs.queueFileName(order);
        dialogs.queueFileName(pdf);
        QString title;
        int width = 0;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (auto* p = m_window->findChild<QProgressDialog*>(QStringLiteral("ExportProgress"));
                p && p->isVisible()) {
                // Overwritten on each tick while the dialog is visible, so the last sighting is
                // what gets checked.
                title = p->windowTitle();
                width = p->width();
            }
        });
        watch.start(0);
        {
            // The block ends the watch before the checks that follow, so only the export's own
            // clicks are observed.
            PaintWatch paints(mechanik, volumenstrom, typed);
            click(QStringLiteral("MainMenuButton"));
            click(QStringLiteral("Menu7"));
            // Mechanik was out of sight, and the export must not paint it while borrowing it;
            // every paint of Volumenstrom must show the typed 555.
            QCOMPARE(paints.unseenPaints, 0);
            for (const QString& text : std::as_const(paints.shownTexts))
                QCOMPARE(text, QStringLiteral("555"));
        }
        watch.stop();
        QVERIFY2(dialogs.log().last().text.startsWith(QStringLiteral("Auftrag exportiert nach")),
                 qPrintable(dialogs.log().last().text));

        QCOMPARE(m_window->currentPage(), volumenstrom);
        QVERIFY(mechanik->isHidden());
        QCOMPARE(typed->text(), QStringLiteral("555"));
        QCOMPARE(looksOf(mechanik), mechanikLooks);
        QCOMPARE(looksOf(volumenstrom), volumenstromLooks);

        // The title in the usual bold title font, beside room for the title bar's icon and buttons.
        QCOMPARE(title, QStringLiteral("Auftrag exportieren"));
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        const QFontMetrics metrics(titleFont);
        // The width must hold the title's advance plus five line heights; for example an advance
        // of 150 and a height of 15 need at least 225 pixels.
        QVERIFY2(width >= metrics.horizontalAdvance(title) + 5 * metrics.height(),
                 qPrintable(QStringLiteral("%1 for %2").arg(width).arg(metrics.horizontalAdvance(title))));

        const QString content = TestSupport::pdfText(pdf);
        QCOMPARE(content.count(QStringLiteral("Stadtwerke Ost")), 2);
        QVERIFY2(!content.contains(QStringLiteral("%customer%")), qPrintable(content));
        m_window->printPreview()->findChild<QLineEdit*>(QStringLiteral("mech_inp_customer"))->clear();
    }

    // A file that is no calculation file is refused before anything is asked or borrowed.
    void unreadableFile()
    {
        const QString bad = m_work.filePath(QStringLiteral("kaputt.tsr"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Plain text, which no calculation file can be.
        f.write("kein Archiv");
        f.close();
        TestSupport::ScriptedDialogs dialogs;
        dialogs.queueFileName(bad);
        dialogs.queueFileName(m_work.filePath(QStringLiteral("nie.pdf")));
        click(QStringLiteral("MainMenuButton"));
        click(QStringLiteral("Menu7"));
        QCOMPARE(get(QStringLiteral("Warning"))->property("text").toString(),
                 QStringLiteral("Fehler beim Lesen der Datei"));
        // Only one file question was asked: the PDF question never came, and the queued PDF name
        // is left unused, so no PDF exists.
        QCOMPARE(dialogs.fileRequests().size(), 1);
        QVERIFY(!QFile::exists(m_work.filePath(QStringLiteral("nie.pdf"))));
    }
};

QTEST_MAIN(TestOrderExport)
#include "TestOrderExport.moc"
