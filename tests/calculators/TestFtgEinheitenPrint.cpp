// The four Fertigungseinheiten reports through the real print preview, read back from the PDF
// it writes (poppler's pdftotext).
#include "PrintFixture.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "calculators/workprep/FtgEinheiten.h"
#include "reports/document/ReportVariables.h"
#include "reports/preview/PrintPreview.h"
#include "shell/core/Folders.h"
#include "shell/widgets/PrintHook.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;
using TestSupport::pdfText;

namespace {

// One worked case per tab: the inputs of its tab, typed into the fields as they stand.
const std::pair<const char*, const char*> kHohlstahl[]
    = { { "T1ADr", "90" }, { "T1IDr", "70" },   { "T1Lr", "40" },   { "T1nZ", "7" },
        { "T1nS", "14" },  { "T1EiID1", "76" }, { "T1EiH1", "10" }, { "T1EiID2", "70" },
        { "T1EiH2", "0" }, { "T1EaAD1", "84" }, { "T1EaH1", "8" },  { "T1EaAD2", "90" },
        { "T1EaH2", "0" }, { "T1ADv", "100" },  { "T1IDv", "60" } };
const std::pair<const char*, const char*> kBlechRonde[]
    = { { "T2ADr", "200" },   { "T2IDr", "160" }, { "T2Hr", "10" },     { "T2nS", "100" },
        { "T2EiID1", "170" }, { "T2EiH1", "4" },  { "T2EiID2", "160" }, { "T2EiH2", "0" },
        { "T2EaAD1", "190" }, { "T2EaH1", "3" },  { "T2EaAD2", "200" }, { "T2EaH2", "0" } };
const std::pair<const char*, const char*> kStabstahl[]
    = { { "T3ADr", "500" }, { "T3IDr", "400" },   { "T3Hr", "40" },   { "T3nZ", "3" },
        { "T3nS", "7" },    { "T3EiID1", "420" }, { "T3EiH1", "12" }, { "T3EiID2", "400" },
        { "T3EiH2", "0" },  { "T3EaAD1", "480" }, { "T3EaH1", "10" }, { "T3EaAD2", "500" },
        { "T3EaH2", "0" },  { "T3sv", "55" },     { "T3Bv", "140" } };
const std::pair<const char*, const char*> kBlechRohr[]
    = { { "T4ADr", "500" }, { "T4IDr", "460" },   { "T4Hr", "50" },   { "T4nZ", "2" },
        { "T4nS", "9" },    { "T4EiID1", "470" }, { "T4EiH1", "15" }, { "T4EiID2", "460" },
        { "T4EiH2", "0" },  { "T4EaAD1", "490" }, { "T4EaH1", "12" }, { "T4EaAD2", "500" },
        { "T4EaH2", "0" },  { "T4sv", "25" } };

// Report names and printed titles share the tab order: tab k uses index k − 1, so tab 3 prints "FE
// Stabstahl" under the Stabstahl title. Each report name also names the report table whose slot
// values the test looks for in the PDF.
const char* const kReports[] = { "FE Hohlstahl Rohr", "FE Blech Ronde", "FE Stabstahl", "FE Blech Rohr" };
const char* const kTitles[]
    = { "Fertigungseinheiten Ring aus Hohlstahl", "Fertigungseinheiten Ring aus Blech (Ronde)",
        "Fertigungseinheiten Ring aus Stabstahl", "Fertigungseinheiten Ring aus Blech (Rohr)" };

} // namespace

class TestFtgEinheitenPrint : public QObject
{
    Q_OBJECT

    TestSupport::PrintFixture p;
    // Bound to the page fixture that p holds; p is declared first and members initialise in
    // declaration order, so p already exists when this reference is taken.
    TestSupport::PageFixture& f = p.page();
    // Set from the fixture's preview once setUp has passed, and null until initTestCase runs.
    PrintPreview* m_form = nullptr;

    // Any tab number other than 1, 2 or 3 falls to the default and fills the Blech Rohr inputs, so
    // 4 is the last case.
    void fill(int k)
    {
        // Generic, so one lambda takes each input array whatever its length; every pair names a
        // line edit on the page and the text typed into it.
        auto put = [this](const auto& inputs) {
            for (const auto& [name, value] : inputs)
                f.edit(QString::fromLatin1(name))->setText(QString::fromLatin1(value));
        };
        switch (k) {
        case 1:
            return put(kHohlstahl);
        case 2:
            return put(kBlechRonde);
        case 3:
            return put(kStabstahl);
        default:
            return put(kBlechRohr);
        }
    }
    // Prints through the hooked button, then writes the preview to the fixture's output path; an
    // empty string signals a failed export.
    QString printShownTab(const QString& name)
    {
        p.clickPrint();
        const QString pdf = p.outPath(name);
        return m_form->exportPdf(pdf) ? pdf : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(p.setUp([](QWidget* window) { return new TFrameFtgEinheiten(window); }));
        m_form = p.preview();
    }
    void cleanupTestCase() { p.tearDown(); }

    void eachTabPrintsItsReport_data()
    {
        QTest::addColumn<int>("tab");
        for (int k = 1; k <= 4; ++k)
            QTest::newRow(kReports[k - 1]) << k;
    }
    void eachTabPrintsItsReport()
    {
        QFETCH(int, tab);
        // Tab labels are numbered in tens, so tab 2 clicks "Tab20Label".
        f.click(QStringLiteral("Tab%1Label").arg(10 * tab));
        fill(tab);
        // Calculating first fills the report table whose values the test then looks for in the
        // PDF.
        f.click("BtnBerechnen");
        const QString pdf = printShownTab(QStringLiteral("tab%1.pdf").arg(tab));
        QCOMPARE(currentReport(), QString::fromUtf8(kReports[tab - 1]));
        QCOMPARE(m_form->findChild<QComboBox*>("CBMask")->currentText(), QStringLiteral("Korvane"));
        QVERIFY2(m_form->missingTemplate().isEmpty(), qPrintable(m_form->missingTemplate()));
        QVERIFY(!pdf.isEmpty());

        const QString text = pdfText(pdf);
        QVERIFY(text.contains(QString::fromUtf8(kTitles[tab - 1])));
        // Every slot value of the tab's report must appear somewhere in the extracted text; a
        // failure names the slot and its value.
        for (const ReportSlot& v : reportTable(QString::fromUtf8(kReports[tab - 1])))
            QVERIFY2(text.contains(v.value), qPrintable(v.name + u' ' + v.value));
        const QStringList left = TestSupport::leftoverPlaceholders(text);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));
    }

    // Printing from a tab that never calculated shows that tab's template, not the last one filled.
    void printFromAnotherTab()
    {
        // Emptying the Stabstahl table undoes what the data-driven rows wrote, so tab 3 holds no
        // calculation when it prints.
        reportTable(QString::fromUtf8(kReports[2])).clear();
        f.click("Tab10Label");
        fill(1);
        f.click("BtnBerechnen");
        f.click("Tab30Label");
        const QString text = pdfText(printShownTab(QStringLiteral("other.pdf")));
        QCOMPARE(currentReport(), QStringLiteral("FE Stabstahl"));
        QVERIFY(text.contains(QString::fromUtf8(kTitles[2])));
        // With no value in the table, the "%hv%" placeholder stays in the printed text.
        QVERIFY(TestSupport::leftoverPlaceholders(text).contains(QStringLiteral("%hv%")));
    }
};

QTEST_MAIN(TestFtgEinheitenPrint)
#include "TestFtgEinheitenPrint.moc"
