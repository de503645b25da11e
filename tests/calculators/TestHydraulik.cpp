// The Hydraulik page against the demonstration data of the embedded database, and its report
// through the real print preview and the installed templates. Expected values come from
// tests/data/hydraulik/expected.py, which works them out from the formulas on its own.
#include "ExpectedCases.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "calculators/layout/Hydraulik.h"
#include "calculators/layout/HydraulikCalc.h"
#include "refdata/RefData.h"
#include "reports/document/ReportVariables.h"
#include "reports/preview/PagePreview.h"
#include "reports/preview/PrintPreview.h"
#include "shell/core/Folders.h"
#include "shell/core/Zip.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/DatabaseLists.h"
#include "shell/widgets/FieldChecks.h"
#include "shell/widgets/PrintHook.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;

namespace {

// One case of the expected data: inputs are field/value pairs to type in, fields the texts the
// page must show afterwards, and vars the report slots as name/value pairs in slot order, compared
// index by index.
struct Expected
{
    QList<std::pair<QString, QString>> inputs, fields, vars;
};

// Keeps only the three lists of each "hydraulik" case, keyed by case name; initTestCase refuses to
// go on when the "base" case is absent.
QHash<QString, Expected> readExpected()
{
    QHash<QString, Expected> cases;
    for (const auto& [name, e] : TestSupport::readExpectedCasesOf("hydraulik").asKeyValueRange())
        cases.insert(name, { e.inputs, e.fields, e.vars });
    return cases;
}

// The warning a calculation run shows when it stops at a fault.
const QString kFailure = QStringLiteral("Fehler! Bitte Eingaben überprüfen");

// The results in the order the calculation writes them.
QStringList writeOrder()
{
    // Yields 33 names: the six diameter stems, each as FOTI then FITO (indices 0–11), then Abstand
    // at 12, then the ten stems for FOTI (13–22) followed by the same ten for FITO (23–32).
    QStringList order;
    for (const char* stem : { "ADk", "ADg", "IDk", "IDg", "ADm", "IDm" })
        order << QStringLiteral("FOTI_") + QLatin1String(stem)
              << QStringLiteral("FITO_") + QLatin1String(stem);
    order << QStringLiteral("Abstand");
    for (const char* prefix : { "FOTI_", "FITO_" })
        for (const char* stem : { "Oberflaeche", "Eintrittsflaeche", "EintrittsflaecheP",
                                  "Eintrittsgeschwindigkeit", "sDruckverlust", "Stroemungsgeschwindigkeit",
                                  "fDruckverlust", "Druckverlust", "ZetaA", "ZetaB" })
            order << QLatin1String(prefix) + QLatin1String(stem);
    return order;
}

// Gives up after 60 s; a timeout or a non-zero exit gives empty output, so pdfPages then returns
// -1 and pdfText an empty string.
QByteArray runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning("%s failed", qPrintable(program));
        return {};
    }
    return p.readAllStandardOutput();
}

int pdfPages(const QString& pdf)
{
    // MultilineOption lets ^ match at every line of pdfinfo's output; for a line "Pages:   3" the
    // capture is 3.
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const auto m = pages.match(QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), { pdf })));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pdfText(const QString& pdf)
{
    // -layout keeps the columns of a row on one line, and "-" makes pdftotext write to standard
    // output.
    return QString::fromUtf8(runTool(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, "-" }));
}

} // namespace

class TestHydraulik : public QObject
{
    Q_OBJECT

    TestSupport::PageFixture f;
    // The per-user folder lives only as long as the test object, so the seeded data and database
    // are thrown away afterwards.
    QTemporaryDir m_home;
    QHash<QString, Expected> m_expected;
    // Both objects are created in initTestCase and deleted in cleanupTestCase.
    TestSupport::ScriptedDialogs* m_dialogs = nullptr;
    PrintPreview* m_preview = nullptr;

