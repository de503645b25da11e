// The Harzfänger report printed through the real preview from its built-in template, and read back
// from the PDF with poppler's pdftotext.
#include "PrintFixture.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "calculators/spezifikation/Harzfaenger.h"
#include "refdata/RefData.h"
#include "reports/document/ReportVariables.h"
#include "reports/preview/PrintPreview.h"
#include "shell/core/Folders.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/PrintHook.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;

// Checks the Harzfänger page end to end: the calculation is typed into the page, the print button
// opens the preview with its built-in template, and the exported PDF text is compared with the
// report table.
class TestHarzfaengerPrint : public QObject
{
    Q_OBJECT

    TestSupport::PrintFixture p;
    // Initialised from p in declaration order, so p must stay declared before f; f then reaches
    // the page, its widgets and its warnings.
    TestSupport::PageFixture& f = p.page();
    PrintPreview* m_form = nullptr;

    // Takes the combo's name and value as UTF-8 literals such as "Rohrgröße", and gives the combo
    // focus before setting its edit text.
    void put(const char* combo, const char* value)
    {
        QComboBox* c = f.combo(QString::fromUtf8(combo));
        c->setFocus();
        c->setEditText(QString::fromUtf8(value));
    }

private slots:
    void initTestCase()
    {
        // The factory builds the page inside the fixture's window; Fix is applied once to that
        // page, and the preview pointer is taken only after setUp has created it.
        QVERIFY(p.setUp([](QWidget* window) { return new TFrameHarzfaenger(window); }));
        static_cast<TFrameHarzfaenger*>(f.page())->Fix();
        m_form = p.preview();
    }
    void cleanupTestCase() { p.tearDown(); }

    // Every value of the report stands in the print, no placeholder is left, and the slot that
    // takes the density first prints the pressure loss.
    void printedFromTheDefaultTemplate()
    {
        put("Rohrgröße", "DN 150");
        put("Druckstufe", "PN 25");
        // Numbers are typed with a decimal comma, the form the report prints them in.
        TestSupport::typeInto(f.edit("Durchfluss"), QStringLiteral("61,27"));
        TestSupport::typeInto(f.edit("Spaltweite"), QStringLiteral("0,3"));
        TestSupport::typeInto(f.edit("Dichte"), QStringLiteral("998,2"));
        f.click("BtnBerechnen");
        QVERIFY(!f.warningShown());
        f.click("BtnPrint");
        QVERIFY(m_form->isVisible());
        QCOMPARE(currentReport(), QStringLiteral("Harzfänger"));
        QVERIFY2(m_form->missingTemplate().isEmpty(), qPrintable(m_form->missingTemplate()));

        // The file name keeps the umlaut, so the PDF export and pdftotext are run on a non-ASCII
        // path.
        const QString pdf = p.outPath(QStringLiteral("Harzfänger.pdf"));
        QVERIFY(m_form->exportPdf(pdf));
        const QString text = TestSupport::pdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("Auslegung Harzfänger")));
        int named = 0;
        // Slots without a name are skipped, so they count neither towards the 48 nor towards the
        // value checks.
        for (const ReportSlot& v : reportTable(QStringLiteral("Harzfänger"))) {
            if (v.name.isEmpty())
                continue;
            ++named;
            QVERIFY2(!v.value.isEmpty(), qPrintable(v.name));
            QVERIFY2(text.contains(v.value), qPrintable(v.name + u' ' + v.value));
        }
        QCOMPARE(named, 48);
        // The " +" runs absorb the spaces pdftotext inserts between the label, the symbol, the
        // value and the unit of the row.
        const QRegularExpression lossRow(QStringLiteral("Druckverlust +Δp +0,0137 +bar"));
        QVERIFY2(text.contains(lossRow), qPrintable(text));
        // The density typed into the page never shows up in the print.
        QVERIFY(!text.contains(QStringLiteral("998,2")));
        const QStringList left = TestSupport::leftoverPlaceholders(text);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));
    }
};

QTEST_MAIN(TestHarzfaengerPrint)
#include "TestHarzfaengerPrint.moc"
