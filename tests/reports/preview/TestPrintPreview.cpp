// The print preview on real reports: pages driven through their widgets, the preview driven by its
// controls, and every result read back from the PDF it writes (poppler's pdftotext, pdfinfo,
// pdffonts and pdftoppm).
#include "TestPaths.h"
#include "TestSupport.h"
#include "calculators/conversion/Volumenstrom.h"
#include "calculators/layout/Mechanik.h"
#include "refdata/RefData.h"
#include "reports/document/ModelFill.h"
#include "reports/document/ReportVariables.h"
#include "reports/preview/PagePreview.h"
#include "reports/preview/PrintPreview.h"
#include "shell/core/Folders.h"
#include "shell/core/Settings.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/DatabaseLists.h"
#include "shell/widgets/PrintHook.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Tessaro;

namespace {

// Object names of the order panel's line edits; orderDataAsTyped clears every one of them, so only
// the fields it fills afterwards can reach the report.
const QStringList kOrderFields = { "mech_inp_customer",     "mech_inp_ordernumber", "mech_inp_workingnumber",
                                   "mech_inp_manufacturer", "mech_inp_object",      "mech_inp_drawingnumber",
                                   "mech_inp_rev" };

// Runs an external tool and returns its standard output, or an empty array on any failure; ok,
// when given, tells a failed run apart from a successful run that printed nothing.
QByteArray runTool(const QString& program, const QStringList& args, bool* ok = nullptr)
{
    QProcess p;
    p.start(program, args);
    // Success needs all three: finished within 60 seconds, no crash, and exit code 0. A tool that
    // cannot start never finishes, so it counts as failed here too.
    const bool done = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (ok)
        *ok = done;
    if (!done) {
        // Standard error is logged here because callers only see an empty result.
        qWarning("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
        return {};
    }
    return p.readAllStandardOutput();
}

// A page of 0 or less extracts the whole document; a positive page is 1-based and is passed as
// both the first (-f) and last (-l) page.
QString pdfText(const QString& pdf, int page = 0)
{
    QStringList args;
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    // -layout keeps each printed line's columns together, so a label and its value stay on one
    // line, which checks such as "Revision R7" rely on; "-" sends the text to standard output.
    return QString::fromUtf8(runTool("pdftotext", args << "-layout" << pdf << "-"));
}

int pdfPages(const QString& pdf)
{
    // pdfinfo prints a line such as "Pages:          3"; the multiline option lets ^ match at the
    // start of that line inside the whole output, and the capture is then 3.
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const auto m = pages.match(QString::fromUtf8(runTool("pdfinfo", { pdf })));
    // -1 when the tool failed or printed no Pages line, so it never equals a real page count in
    // the comparisons.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// pdffonts lists the fonts the PDF uses, one per line; the tests only search this listing for
// "Bold".
QString pdfFonts(const QString& pdf)
{
    return QString::fromUtf8(runTool("pdffonts", { pdf }));
}

// Placeholders and markers still standing in the printed text.
QStringList leftovers(const QString& text)
{
    QStringList found;
    // A placeholder is letters, digits and underscores between two percent signs, such as "%idr%"
    // or "%v12%"; a lone sign as in "150 %" does not match.
    const QRegularExpression token(QStringLiteral("%[A-Za-z0-9_]+%"));
    for (auto it = token.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    // Each name is reported once, even when it stands on several pages, which keeps failure
    // messages short.
    found.removeDuplicates();
    return found;
}

// Pixels of a colour, channel by channel within a small tolerance for the rasteriser.
int pixelsOf(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each channel may differ by at most 2: for colour (160, 208, 159), a pixel of (161,
            // 207, 160) counts, and one of (163, 208, 159) does not.
            if (qAbs(c.red() - colour.red()) <= 2 && qAbs(c.green() - colour.green()) <= 2
                && qAbs(c.blue() - colour.blue()) <= 2)
                ++n;
        }
    return n;
}

} // namespace

// One PrintPreview, one pair of calculator frames and one temporary home are shared by all test
// functions, so a test sees what earlier ones left behind; tests that change shared state put it
// back at their end.
class TestPrintPreview : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Receives the exported PDFs and the PNG pages pdftoppm renders; the directory is removed
    // together with the test object.
    QTemporaryDir m_out;
    // Parent of the hidden calculator frames and the warning label, so deleting it in
    // cleanupTestCase deletes them as well.
    QWidget* m_window = nullptr;
    TFrameVolumenstrom* m_volumenstrom = nullptr;
    TFrameMechanik* m_mechanik = nullptr;
    // Top-level preview without a parent; it is shown through the shower installed in initTestCase
    // and deleted in cleanupTestCase.
    PrintPreview* m_form = nullptr;
    TestSupport::ScriptedDialogs* m_dialogs = nullptr;

    // Templates folder of the seeded temporary home, ending in a slash so template file names can
    // be appended directly.
    QString masken() const { return m_home.filePath(QStringLiteral("Tessaro/Masken/")); }
    QString outFile(const QString& name) const { return m_out.filePath(name); }
    // Finds a preview control by object name; when none exists the warning names it before the
    // caller goes on to use the null pointer.
    template<typename T> T* control(const char* name)
    {
        T* w = m_form->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qWarning("no control %s", name);
        return w;
    }
    // The page field reads "Seite n/m", current page over page count.
    QString pageDisplay() { return control<QLineEdit>("EditPg")->text(); }
    void click(const char* name) { control<QAbstractButton>(name)->click(); }

    // A fresh opening of the preview, as after the user closed it.
    void reopen(const QString& report)
    {
        // Closing first means the report is opened afresh rather than shown again in an already
        // open window.
        m_form->close();
        // Goes through the shower set in initTestCase, which also records the report as
        // currentReport.
        showPrintPreviewFor(report);
    }
    QString exportPdf(const QString& name)
    {
        const QString path = outFile(name);
        // An empty path on failure makes the following pdfText or pdfPages calls fail too.
        if (!m_form->exportPdf(path))
            return {};
        return path;
    }

    // A Hydraulik table of 43 slots whose last is "%idr%".
    void fillHydraulik(const QString& idr)
    {
        VariableTable& t = reportTable(QStringLiteral("Hydraulik"));
        // Cleared before resizing, so no value from an earlier test survives in any slot.
        t.clear();
        t.resize(reportCapacity(QStringLiteral("Hydraulik")));
        // Slots %v1% to %v42% get Wert-1 to Wert-42, so each test can find a known value on a
        // given page.
        for (int i = 1; i <= 42; ++i)
            setReportVariable(t, QStringLiteral("%v%1%").arg(i), QStringLiteral("Wert-%1").arg(i), 0);
        // An empty idr leaves this last placeholder blank, which hydraulikLastPage expects to drop
        // the third page.
        setReportVariable(t, QStringLiteral("%idr%"), idr, 0);
    }

    void calculateMechanik()
    {
        // Values as a user types them, with decimal commas such as "219,1" and "0,5".
        const std::pair<const char*, const char*> inputs[] = {
            { "nOProfil", "V 150" }, { "nOWerkstoff", "1.4571" },
            { "nSProfil", "T 300" }, { "nSWerkstoff", "1.4301" },
            { "nASS", "24" },        { "nASR", "3" },
            { "nBSR", "10" },        { "nAD1", "219,1" },
            { "nAD2", "219,1" },     { "nLaenge", "1000" },
            { "nSW", "0,5" },        { "nTemp", "120" },
            { "nDruck", "6" },
        };
        for (const auto& [name, value] : inputs) {
            const QString n = QString::fromLatin1(name), v = QString::fromLatin1(value);
            // Profile and material inputs are editable combo boxes and the rest are line edits;
            // the combo box is tried first, and otherwise the line edit of that name gets the
            // text.
            if (auto* combo = m_mechanik->get<QComboBox>(n))
                combo->setEditText(v);
            else
                m_mechanik->get<QLineEdit>(n)->setText(v);
        }
        // The calculation fills the result fields and the Mechanik report table that
        // mechanikReport checks.
        m_mechanik->get<QPushButton>(QStringLiteral("BtnBerechnen"))->click();
    }

    // What the print dialog offered before the test changed anything; -1 means the dialog was
    // never seen or had no page boxes.
    struct PrintDialogSeen
    {
        int from = -1;
        int to = -1;
        int highest = -1;
        bool accepted = false;
    };

    // Clicks "Drucken" and answers the print dialog it opens: with a PDF file, printing from the
    // given page to the end, or cancelled without one. Reports what the dialog offered.
    PrintDialogSeen printThroughDialog(const QString& pdf, int from)
    {
        PrintDialogSeen seen;
        // The dialog is modal, so the click below only returns once it closes; this timer keeps
        // firing inside the dialog's own event loop, which is where the dialog is answered.
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // Stopped at once so the dialog is handled only one time, even while it is still
            // visible on later ticks.
            poll.stop();
            auto* fromBox = dialog->findChild<QSpinBox*>(QStringLiteral("from"));
            auto* toBox = dialog->findChild<QSpinBox*>(QStringLiteral("to"));
            // Without its page boxes the dialog is rejected so the click can return, leaving seen
            // at -1 and failing the comparisons.
            if (!fromBox || !toBox) {
                dialog->reject();
                return;
            }
            seen.from = fromBox->value();
            seen.to = toBox->value();
            // The maximum of the "to" box is the highest page the dialog offers.
            seen.highest = toBox->maximum();
            // An empty file name only reads what was offered and cancels without printing.
            if (pdf.isEmpty()) {
                dialog->reject();
                return;
            }
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* range = dialog->findChild<QRadioButton*>(QStringLiteral("printRange"));
            if (!printers || !file || !range) {
                dialog->reject();
                return;
            }
            // The last entry prints to a PDF file.
            printers->setCurrentIndex(printers->count() - 1);
            file->setText(pdf);
            // Switches from all pages to a range; "to" keeps the value offered, so printing runs
            // from the given page to the end.
            range->setChecked(true);
            fromBox->setValue(from);
            seen.accepted = true;
            dialog->accept();
        });
        poll.start();
        // By the time this returns the dialog has closed and the lambda has filled seen; both seen
        // and poll are still alive for the lambda's references.
        QTest::mouseClick(control<QPushButton>("BtnPrint"), Qt::LeftButton);
        return seen;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid() && m_out.isValid());
        // A per-user folder of our own with the installation's data, templates and database.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
        Folders::setInstallFolderForTesting(QStringLiteral(TESSARO_INSTALL_TREE));
        Folders::setAppDataFolderForTesting(m_home.path());
        // Copies the installation's data, templates and database into the temporary home; this
        // must precede computePaths, which reads the folders set above.
        QVERIFY(TestSupport::seedUserFolder(QStringLiteral(TESSARO_INSTALL_TREE), m_home.path()));
        Folders::computePaths();
        // What start-up does to the copied settings: catalogue locations become bare file names.
        Folders::rewriteSettingsFiles();
        // Native separators on both sides keep the comparison valid on each platform.
        QCOMPARE(Folders::templatesFolder(), QDir::toNativeSeparators(masken()));
        // The Hydraulik entries of the catalogue get small templates of known length in place of
        // the installed ones, and "FOTI Korvane" none at all.
        for (const char* name : { "FITO Korvane", "FITO Talmor", "FOTI Korvane" })
            QFile::remove(masken() + QStringLiteral("Hydraulik %1.rtf").arg(QLatin1String(name)));
        // Korvane gets the three-page template and Talmor the one-page one, so page counts below
        // are known.
        QVERIFY(QFile::copy(QStringLiteral(TESSARO_TEST_DATA "/preview/ThreePages.rtf"),
                            masken() + QStringLiteral("Hydraulik FITO Korvane.rtf")));
        QVERIFY(QFile::copy(QStringLiteral(TESSARO_TEST_DATA "/preview/OnePage.rtf"),
                            masken() + QStringLiteral("Hydraulik FITO Talmor.rtf")));