    TFrameHydraulik* page() { return static_cast<TFrameHydraulik*>(f.page()); }
    QString text(const QString& name) { return fieldText(f.page(), name); }
    VariableTable& table() { return reportTable(QStringLiteral("Hydraulik")); }
    // Each slot as "name=value#colour", so comparing two snapshots catches any change of name,
    // value, colour, order or count.
    QStringList snapshot()
    {
        QStringList entries;
        for (const ReportSlot& v : table())
            entries.append(v.name + u'=' + v.value + u'#' + QString::number(v.color));
        return entries;
    }
    // Returns "<missing>" for a name not in the table, so an absent slot never passes as an empty
    // one.
    QString var(const QString& name)
    {
        for (const ReportSlot& v : table())
            if (v.name == name)
                return v.value;
        return QStringLiteral("<missing>");
    }
    // True only when a warning is shown and its text matches exactly.
    bool warning(const QString& text) { return f.warningShown() && f.warning() == text; }
    // Every edit and combo box of the page, by name.
    QStringList allFields()
    {
        QStringList out;
        for (QObject* c : f.page()->components())
            if (isField(c))
                out << c->objectName() + u'=' + text(c->objectName());
        return out;
    }
    // The same fields as allFields, keyed by name, so single fields can be looked up before and
    // after a run.
    QHash<QString, QString> fieldsByName()
    {
        QHash<QString, QString> out;
        for (QObject* c : f.page()->components())
            if (isField(c))
                out.insert(c->objectName(), text(c->objectName()));
        return out;
    }
    // Goes through the fixture's fill with one-element lists, the same path the case inputs take.
    void set(const QString& name, const QString& value) { f.fill({ name }, { value }); }
    void fill(const QString& caseName)
    {
        for (const auto& [name, value] : m_expected.value(caseName).inputs)
            set(name, value);
    }
    // Tab10Image belongs to the frame Tab11, any other picture to Tab21; the picture is clicked
    // only while its frame is hidden.
    void showTab(const char* image)
    {
        if (f.widget(qstrcmp(image, "Tab10Image") == 0 ? "Tab11" : "Tab21")->isHidden())
            f.click(QString::fromLatin1(image));
    }

private slots:
    void initTestCase()
    {
        m_expected = readExpected();
        QVERIFY2(m_expected.contains(QStringLiteral("base")), "expected.txt not found");
        // A per-user folder of our own with the installation's data, templates and database.
        QVERIFY(m_home.isValid());
        // Points XDG_DATA_HOME at the temporary folder before the folders are set and computed, so
        // no real per-user data is read.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
        Folders::setInstallFolderForTesting(QStringLiteral(TESSARO_INSTALL_TREE));
        Folders::setAppDataFolderForTesting(m_home.path());
        // The installation tree is copied into the temporary folder before computePaths, so the
        // computed paths and the rewritten settings point at the copy.
        QVERIFY(TestSupport::seedUserFolder(QStringLiteral(TESSARO_INSTALL_TREE), m_home.path()));
        Folders::computePaths();
        Folders::rewriteSettingsFiles();

        RefData& db = RefData::instance();
        // The database opened is the copy seeded into the temporary folder.
        db.useEmbedded(m_home.filePath(QStringLiteral("Tessaro/Datenbanken/tessaro.sqlite")));
        // The profile list is loaded before the page is built; clearThenCalculate compares both
        // profile combos with its size.
        appState().profileList = db.SQLgetList(QStringLiteral("profile"), QStringLiteral("Profil"));
        QVERIFY(!appState().profileList.isEmpty());
        f.setUp([](QWidget* window) { return new TFrameHydraulik(window); });
        // Needs the page from setUp, so it runs after it.
        fillProfileMaterialLists(f.page());
        m_dialogs = new TestSupport::ScriptedDialogs;
        m_preview = new PrintPreview;
        // Replaces the real print path: BtnPrint then closes the shared preview, records the
        // report name for currentReport and shows it in m_preview.
        setPrintPreviewShower([this](const QString& report) {
            m_preview->close();
            currentReport() = report;
            m_preview->showReport(report);
        });
    }
    void cleanupTestCase()
    {
        // The shower is reset before the preview is deleted, since the lambda captures this and
        // calls m_preview.
        setPrintPreviewShower({});
        delete m_preview;
        delete m_dialogs;
        f.tearDown();
    }
    // Every test starts on the FOTI tab with cleared fields, an empty dialog log and an empty
    // report table.
    void init()
    {
        showTab("Tab10Image");
        f.click(QStringLiteral("BtnLeeren"));
        m_dialogs->clearLog();
        table().clear();
    }

