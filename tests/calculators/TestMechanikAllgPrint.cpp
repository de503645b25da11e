// The four reports of the Mechanik Allgemein page through the real print preview, read back from
// the PDF it writes: each tab prints its own report with the values of its last calculation.
#include "PrintFixture.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "calculators/layout/MechanikAllg.h"
#include "refdata/RefData.h"
#include "reports/document/ReportVariables.h"
#include "reports/preview/PrintPreview.h"
#include "shell/core/Folders.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/PrintHook.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;
using TestSupport::pdfText;

namespace {

struct Tab
{
    const char* label;
    const char* title; // of the printed report
    QStringList inputs, values, shown; // shown: values the report must hold
};

const QList<Tab>& allTabs()
{
    static const QList<Tab> t = {
        { "Tab10Label",
          "Festigkeitsnachweis ebener Boden",
          { "T1bAD", "T1bWS", "T1sID", "T1sH", "T1Werkstoff", "T1Druck", "T1Temp" },
          { "500", "20", "450", "60", "1.4571", "10", "120" },
          { "16,21", "48,62", "185", "1,5", "0,4" } },
        { "Tab20Label",
          "Festigkeitsnachweis Hebeösen",
          { "T2Breite", "T2Länge", "T2Stärke", "T2LDM", "T2Abstand", "T2Werkstoff", "T2Temp", "T2Anzahl",
            "T2Gewicht" },
          { "80", "120", "12", "30", "40", "1.4301", "20", "4", "2500" },
          { "300,00", "20,44", "3873,60", "9,81" } },
        { "Tab30Label",
          "Festigkeitsnachweis Klemmring",
          { "T3KFAD", "T3KFWS", "T3Werkstoff", "T3Druck", "T3Temp" },
          { "300", "3", "1.4404", "16", "200" },
          { "3,85", "12,10", "137", "0,35" } },
        { "Tab40Label",
          "Knicksicherheit Welle",
          { "T4d", "T4l", "T4Werkstoff", "T4p", "T4lambda0" },
          { "50", "2000", "1.4301", "10", "100" },
          { "3978,87", "16,87", "474,12", "151397,84", "306796,16", "1963,50", "200000" } },
    };
    return t;
}

} // namespace

class TestMechanikAllgPrint : public QObject
{
    Q_OBJECT

    TestSupport::PrintFixture p;
    // Declared after p so that it binds only once p is built, because members initialise in
    // declaration order.
    TestSupport::PageFixture& f = p.page();

    QString print(const QString& name)
    {
        // An empty path from printPdf gives empty text, so the contains checks below fail and
        // print that empty text instead of reading a file that was never written.
        const QString pdf = p.printPdf(name + ".pdf");
        return pdf.isEmpty() ? QString() : pdfText(pdf);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(p.setUp([](QWidget* window) {
            return TestSupport::PrintFixture::withReferenceLists(new TFrameMechanikAllg(window));
        }));
        // The combo boxes take their Werkstoff entries from this list, so the materials in the
        // table, such as 1.4571 or 1.4404, can only be chosen once setUp has filled it.
        QVERIFY(!appState().materialList.isEmpty());
    }
    void cleanupTestCase() { p.tearDown(); }

    // All four tabs computed; then each printed while shown, last first, so that no report is
    // simply the last one calculated.
    void eachTabPrintsItsOwnReport()
    {
        for (const Tab& tab : allTabs()) {
            f.click(QString::fromLatin1(tab.label));
            // Every tab is filled and calculated before anything prints, so each report already
            // holds its last run when its turn comes.
            f.fill(tab.inputs, tab.values);
            f.click("BtnBerechnen");
            QVERIFY2(!f.warningShown(), qPrintable(f.warning()));
        }
        // The index is a signed qsizetype, so the loop ends after index 0. An unsigned count would
        // wrap round and never end.
        for (qsizetype i = allTabs().size() - 1; i >= 0; --i) {
            const Tab& tab = allTabs()[i];
            f.click(QString::fromLatin1(tab.label));
            const QString text = print(QString::fromLatin1(tab.label));
            QVERIFY2(text.contains(QString::fromUtf8(tab.title)), qPrintable(text));
            // The inputs are checked as well as the results, so for Boden the PDF must hold "500"
            // and "450" as well as "16,21" and "48,62".
            for (const QString& value : tab.shown + tab.values)
                QVERIFY2(text.contains(value), qPrintable(QString::fromLatin1(tab.label) + u' ' + value));
            // Any placeholder still in the text, such as a %name% with no value, fails the test.
            QVERIFY2(TestSupport::leftoverPlaceholders(text).isEmpty(),
                     qPrintable(TestSupport::leftoverPlaceholders(text).join(u' ')));
            // Tabs are told apart by address because each is one element of the same static list.
            for (const Tab& other : allTabs())
                if (&other != &tab)
                    QVERIFY(!text.contains(QString::fromUtf8(other.title)));
        }
    }
};

QTEST_MAIN(TestMechanikAllgPrint)
#include "TestMechanikAllgPrint.moc"