        m_window = new QWidget;
        m_window->resize(840, 630);
        // Registered in appState as the warning label but kept hidden.
        auto* warning = new QLabel(m_window);
        warning->hide();
        appState().warning = warning;
        RefData& db = RefData::instance();
        db.useEmbedded(m_home.filePath(QStringLiteral("Tessaro/Datenbanken/tessaro.sqlite")));
        appState().profileList = db.SQLgetList(QStringLiteral("profile"), QStringLiteral("Profil"));
        appState().materialList = db.SQLgetList(QStringLiteral("werkstoffe"), QStringLiteral("Werkstoff"));
        // An empty profile list means the database was not read; the Mechanik inputs depend on it.
        QVERIFY(!appState().profileList.isEmpty());
        m_volumenstrom = new TFrameVolumenstrom(m_window);
        m_volumenstrom->hide();
        m_mechanik = new TFrameMechanik(m_window);
        m_mechanik->hide();
        // Fills the frame's profile and material combo boxes from the lists loaded above.
        fillProfileMaterialLists(m_mechanik);
        m_dialogs = new TestSupport::ScriptedDialogs;

        m_form = new PrintPreview;
        // Every print button and reopen comes through here; the report name is stored before
        // showing so currentReport matches what the preview shows.
        setPrintPreviewShower([this](const QString& report) {
            currentReport() = report;
            m_form->showReport(report);
        });
    }
    void cleanupTestCase()
    {
        // Cleared before m_form is deleted so no later call can reach the lambda's pointer to it.
        setPrintPreviewShower({});
        delete m_form;
        delete m_dialogs;
        delete m_window;
    }

    void volumenstromReport()
    {
        m_volumenstrom->show();
        const char* names[]
            = { "nVSmax", "nVSmin", "nDichte", "pDruckMax", "pDruckMin", "pTempMax", "pTempMin" };
        const char* values[] = { "1000", "800", "1,29", "5", "3", "80", "20" };
        // Names and values are paired by index, seven of each.
        for (int i = 0; i < 7; ++i)
            m_volumenstrom->get<QLineEdit>(QString::fromLatin1(names[i]))
                ->setText(QString::fromLatin1(values[i]));
        m_volumenstrom->get<QPushButton>(QStringLiteral("BtnBerechnen"))->click();
        m_volumenstrom->get<QPushButton>(QStringLiteral("BtnPrint"))->click();
        // Only the frame is hidden; the preview is its own window and stays visible.
        m_volumenstrom->hide();
        QVERIFY(m_form->isVisible());
        QCOMPARE(currentReport(), QStringLiteral("Volumenstrom"));
        QVERIFY2(m_form->missingTemplate().isEmpty(), qPrintable(m_form->missingTemplate()));

        const QString pdf = exportPdf(QStringLiteral("Volumenstrom.pdf"));
        QVERIFY(!pdf.isEmpty());
        // The exported PDF must have exactly the pages the preview counted.
        QCOMPARE(pdfPages(pdf), m_form->pageCount());
        const QString text = pdfText(pdf);
        for (const ReportSlot& v : reportTable(QStringLiteral("Volumenstrom")))
            if (!v.name.isEmpty())
                QVERIFY2(text.contains(v.value), qPrintable(v.name + u' ' + v.value));
        // Results the calculation gives for the inputs above, printed with decimal commas; they
        // change whenever the inputs or formulas change.
        for (const char* value : { "269,726", "4,304", "436,692", "2,954" })
            QVERIFY2(text.contains(QLatin1String(value)), value);
        QVERIFY2(leftovers(text).isEmpty(), qPrintable(leftovers(text).join(u' ')));
    }

    // The base case of the Mechanik tests: the elastic limit fails (red), the others pass (green).
    void mechanikReport_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::newRow("Korvane") << QStringLiteral("Korvane");
        QTest::newRow("Talmor") << QStringLiteral("Talmor");
    }
    void mechanikReport()
    {
        QFETCH(QString, templateName);
        // Cleared so slots left by the other row cannot satisfy the checks below.
        reportTable(QStringLiteral("Mechanik")).clear();
        calculateMechanik();
        // value_or(0) turns a missing field colour into a mismatch instead of comparing an empty
        // optional.
        QCOMPARE(fieldColor(m_mechanik->get<QLineEdit>(QStringLiteral("eV"))).value_or(0),
                 WinColor::VerdictRed);
        // Closed so the frame's print button opens the preview afresh.
        m_form->close();
        m_mechanik->show();
        m_mechanik->get<QPushButton>(QStringLiteral("BtnPrint"))->click();
        m_mechanik->hide();
        // Korvane is chosen on opening, whichever template the row then switches to.
        QCOMPARE(control<QComboBox>("CBMask")->currentText(), QStringLiteral("Korvane"));
        QVERIFY(m_form->chooseTemplate(templateName));
        QVERIFY2(m_form->missingTemplate().isEmpty(), qPrintable(m_form->missingTemplate()));

        const QString pdf = exportPdf(QStringLiteral("Mechanik %1.pdf").arg(templateName));
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(pdfPages(pdf), m_form->pageCount());
        const QString text = pdfText(pdf);
        const VariableTable& table = reportTable(QStringLiteral("Mechanik"));
        QCOMPARE(table.size(), 49);
        for (const ReportSlot& v : table)
            QVERIFY2(text.contains(v.value), qPrintable(v.name + u' ' + v.value));
        // Bilingual verdict texts of passing checks must be printed.
        QVERIFY(text.contains(QStringLiteral("erfüllt / fullfilled")));
        QVERIFY(text.contains(QStringLiteral("gültig / valid")));
        QVERIFY2(leftovers(text).isEmpty(), qPrintable(leftovers(text).join(u' ')));

        // The verdict cells carry the colours of their results.
        const QString prefix = outFile(QStringLiteral("mechanik-") + templateName);
        bool rendered = false;
        // 50 dpi is enough to count coloured cells; pdftoppm writes one PNG per page, named from
        // the prefix.
        runTool("pdftoppm", { "-r", "50", "-png", pdf, prefix }, &rendered);
        QVERIFY(rendered);
        int green = 0, red = 0;
        for (const QFileInfo& png :
             QDir(m_out.path()).entryInfoList({ QStringLiteral("mechanik-%1*.png").arg(templateName) })) {
            const QImage page(png.filePath());
            QVERIFY(!page.isNull());
            green += pixelsOf(page, QColor(160, 208, 159));
            red += pixelsOf(page, QColor(223, 102, 102));
        }
        // More than 50 pixels of each colour are required, so a few stray pixels of a similar
        // shade cannot pass.
        QVERIFY2(green > 50, qPrintable(QString::number(green)));
        QVERIFY2(red > 50, qPrintable(QString::number(red)));
    }

    // "%idr%" stands in the 43rd slot: empty, the last page is not part of the report.
    void hydraulikLastPage_data()
    {
        QTest::addColumn<QString>("idr");
        QTest::addColumn<int>("pages");
        // A filled idr keeps all three pages of the template; an empty one leaves two.
        QTest::newRow("filled") << QStringLiteral("123,4") << 3;
        QTest::newRow("empty") << QString() << 2;
    }
    void hydraulikLastPage()
    {
        QFETCH(QString, idr);
        QFETCH(int, pages);
        fillHydraulik(idr);
        reopen(QStringLiteral("Hydraulik"));
        QCOMPARE(m_form->pageCount(), pages);
        QCOMPARE(pageDisplay(), QStringLiteral("Seite 1/%1").arg(pages));
        // Four clicks from page 1 go beyond the last page of either row, showing that BtnPgUp
        // stops at the last page.
        for (int i = 0; i < 4; ++i)
            click("BtnPgUp");
        QCOMPARE(m_form->currentPage(), pages);
        QCOMPARE(pageDisplay(), QStringLiteral("Seite %1/%1").arg(pages));
        click("BtnPgFirst");
        QCOMPARE(pageDisplay(), QStringLiteral("Seite 1/%1").arg(pages));
        // The preview shows the pages that print.
        QCOMPARE(control<PagePreview>("RVPrintPreview1")->pageCount(), pages);

        const QString pdf = exportPdf(QStringLiteral("Hydraulik-%1.pdf").arg(pages));
        QCOMPARE(pdfPages(pdf), pages);
        QVERIFY(pdfText(pdf, 1).contains(QStringLiteral("Wert-1")));
        QVERIFY(pdfText(pdf, 2).contains(QStringLiteral("Wert-2")));
        // Footer: left part bold by default, right part with date and page numbers.
        const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        const QString footer = pdfText(pdf, 2);
        // The right footer's default text is "%date%, page %page% of %pages%", filled in on each
        // page.
        QVERIFY2(footer.contains(QStringLiteral("%1, page 2 of %2").arg(today).arg(pages)),
                 qPrintable(footer));
        QVERIFY(footer.contains(QStringLiteral("Korvane - dept. project engineering")));
        // The left footer is bold by default, so the PDF must use a bold font.
        QVERIFY2(pdfFonts(pdf).contains(QStringLiteral("Bold")), qPrintable(pdfFonts(pdf)));
    }

    void templateChangeAndMissingTemplate()
    {
        fillHydraulik(QStringLiteral("1"));
        reopen(QStringLiteral("Hydraulik"));
        auto* chooser = control<QComboBox>("CBMask");
        // Four templates are offered for Hydraulik, including "FOTI Korvane", whose file is
        // missing.
        QCOMPARE(chooser->count(), 4);
        // idr "1" is not empty, so the three-page template keeps its three pages.
        click("BtnPgLast");
        QCOMPARE(pageDisplay(), QStringLiteral("Seite 3/3"));

        QVERIFY(m_form->chooseTemplate(QStringLiteral("FITO Talmor")));
        QCOMPARE(m_form->pageCount(), 1);
        QCOMPARE(pageDisplay(), QStringLiteral("Seite 1/1"));
        QVERIFY(Rtf::plainText(m_form->document()).contains(QStringLiteral("Wert-1")));

        auto* missing = control<QLabel>("MissingTemplate");
        QVERIFY(missing->isHidden());
        // Choosing a template whose file is missing still succeeds: the document becomes empty,
        // one page is shown, and the label names the missing file.
        QVERIFY(m_form->chooseTemplate(QStringLiteral("FOTI Korvane")));
        QVERIFY(m_form->missingTemplate().endsWith(QStringLiteral("Hydraulik FOTI Korvane.rtf")));
        QVERIFY(!missing->isHidden());
        QVERIFY(missing->text().contains(QStringLiteral("Hydraulik FOTI Korvane.rtf")));
        QVERIFY(Rtf::plainText(m_form->document()).trimmed().isEmpty());
        QCOMPARE(pageDisplay(), QStringLiteral("Seite 1/1"));

        // Back on a readable template the message goes.
        QVERIFY(m_form->chooseTemplate(QStringLiteral("FITO Korvane")));
        QVERIFY(missing->isHidden());
        QCOMPARE(pageDisplay(), QStringLiteral("Seite 1/3"));
        // "Korvane" is not among the Hydraulik templates, so choosing it fails.
        QVERIFY(!m_form->chooseTemplate(QStringLiteral("Korvane")));
    }

    // The order panel's values replace the placeholders, an empty field by nothing; a second
    // "Eintragen" puts the values changed since in place of the earlier ones.
    void orderDataAsTyped()
    {
        fillHydraulik(QStringLiteral("1"));
        reopen(QStringLiteral("Hydraulik"));
        for (const QString& name : kOrderFields)
            control<QLineEdit>(name.toLatin1().constData())->clear();
        control<QLineEdit>("mech_inp_rev")->setText(QStringLiteral("R7"));
        click("BtnSubmitMech");
        const QString pdf = exportPdf(QStringLiteral("Revision.pdf"));
        const QString text = pdfText(pdf, 1);
        QVERIFY2(text.contains(QStringLiteral("Revision R7")), qPrintable(text));
        // The cleared fields must leave no placeholder behind in the printed text.
        QVERIFY2(leftovers(text).isEmpty(), qPrintable(text));
        control<QLineEdit>("mech_inp_rev")->setText(QStringLiteral("R8"));
        control<QLineEdit>("mech_inp_customer")->setText(QStringLiteral("Stadtwerke"));
        click("BtnSubmitMech");
        const QString again = Rtf::plainText(m_form->document());
        QVERIFY(again.contains(QStringLiteral("Revision R8")));
        // The earlier value is replaced, not added to, when the button is clicked again.
        QVERIFY(!again.contains(QStringLiteral("R7")));
        QVERIFY(again.contains(QStringLiteral("Auftraggeber Stadtwerke")));
        // A value that reads like a placeholder prints as typed.
        control<QLineEdit>("mech_inp_customer")->setText(QStringLiteral("%rev%"));
        click("BtnSubmitMech");
        const QString typed = Rtf::plainText(m_form->document());
        // The typed text is put in as it stands and is not filled in a second time, so "%rev%"
        // prints literally while the revision stays R8.
        QVERIFY2(typed.contains(QStringLiteral("Auftraggeber %rev%")), qPrintable(typed));
        QVERIFY(typed.contains(QStringLiteral("Revision R8")));
        // Emptied so later tests start with no customer.
        control<QLineEdit>("mech_inp_customer")->clear();
    }

    // What the order panel holds is on the report without "Eintragen": when the preview opens, and
    // when it prints typed-in values; Return in a field or on the button enters them at once.
    void orderDataWithoutEintragen_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("opened") << QStringLiteral("open");
        QTest::newRow("typed, then printed") << QStringLiteral("print");
        QTest::newRow("Return in the field") << QStringLiteral("return");
        QTest::newRow("Return on the button") << QStringLiteral("button");
        QTest::newRow("Eintragen clicked") << QStringLiteral("click");
    }
    void orderDataWithoutEintragen()
    {
        QFETCH(QString, action);
        fillHydraulik(QStringLiteral("1"));
        auto* customer = control<QLineEdit>("mech_inp_customer");
        // The row tag is cut to 18 characters, e.g. "Kunde Return on the button" becomes "Kunde
        // Return on th".
        const QString value = QStringLiteral("Kunde %1").arg(QTest::currentDataTag()).left(18);
        if (action == QLatin1String("open"))
            customer->setText(value);
        reopen(QStringLiteral("Hydraulik"));
        // Activated so that typed keys and Return reach the preview window.
        TestSupport::activate(m_form);
        if (action != QLatin1String("open")) {
            TestSupport::typeInto(customer, value);
            // Typing alone must not change the shown document.
            QVERIFY(!Rtf::plainText(m_form->document()).contains(value));
        }
        if (action == QLatin1String("return")) {
            QTest::keyClick(customer, Qt::Key_Return);
        } else if (action == QLatin1String("button")) {
            auto* submit = control<QPushButton>("BtnSubmitMech");
            submit->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), submit);
            QTest::keyClick(submit, Qt::Key_Return);
        } else if (action == QLatin1String("click")) {
            QTest::mouseClick(control<QPushButton>("BtnSubmitMech"), Qt::LeftButton);
        }
        const QString shown = Rtf::plainText(m_form->document());
        // In the "print" row the document is not checked; the value must arrive only by exporting.
        if (action != QLatin1String("print")) {
            QVERIFY2(shown.contains(QStringLiteral("Auftraggeber ") + value), qPrintable(shown));
            QVERIFY2(leftovers(shown).isEmpty(), qPrintable(leftovers(shown).join(u' ')));
        }
        // Exporting happens in every row; in the "print" row this is where the typed value must
        // enter the report.
        const QString text = pdfText(exportPdf(QStringLiteral("order-%1.pdf").arg(action)));
        QVERIFY2(text.contains(value), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Korvane")));
        QVERIFY2(leftovers(text).isEmpty(), qPrintable(leftovers(text).join(u' ')));
        customer->clear();
    }

    void boldToggledTwiceIsNormal()
    {
        fillHydraulik(QStringLiteral("1"));
        reopen(QStringLiteral("Hydraulik"));
        click("BtnPgSetup");
        auto* footerLeft = control<QLineEdit>("FooterLeft");
        auto* headerLeft = control<QLineEdit>("HeaderLeft");
        // The left footer starts bold, as the defaults set it.
        QVERIFY(footerLeft->font().bold());
        click("BtnFlBold");
        QVERIFY(!footerLeft->font().bold());
        headerLeft->setText(QStringLiteral("Kopfzeile links"));
        click("BtnHlBold");
        QVERIFY(headerLeft->font().bold());
        // A bold left header alone is enough to put a bold font into the PDF.
        QVERIFY(pdfFonts(exportPdf(QStringLiteral("bold-once.pdf"))).contains(QStringLiteral("Bold")));
        click("BtnHlBold");
        QVERIFY(!headerLeft->font().bold());
        const QString pdf = exportPdf(QStringLiteral("bold-twice.pdf"));
        QVERIFY(pdfText(pdf, 1).contains(QStringLiteral("Kopfzeile links")));
        // Both footer and header bold are now off, so no bold font may remain in the PDF.
        QVERIFY2(!pdfFonts(pdf).contains(QStringLiteral("Bold")), qPrintable(pdfFonts(pdf)));
        // Back to the state the other tests expect.
        click("BtnFlBold");
        headerLeft->clear();
        click("BtnPgSetup");
    }

    // The preview's buttons take the focus on a click, as push buttons do.
    void buttonsTakeTheFocus_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("onSetupPanel");
        for (const char* name :
             { "BtnPgFirst", "BtnPgDown", "BtnPgUp", "BtnPgLast", "BtnPgSetup", "BtnPdf", "BtnSubmitMech" })
            QTest::newRow(name) << QString::fromLatin1(name) << false;
        // These buttons only show once the setup panel is open.
        for (const char* name : { "BtnHlBold", "BtnFrBold", "BtnClose" })
            QTest::newRow(name) << QString::fromLatin1(name) << true;
    }
    void buttonsTakeTheFocus()
    {
        QFETCH(QString, button);
        QFETCH(bool, onSetupPanel);
        fillHydraulik(QStringLiteral("1"));
        reopen(QStringLiteral("Hydraulik"));
        TestSupport::activate(m_form);
        if (onSetupPanel)
            click("BtnPgSetup");
        auto* field = control<QLineEdit>(onSetupPanel ? "HeaderLeft" : "mech_inp_rev");
        // A field takes the focus first, so a button can only have it afterwards by taking it on
        // the press.
        field->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), field);

        auto* b = m_form->findChild<QAbstractButton*>(button);
        QVERIFY(b && b->isVisible());
        // Taken on the press; "Schließen" hides itself on the release.
        QTest::mousePress(b, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), b);
        QTest::mouseRelease(b, Qt::LeftButton);

        // Back to the state the other tests expect.
        if (b->isCheckable())
            b->click();
        // The setup panel is closed again if the button left it open.
        if (!control<QWidget>("PanPgSetup")->isHidden())
            click("BtnPgSetup");
    }

    // The print dialog offers the pages 1 to pageCount; its "from" page is what it held when it was
    // last confirmed, 1 at first.
    void printDialogKeepsFromPage()
    {
        fillHydraulik(QStringLiteral("1"));
        reopen(QStringLiteral("Hydraulik"));
        TestSupport::activate(m_form);
        QCOMPARE(m_form->pageCount(), 3);

        // From page 2 into a PDF file: pages 2 and 3 print.
        const QString pdf = outFile(QStringLiteral("printed.pdf"));
        PrintDialogSeen seen = printThroughDialog(pdf, 2);
        // The first dialog starts at page 1 and offers pages 1 to 3.
        QCOMPARE(seen.from, 1);
        QCOMPARE(seen.to, 3);
        QCOMPARE(seen.highest, 3);
        QVERIFY(seen.accepted);
        // The click took the focus within the window.
        QCOMPARE(m_form->focusWidget(), control<QPushButton>("BtnPrint"));
        // Printing from page 2 of three gives a two-page PDF whose first page is the report's
        // second.
        QCOMPARE(pdfPages(pdf), 2);
        QVERIFY(pdfText(pdf, 1).contains(QStringLiteral("Seite zwei")));

        // Cancelled dialog; it still offers the 2 confirmed before.
        seen = printThroughDialog({}, 0);
        QCOMPARE(seen.from, 2);
        QCOMPARE(seen.to, 3);

        // A one-page template offers only page 1; the next dialog of a longer one has 2 again.
        QVERIFY(m_form->chooseTemplate(QStringLiteral("FITO Talmor")));
        seen = printThroughDialog({}, 0);
        QCOMPARE(seen.from, 1);
        // With one page only, page 1 is offered even though 2 was last confirmed.
        QCOMPARE(seen.highest, 1);
        QVERIFY(m_form->chooseTemplate(QStringLiteral("FITO Korvane")));
        seen = printThroughDialog({}, 0);
        // Back on three pages, the remembered 2 is offered again.
        QCOMPARE(seen.from, 2);
        QCOMPARE(seen.highest, 3);
    }

    void zoomBoxFollowsPreview()
    {
        reopen(QStringLiteral("Hydraulik"));
        auto* zoom = control<QComboBox>("CBZoom");
        // Index 4 is expected to read "150 %" after applying.
        zoom->setCurrentIndex(4);
        m_form->applyChosenZoom();
        QCOMPARE(zoom->currentText(), QStringLiteral("150 %"));
        zoom->setCurrentIndex(0);
        m_form->applyChosenZoom();
        // After choosing index 0, the box must show a plain percentage such as "87 %".
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+ %$")).match(zoom->currentText()).hasMatch(),
                 qPrintable(zoom->currentText()));
    }

    void marginsSavedAndReadBack()
    {
        reopen(QStringLiteral("Hydraulik"));
        click("BtnPgSetup");
        // 19 mm is the top margin before anything is saved.
        QCOMPARE(control<QDoubleSpinBox>("MarginTop")->value(), 19.0);
        control<QDoubleSpinBox>("MarginTop")->setValue(31.5);
        control<QDoubleSpinBox>("MarginLeft")->setValue(12);
        control<QLineEdit>("HeaderMid")->setText(QStringLiteral("Projekt Süd"));
        click("BtnHmBold");
        // Saved to the settings before the panel closes, so a new preview can read them back.
        click("BtnSave");
        click("BtnPgSetup");

        // A second preview builds its controls from the stored settings alone.
        PrintPreview fresh;
        QCOMPARE(fresh.findChild<QDoubleSpinBox*>(QStringLiteral("MarginTop"))->value(), 31.5);
        QCOMPARE(fresh.findChild<QDoubleSpinBox*>(QStringLiteral("MarginLeft"))->value(), 12.0);
        // The bottom margin was not changed and keeps 19 mm.
        QCOMPARE(fresh.findChild<QDoubleSpinBox*>(QStringLiteral("MarginBottom"))->value(), 19.0);
        auto* headerMid = fresh.findChild<QLineEdit*>(QStringLiteral("HeaderMid"));
        QCOMPARE(headerMid->text(), QStringLiteral("Projekt Süd"));
        QVERIFY(headerMid->font().bold());
        QVERIFY(fresh.findChild<QToolButton*>(QStringLiteral("BtnHmBold"))->isChecked());
        // The left footer's default bold is part of what is stored and read back.
        QVERIFY(fresh.findChild<QToolButton*>(QStringLiteral("BtnFlBold"))->isChecked());
        QCOMPARE(fresh.findChild<QLineEdit*>(QStringLiteral("FooterRight"))->text(),
                 QStringLiteral("%date%, page %page% of %pages%"));
        const Settings::PageSetup stored = Settings::pageSetup();
        QCOMPARE(double(stored.marginTop), 31.5);
        QVERIFY(stored.headerMidBold && !stored.headerLeftBold);
        // Stores the default page setup again, so no test sees the values saved here.
        QVERIFY(Settings::setPageSetup(Settings::PageSetup()));
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot in order.
QTEST_MAIN(TestPrintPreview)
#include "TestPrintPreview.moc"