    void fullCalculation_data()
    {
        QTest::addColumn<QString>("caseName");
        // Holds the field to press Enter in; an empty value means the calculation button is
        // clicked.
        QTest::addColumn<QString>("enterIn"); // empty: the button
        QTest::newRow("base") << QStringLiteral("base") << QStringLiteral("IDRohr");
        QTest::newRow("no pipe diameter") << QStringLiteral("noPipe") << QString();
        // Enter in a result field calculates as well.
        QTest::newRow("pipe at the mean bore")
            << QStringLiteral("pipeAtMean") << QStringLiteral("FOTI_Druckverlust");
        QTest::newRow("conical, three decimals") << QStringLiteral("conical") << QString();
        QTest::newRow("bore of 0,15 mm, rods wider than their pitch")
            << QStringLiteral("thinBore") << QStringLiteral("Spaltweite");
    }
    void fullCalculation()
    {
        QFETCH(QString, caseName);
        QFETCH(QString, enterIn);
        const Expected e = m_expected.value(caseName);
        fill(caseName);
        if (enterIn.isEmpty())
            f.click(QStringLiteral("BtnBerechnen"));
        else
            f.enter(enterIn);
        // The warning text becomes the failure message, so a refused run shows why.
        QVERIFY2(!f.warningShown(), qPrintable(f.warning()));
        for (const auto& [name, value] : e.fields)
            QCOMPARE(std::pair(name, text(name)), std::pair(name, value));

        // The report in its slot order, every value without colour.
        QCOMPARE(table().size(), 49);
        QCOMPARE(qsizetype(e.vars.size()), 49);
        for (int i = 0; i < 49; ++i) {
            const ReportSlot& v = table()[i];
            QCOMPARE(std::pair(v.name, v.value), e.vars[i]);
            QCOMPARE(v.color, 0);
        }
        // The pipe diameter sits at slot 42 in every case.
        QCOMPARE(table()[42].name, QStringLiteral("%idr%"));

        // Only the slot part differs between the directions.
        for (const char* stem : { "ADk", "ADm", "ADg", "IDk", "IDm", "IDg", "EintrittsflaecheP",
                                  "Stroemungsgeschwindigkeit", "fDruckverlust" })
            QCOMPARE(text(QStringLiteral("FITO_") + QLatin1String(stem)),
                     text(QStringLiteral("FOTI_") + QLatin1String(stem)));
        // Only in this case are ZetaA and ZetaB of each panel equal.
        if (caseName == QLatin1String("pipeAtMean")) {
            QCOMPARE(text("FOTI_ZetaA"), text("FOTI_ZetaB"));
            QCOMPARE(text("FITO_ZetaA"), text("FITO_ZetaB"));
        }
    }

    // A second run without the pipe empties the Zeta fields of both panels and of the report.
    void pipeLeftOutAfterwards()
    {
        fill(QStringLiteral("base"));
        f.click(QStringLiteral("BtnBerechnen"));
        QVERIFY(!text("FITO_ZetaA").isEmpty());
        set(QStringLiteral("IDRohr"), QString());
        f.click(QStringLiteral("BtnBerechnen"));
        for (const char* name : { "FOTI_ZetaA", "FOTI_ZetaB", "FITO_ZetaA", "FITO_ZetaB" })
            QVERIFY2(text(QString::fromLatin1(name)).isEmpty(), name);
        QCOMPARE(var("%idr%"), QString());
        // Without a pipe, the area and velocity slots still hold formatted zeros while the
        // diameter and Zeta slots are empty.
        QCOMPARE(var("%aidr%"), QStringLiteral("0,000"));
        QCOMPARE(var("%vidr%"), QStringLiteral("0,00"));
        QCOMPARE(var("%zetaaio%"), QString());
        QCOMPARE(var("%zetaboi%"), QString());
    }

