/*
 * Tests the variation window as a user drives it from the main window, with all slots sharing one
 * main window from the fixture. mechanik() fills the Mechanik page with fixed inputs and
 * calculates, openWindow() opens the window through the main menu, and vary() picks the input to
 * vary and types its range. Slots run in declared order, so noPageNoWindow must come first, while
 * no calculator page has been chosen. The other tests snapshot the page with looksOf(), run a
 * variation, and check that the page is unchanged and that the table, chart, cancel and exports
 * behave.
 */
#include "MainWindowFixture.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "app/VariationWindow.h"
#include "reports/document/ReportVariables.h"
#include "reports/preview/PrintPreview.h"
#include "shell/core/Folders.h"
#include "shell/core/WinColor.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/CalcFile.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/Page.h"

#include <QAbstractButton>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <QXYSeries>

using namespace Tessaro;

namespace {

// Each entry is "field=text", split at the first '='. The values use decimal commas, as a user
// types them.
const QStringList kMechanik {
    "nOProfil=V 150", "nOWerkstoff=1.4571", "nSProfil=T 300", "nSWerkstoff=1.4301", "nASS=24", "nASR=3",
    "nBSR=10",        "nAD1=219,1",         "nAD2=219,1",     "nLaenge=1000",       "nSW=0,5", "nTemp=120",
    "nDruck=6"
};

// All a user could see of a page after a calculation: texts, backgrounds, kept colours.
QStringList looksOf(const Page* page)
{
    // One string per line edit: name, text, base colour and kept colour, or -1 if none is kept.
    // Comparing two such lists shows whether a variation run touched anything the user could see.
    QStringList looks;
    for (const QLineEdit* field : page->findChildren<QLineEdit*>())
        looks.append(
            QStringLiteral("%1 %2 %3 %4")
                .arg(field->objectName(), field->text(), field->palette().color(QPalette::Base).name())
                .arg(fieldColor(field).value_or(-1)));
    return looks;
}

QString warningLine()
{
    // Text that is set but hidden must not count, so a hidden label reads as "(hidden)".
    const QLabel* w = appState().warning;
    return w->isVisibleTo(w->window()) ? w->text() : QStringLiteral("(hidden)");
}

} // namespace

class TestVariationWindow : public QObject
{
    Q_OBJECT

    TestSupport::MainWindowFixture m_main;
    // Target folder for the CSV and PDF exports.
    QTemporaryDir m_work;
    TFormMain* m_window = nullptr;

    Page* mechanik()
    {
        Page* page = findPage(QStringLiteral("FrameMechanik"));
        // Only switches pages when needed, so repeated calls reuse the current page.
        if (m_window->currentPage() != page)
            m_window->pageButtonClick(QStringLiteral("FrameMechanik"));
        for (const QString& input : kMechanik) {
            const QString name = input.section(u'=', 0, 0);
            const QString text = input.section(u'=', 1);
            // Names without a line edit are taken to be combo boxes and set by their text.
            if (auto* edit = page->get<QLineEdit>(name))
                TestSupport::typeInto(edit, text);
            else
                page->get<QComboBox>(name)->setCurrentText(text);
        }
        // Calculates once all inputs are in, so the page shows verdicts before the variation
        // window opens.
        QTest::mouseClick(page->get<QAbstractButton>(QStringLiteral("BtnBerechnen")), Qt::LeftButton);
        return page;
    }

    VariationWindow* openWindow()
    {
        QTest::mouseClick(m_window->findChild<QWidget*>("MainMenuButton"), Qt::LeftButton);
        QTest::mouseClick(m_window->findChild<QWidget*>("Menu8"), Qt::LeftButton);
        // Null when no window opened; noPageNoWindow relies on this.
        return m_window->findChild<VariationWindow*>("FormVariation");
    }

    // The input chosen and its range typed as a user does.
    static void vary(VariationWindow* w, const QString& field, const QString& from, const QString& to,
                     const QString& step)
    {
        // The row whose UserRole data matches the field becomes current. If none matches, the
        // selection stays as it was.
        auto* inputs = w->findChild<QListWidget*>("VariantInputs");
        for (int i = 0; i < inputs->count(); ++i)
            if (inputs->item(i)->data(Qt::UserRole).toString() == field)
                inputs->setCurrentRow(i);
        TestSupport::typeInto(w->findChild<QLineEdit*>("VariantFrom"), from);
        TestSupport::typeInto(w->findChild<QLineEdit*>("VariantTo"), to);
        TestSupport::typeInto(w->findChild<QLineEdit*>("VariantStep"), step);
    }

    static int column(const QTableWidget* table, const QString& title)
    {
        for (int c = 0; c < table->columnCount(); ++c)
            if (table->horizontalHeaderItem(c)->text() == title)
                return c;
        // -1 when no header matches. Callers require a result above 0, since column 0 holds the
        // varied value.
        return -1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_main.setUp());
        m_window = m_main.window();
    }
    void cleanupTestCase() { m_main.tearDown(); }

    // Without a calculator page there is nothing to vary: a message, no window.
    void noPageNoWindow()
    {
        // Nothing has selected a page since the fixture started. ScriptedDialogs records the
        // message instead of showing it.
        QVERIFY(!m_window->currentPage());
        TestSupport::ScriptedDialogs dialogs;
        QVERIFY(!openWindow());
        QCOMPARE(dialogs.log().size(), 1);
        QVERIFY(dialogs.log().first().text.contains("Berechnungsseite"));
    }

    // The README's pressure range: the table shows where the verdicts turn red, each figure as the
    // page shows it for that pressure; the chart draws them over the pressure; the page is left as
    // the user had it; CSV and PDF are written.
    void pressureRange()
    {
        Page* page = mechanik();
        QTest::mouseClick(page->get<QWidget>(QStringLiteral("Tab20Label")), Qt::LeftButton);
        const QStringList looks = looksOf(page);
        // Saved records, report variables and the warning are also captured, so the run is shown
        // to leave every part of the page state alone.
        const QList<SavedFieldRecord> records = pageRecords(page);
        const VariableTable report = reportTable(QStringLiteral("Mechanik"));
        const QString warning = warningLine();

        VariationWindow* w = openWindow();
        QVERIFY(w);
        // The verdicts the user just saw are checked first.
        QStringList checked;
        auto* results = w->findChild<QListWidget*>("VariantResults");
        for (int i = 0; i < results->count(); ++i)
            if (results->item(i)->checkState() == Qt::Checked)
                checked.append(results->item(i)->data(Qt::UserRole).toString());
        // The order follows the result list, limited to the verdict fields the page just
        // calculated.
        QCOMPARE(checked, QStringList({ "äWSs", "eV", "pV", "iÜ" }));

        // Beyond the README's 10 bar, so the wall thickness's verdict turns red on the way.
        vary(w, "nDruck", "1", "40", "0,5");
        QTest::mouseClick(w->findChild<QWidget*>("BtnVariantBerechnen"), Qt::LeftButton);
        // 1 to 40 in steps of 0,5 gives (40 − 1) / 0,5 + 1 = 79 points. The run may take long,
        // hence the 60 s wait.
        QTRY_COMPARE_WITH_TIMEOUT(w->points().size(), 79, 60000);

        QCOMPARE(looksOf(page), looks);
        QCOMPARE(pageRecords(page), records);
        QCOMPARE(reportTable(QStringLiteral("Mechanik")), report);
        QCOMPARE(warningLine(), warning);
        QCOMPARE(m_window->currentPage(), page);

        auto* table = w->findChild<QTableWidget*>("VariantTable");
        QCOMPARE(table->rowCount(), 79);
        const int pv = column(table, "Wandstärke soll [mm]");
        QVERIFY(pv > 0);
        QStringList colours;
        for (int r = 0; r < table->rowCount(); ++r) {
            const int c = toWinColor(table->item(r, pv)->background().color());
            colours.append(c == WinColor::VerdictRed ? "red" : c == WinColor::VerdictGreen ? "green" : "?");
        }
        QCOMPARE(colours.first(), QStringLiteral("green"));
        QCOMPARE(colours.last(), QStringLiteral("red"));
        // Every cell is green or red, and the reds form one tail. With 79 rows of which 10 are
        // red, the first red is at 69 = 79 − 10.
        QVERIFY2(!colours.contains("?") && colours.indexOf("red") == colours.size() - colours.count("red"),
                 qPrintable(colours.join(u' ')));

        // The page itself at 9,5 bar shows the row's figure and colour.
        const int row = 17;
        QCOMPARE(table->item(row, 0)->text(), QStringLiteral("9,5"));
        // Recalculating the page here changes its inputs; later tests call mechanik() to type
        // every input again.
        TestSupport::typeInto(page->get<QLineEdit>(QStringLiteral("nDruck")), QStringLiteral("9,5"));
        QTest::mouseClick(page->get<QAbstractButton>(QStringLiteral("BtnBerechnen")), Qt::LeftButton);
        QCOMPARE(table->item(row, pv)->text(), page->get<QLineEdit>(QStringLiteral("äWSs"))->text());
        QCOMPARE(toWinColor(table->item(row, pv)->background().color()),
                 fieldColor(page->get<QLineEdit>(QStringLiteral("äWSs"))).value_or(-1));

        QChart* chart = w->findChild<QChartView*>("VariantChart")->chart();
        // One series per checked verdict, four in all.
        QCOMPARE(chart->series().size(), 4);
        const auto axes = chart->axes(Qt::Horizontal);
        QCOMPARE(static_cast<QValueAxis*>(axes.first())->titleText(), QStringLiteral("Druck [bar]"));
        bool redPoint = false;
        // A point counts as red when its configured colour has a red channel above 150.
        for (QAbstractSeries* s : chart->series())
            for (const auto& config : static_cast<QXYSeries*>(s)->pointsConfiguration())
                redPoint = redPoint
                    || config.value(QXYSeries::PointConfiguration::Color).value<QColor>().red() > 150;
        QVERIFY(redPoint);

        TestSupport::ScriptedDialogs dialogs;
        const QString csv = m_work.filePath("Druck.csv");
        const QString pdf = m_work.filePath("Druck.pdf");
        dialogs.queueFileName(csv);
        QTest::mouseClick(w->findChild<QWidget*>("BtnVariantCsv"), Qt::LeftButton);
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file must begin with a UTF-8 byte order mark, followed by the first column's title
        // and the semicolon separator.
        QVERIFY(file.readAll().startsWith("\xEF\xBB\xBF\x44ruck [bar];"));
        // The customer typed in the print preview must reach the variation PDF. It is cleared
        // afterwards so later tests start without it.
        m_window->printPreview()->findChild<QLineEdit*>("mech_inp_customer")->setText("Stadtwerke Ost");
        dialogs.queueFileName(pdf);
        QTest::mouseClick(w->findChild<QWidget*>("BtnVariantPdf"), Qt::LeftButton);
        // An empty log means no message box came up during the PDF export.
        QVERIFY2(dialogs.log().isEmpty(), qPrintable(dialogs.log().value(0).text));
        const QString text = TestSupport::pdfText(pdf);
        QVERIFY2(text.contains("Variantenrechnung Mechanik: Druck [bar]"), qPrintable(text));
        QVERIFY2(text.contains("Stadtwerke Ost"), qPrintable(text));
        QVERIFY2(text.contains(table->item(3, pv)->text()), qPrintable(text));
        m_window->printPreview()->findChild<QLineEdit*>("mech_inp_customer")->clear();
        w->close();
    }

    // "Abbrechen" ends a long run after the points done so far, and the page is still as it was.
    void cancelLongRun()
    {
        Page* page = mechanik();
        const QStringList looks = looksOf(page);
        VariationWindow* w = openWindow();
        QVERIFY(w);
        // 100 to 5000 in steps of 1 would be 4901 points, far more than finish before the cancel.
        vary(w, "nLaenge", "100", "5000", "1");
        // The user's click once the run is under way.
        QTimer user;
        // The timer fires from the event loop while QTRY below waits, and clicks cancel only once
        // a run is under way.
        connect(&user, &QTimer::timeout, w, [w] {
            if (w->running())
                QTest::mouseClick(w->findChild<QWidget*>("BtnVariantAbbrechen"), Qt::LeftButton);
        });
        user.start(10);
        QTest::mouseClick(w->findChild<QWidget*>("BtnVariantBerechnen"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w->points().isEmpty(), 60000);
        user.stop();
        QVERIFY(!w->running());
        // The points done before the cancel are kept, but the run stopped short of all 4901.
        QVERIFY(w->points().size() > 0 && w->points().size() < 4901);
        QVERIFY(w->findChild<QLabel*>("VariantMessage")->text().startsWith("Abgebrochen"));
        QCOMPARE(looksOf(page), looks);
        w->close();
    }

    // Values that are no values are named in the window; nothing runs.
    void badRange()
    {
        mechanik();
        VariationWindow* w = openWindow();
        QVERIFY(w);
        // A step of 0 cannot produce a range and must be rejected before anything runs.
        vary(w, "nDruck", "1", "10", "0");
        QTest::mouseClick(w->findChild<QWidget*>("BtnVariantBerechnen"), Qt::LeftButton);
        // QTRY allows for the message to appear only after pending events are processed.
        QTRY_VERIFY(!w->findChild<QLabel*>("VariantMessage")->text().isEmpty());
        QVERIFY(w->points().isEmpty());
        QVERIFY(!w->findChild<QLabel*>("VariantMessage")->text().isEmpty());
        w->close();
    }
};

QTEST_MAIN(TestVariationWindow)
#include "TestVariationWindow.moc"