    // The failing run starts from other diameters than the one before it, so every field it
    // writes changes; it ends at the fault, and what it had not reached shows the run before.
    void failureKeepsEarlierResults_data()
    {
        // Each entry is split at its first '=' into field name and value.
        QTest::addColumn<QStringList>("fault"); // name=value
        // Its index in writeOrder marks how far the failing run gets; an empty name means it
        // writes no field at all.
        QTest::addColumn<QString>("lastNew"); // last field the failing run writes; "" none

        QTest::newRow("unknown profile") << QStringList { "O_Profil=V 999" } << QString();
        QTest::newRow("not a number") << QStringList { "Anzahl=24x" } << QStringLiteral("FITO_IDm");
        QTest::newRow("no rods") << QStringList { "Anzahl=0" } << QStringLiteral("FITO_IDm");
        // SW + b_O = 0.
        QTest::newRow("slot closes the wire pitch")
            << QStringList { "Spaltweite=-1,5" } << QStringLiteral("Abstand");
        // No open area at the slots.
        QTest::newRow("no slot") << QStringList { "Spaltweite=0" } << QStringLiteral("Abstand");
        QTest::newRow("density not a number")
            << QStringList { "Dichte=1.000,5" } << QStringLiteral("Abstand");
        // D_im = 0: no cross-section, no logarithm.
        QTest::newRow("no bore") << QStringList { "ADklein=13,5", "ADgroß=13,5" }
                                 << QStringLiteral("FOTI_sDruckverlust");
        QTest::newRow("negative bore")
            << QStringList { "ADklein=13", "ADgroß=13" } << QStringLiteral("FOTI_sDruckverlust");
        // The pipe has no cross-section; the velocity in it cannot be had.
        QTest::newRow("pipe of 0 mm") << QStringList { "IDRohr=0" } << QStringLiteral("FOTI_Druckverlust");
        // No density: the losses are 0, the Zeta values divide by 0.
        QTest::newRow("no density") << QStringList { "Dichte=0" } << QStringLiteral("FOTI_Druckverlust");
    }
    void failureKeepsEarlierResults()
    {
        QFETCH(QStringList, fault);
        QFETCH(QString, lastNew);
        // The first run uses 300 for both outer diameters, so every field the failing base run
        // reaches gets a value different from this run.
        fill(QStringLiteral("base"));
        set(QStringLiteral("ADklein"), QStringLiteral("300"));
        set(QStringLiteral("ADgroß"), QStringLiteral("300"));
        f.click(QStringLiteral("BtnBerechnen"));
        QVERIFY(!f.warningShown());
        const QHash<QString, QString> before = fieldsByName();
        // The report taken after the good run must survive the failing one unchanged.
        const QStringList report = snapshot();

        fill(QStringLiteral("base"));
        for (const QString& s : fault)
            set(s.section(u'=', 0, 0), s.section(u'=', 1));
        f.click(QStringLiteral("BtnBerechnen"));
        QVERIFY(warning(kFailure));
        QCOMPARE(snapshot(), report);

        const QStringList order = writeOrder();
        // An unknown lastNew gives -1 from indexOf, which the next check rejects.
        const qsizetype last = lastNew.isEmpty() ? -1 : order.indexOf(lastNew);
        QVERIFY(lastNew.isEmpty() || last >= 0);
        for (qsizetype i = 0; i < order.size(); ++i) {
            const QString name = order[i];
            const QString old = before.value(name);
            // Example: lastNew "Abstand" is index 12, so indices 0–12 must differ from before and
            // 13–32 must equal it; the EintrittsflaecheP fields are not checked for a change.
            if (i <= last && !name.endsWith(QLatin1String("EintrittsflaecheP")))
                QVERIFY2(text(name) != old, qPrintable(name + u' ' + old));
            else if (i > last)
                QCOMPARE(std::pair(name, text(name)), std::pair(name, old));
        }
    }

    // The rods standing as wide as their pitch close the inside completely.
    void rodsAsWideAsPitch()
    {
        // GuardedBlock::run returns false when the check fails: it fails at 3 and 3, and passes
        // once the first value is 3.01.
        QVERIFY(!GuardedBlock::run([](GuardedBlock& g) { g.check(HydraulikCalc::rodBlockage(3, 3)); }));
        QVERIFY(GuardedBlock::run([](GuardedBlock& g) { g.check(HydraulikCalc::rodBlockage(3.01L, 3)); }));
    }

    void clearThenCalculate()
    {
        fill(QStringLiteral("base"));
        f.click(QStringLiteral("BtnBerechnen"));
        // The failing run and the clearing below start from the FITO tab.
        showTab("Tab20Image");
        set(QStringLiteral("Dichte"), QStringLiteral("x"));
        f.click(QStringLiteral("BtnBerechnen"));
        QVERIFY(warning(kFailure));
        const QStringList report = snapshot();
        // From the FITO tab as well: both panels and the inputs, and the warning goes.
        f.click(QStringLiteral("BtnLeeren"));
        QVERIFY(!f.warningShown());
        for (const QString& entry : allFields())
            QVERIFY2(entry.endsWith(u'='), qPrintable(entry));
        // Clearing refills both profile combos with the whole profile list.
        QCOMPARE(f.combo(QStringLiteral("O_Profil"))->count(), appState().profileList.size());
        QCOMPARE(f.combo(QStringLiteral("S_Profil"))->count(), appState().profileList.size());

        f.click(QStringLiteral("BtnBerechnen"));
        // With every field empty the warning differs from kFailure, and the report keeps the
        // failed run's state.
        QVERIFY(warning(QStringLiteral("Bitte alle Felder ausfüllen!")));
        QCOMPARE(snapshot(), report);
        // Everything but the profiles: still refused, nothing written.
        for (const auto& [name, value] : m_expected.value(QStringLiteral("base")).inputs)
            if (!name.endsWith(QLatin1String("Profil")))
                set(name, value);
        f.click(QStringLiteral("BtnBerechnen"));
        QVERIFY(warning(QStringLiteral("Bitte alle Felder ausfüllen!")));
        // Without the profiles nothing is written, not even the first diameter.
        QVERIFY(text("FOTI_ADk").isEmpty());
        // After clearing, the pipe diameter shows "optional" as its placeholder.
        QVERIFY(f.edit(QStringLiteral("IDRohr"))->placeholderText() == QLatin1String("optional"));
    }

    void tabsAndFix()
    {
        // A tab's picture as an image, so it can be compared with the stock pictures Image1 to
        // Image4 pixel by pixel.
        auto picture = [this](const char* name) {
            return f.page()->get<QLabel>(QString::fromLatin1(name))->pixmap().toImage();
        };
        auto shows = [&](const char* tab, const char* stock) { return picture(tab) == picture(stock); };
        QVERIFY(!f.widget("Tab11")->isHidden());
        QVERIFY(f.widget("Tab21")->isHidden());
        // On the FOTI tab, Tab10Image shows Image2 and Tab20Image shows Image3; switching tabs
        // swaps them to Image1 and Image4.
        QVERIFY(shows("Tab10Image", "Image2") && shows("Tab20Image", "Image3"));

        f.click(QStringLiteral("Tab20Image"));
        QVERIFY(f.widget("Tab11")->isHidden());
        QVERIFY(!f.widget("Tab21")->isHidden());
        QVERIFY(shows("Tab10Image", "Image1") && shows("Tab20Image", "Image4"));
        // The active tab does nothing; the tab's frame switches as its picture does.
        f.click(QStringLiteral("Tab20"));
        QVERIFY(!f.widget("Tab21")->isHidden());
        f.click(QStringLiteral("Tab10"));
        QVERIFY(!f.widget("Tab11")->isHidden());
        QVERIFY(f.widget("Tab21")->isHidden());
        QVERIFY(shows("Tab10Image", "Image2") && shows("Tab20Image", "Image3"));
        QCOMPARE(f.widget("Tab10")->toolTip(), QStringLiteral("FOTI"));
        QCOMPARE(f.widget("Tab20")->toolTip(), QStringLiteral("FITO"));

        // Black when inactive, the active colour when active, and four different pictures.
        auto pixels = [&](const char* name, QColor c) {
            // Converted to ARGB32 so that pixelColor gives comparable colours whatever format the
            // pixmap has.
            const QImage img = picture(name).convertToFormat(QImage::Format_ARGB32);
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    n += img.pixelColor(x, y) == c;
            return n;
        };
        // Image1 and Image3 must contain black and none of the active colour, and Image2 and
        // Image4 the reverse; more than 20 pixels are required.
        const QColor active = toQColor(WinColor::ActiveTabCaption);
        for (const char* name : { "Image1", "Image3" }) {
            QVERIFY2(pixels(name, Qt::black) > 20 && pixels(name, active) == 0, name);
        }
        for (const char* name : { "Image2", "Image4" }) {
            QVERIFY2(pixels(name, active) > 20 && pixels(name, Qt::black) == 0, name);
        }
        QVERIFY(picture("Image1") != picture("Image3"));

        // Fix cuts the stock pictures off.
        QCOMPARE(f.page()->height(), 580);
        page()->Fix();
        QCOMPARE(f.page()->height(), 500);
        for (const char* name : { "Image1", "Image2", "Image3", "Image4" })
            QVERIFY(f.widget(name)->y() >= 500);
        // The height is set back to 580 for the tests that follow.
        f.page()->resize(f.page()->width(), 580);
    }

    void saveAndOpen()
    {
        fill(QStringLiteral("base"));
        f.click(QStringLiteral("BtnBerechnen"));
        showTab("Tab20Image");
        const QStringList saved = allFields();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Korb.tsr"));
        // The queued name answers the next file dialog; the saved file must contain a readable
        // "Korb.hydraulik" entry, read with a limit of 1 << 20 bytes.
        m_dialogs->queueFileName(file);
        f.click(QStringLiteral("BtnSave"));
        QCOMPARE(Zip::readEntry(file, QStringLiteral("Korb.hydraulik"), 1 << 20).status, Zip::ReadStatus::Ok);

        f.click(QStringLiteral("BtnLeeren"));
        QVERIFY(text("O_Profil").isEmpty());
        m_dialogs->queueFileName(file);
        f.click(QStringLiteral("BtnOpen"));
        // Opening restores every field as saved, FITO results included, and no other dialog is
        // shown.
        QCOMPARE(allFields(), saved);
        QVERIFY(m_dialogs->log().isEmpty());
    }

    // Each template on its own: the Zeta page prints with a pipe diameter and is left out of
    // preview and PDF without one.
    void printedReport_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("total"); // the variable of the direction's total loss
        // FITO templates print the total loss in %pio%, FOTI templates in %poi%.
        for (const char* name : { "FITO Korvane", "FOTI Korvane", "FITO Talmor", "FOTI Talmor" })
            QTest::newRow(name) << QString::fromLatin1(
                name) << QString::fromLatin1(QByteArray(name).startsWith("FITO") ? "%pio%" : "%poi%");
    }
    void printedReport()
    {
        QFETCH(QString, templateName);
        QFETCH(QString, total);
        QTemporaryDir out;
        // Indexed by the bool: pages[1] is the run with a pipe, pages[0] the run without.
        int pages[2] = { 0, 0 };
        for (const bool pipe : { true, false }) {
            fill(QStringLiteral("base"));
            if (!pipe)
                set(QStringLiteral("IDRohr"), QString());
            f.click(QStringLiteral("BtnBerechnen"));
            f.click(QStringLiteral("BtnPrint"));
            QCOMPARE(currentReport(), QStringLiteral("Hydraulik"));
            // Each row picks a single template, so page counts and the leftover check concern that
            // template alone.
            QVERIFY(m_preview->chooseTemplate(templateName));
            QVERIFY2(m_preview->missingTemplate().isEmpty(), qPrintable(m_preview->missingTemplate()));
            const int count = m_preview->pageCount();
            pages[pipe] = count;
            // The page preview widget inside the form must count the same pages as the form.
            QCOMPARE(m_preview->findChild<PagePreview*>(QStringLiteral("RVPrintPreview1"))->pageCount(),
                     count);

            // The runs are written to "1.pdf" and "0.pdf" in the temporary folder.
            const QString pdf = out.filePath(QStringLiteral("%1.pdf").arg(pipe));
            QVERIFY(m_preview->exportPdf(pdf));
            QCOMPARE(pdfPages(pdf), count);
            const QString printed = pdfText(pdf);
            QVERIFY2(printed.contains(var(total)), qPrintable(total));
            QVERIFY(printed.contains(var(QStringLiteral("%pfbar%"))));
            QCOMPARE(printed.contains(QStringLiteral("Zeta")), pipe);
            if (pipe) {
                QVERIFY(printed.contains(QStringLiteral("13,36"))); // v_R
                // FITO prints %zetaaio%, FOTI prints %zetaaoi%.
                QVERIFY(
                    printed.contains(total == QLatin1String("%pio%") ? var("%zetaaio%") : var("%zetaaoi%")));
            }
            // Nothing of the calculation is left unfilled; the order data are the user's.
            QStringList left;
            // Any %name% token still in the text is a variable that was not filled.
            const QRegularExpression token(QStringLiteral("%[A-Za-z0-9_]+%"));
            for (auto it = token.globalMatch(printed); it.hasNext();)
                left.append(it.next().captured());
            // These order fields are removed from the list, since the calculation does not fill
            // them.
            for (const char* order : { "%customer%", "%ordernumber%", "%workingnumber%", "%manufacturer%",
                                       "%object%", "%drawingnumber%", "%rev%" })
                left.removeAll(QString::fromLatin1(order));
            QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));
        }
        QVERIFY(pages[0] >= 1);
        // Leaving the pipe out drops exactly one page, the Zeta page.
        QCOMPARE(pages[0], pages[1] - 1);
    }
};

QTEST_MAIN(TestHydraulik)
#include "TestHydraulik.moc"
