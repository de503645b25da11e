/*
 * Checks the shipped templates in the install tree. Each one must load as portrait A4 with a
 * picture and with every order-data and report placeholder. Filling it with tagged values must
 * then leave only the order data unfilled. Further cases tie the report catalogue to the template
 * sources: each default template needs a .mask description naming the same backup file, and its
 * backup in data must give the RTF bytes back through reverseStream. The helpers build a
 * VariableTable whose values are the variable names in brackets, so each replacement can be found
 * in the filled text.
 */
#include "TestPaths.h"
#include "app/catalogue/PageCatalog.h"
#include "reports/document/MaskLoader.h"
#include "reports/document/ModelFill.h"
#include "reports/document/RtfFormats.h"
#include "shell/core/ReverseStream.h"
#include "shell/core/Settings.h"
#include "shell/widgets/Colors.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Tessaro;

namespace {

// Both paths end in a slash, so a file name is appended directly.
const QString kMasken = QStringLiteral(TESSARO_INSTALL_TREE "/Masken/");
const QString kData = QStringLiteral(TESSARO_INSTALL_TREE "/data/");

// The placeholders fillTemplate is expected to leave in place; the templates case compares the
// leftover tokens with exactly this set.
const QStringList kOrderData = {
    QStringLiteral("%customer%"),     QStringLiteral("%ordernumber%"), QStringLiteral("%workingnumber%"),
    QStringLiteral("%manufacturer%"), QStringLiteral("%object%"),      QStringLiteral("%drawingnumber%"),
    QStringLiteral("%rev%"),
};

// The variables each report's calculator records, in its order.
QStringList variablesOf(const QString& report)
{
    // Volumenstrom has its own list; every other report name gets the Mechanik list.
    if (report == QLatin1String("Volumenstrom"))
        return QStringLiteral("%vnmax% %vnmin% %pn% %tn1% %tn2% %pn1% %pn2% %ppmax% %ppmin% %tpmax% %tpmin% "
                              "%vp% %pp% %vpwc% %ppwc%")
            .split(QLatin1Char(' '));
    return QStringLiteral(
               "%ad1% %id1% %ad2% %id2% %adm% %idm% %l% %nsr% %bsr% %lu% %tol% %pod% %pss% %nss% "
               "%pitch% %sw% %mat% %e% %k% %t% %p% %q% %s1% %s2% %s3% %v% %c1% %c2% %bo% %ho% %bs% "
               "%hs% %lo% %ls% %hoe% %hsw% %hsw50% %he1% %ade% %ide% %z% %n1% %n2% %pe% %u% %pp% "
               "%adeide% %pi% %he2%")
        .split(QLatin1Char(' '));
}

// Mechanik colours its four checked results; the values are recognisable tags.
VariableTable filledTable(const QString& report)
{
    const QHash<QString, int> colours = { { QStringLiteral("%pe%"), WinColor::VerdictGreen },
                                          { QStringLiteral("%pp%"), WinColor::VerdictRed },
                                          { QStringLiteral("%pi%"), WinColor::VerdictGreen },
                                          { QStringLiteral("%he2%"), WinColor::VerdictGreen } };
    // The table is sized by reportCapacity for the report. Each variable's value is its name with
    // the percent signs swapped for brackets, so %pe% becomes [pe].
    VariableTable t(reportCapacity(report));
    for (const QString& name : variablesOf(report)) {
        // Only Mechanik gets colours, and only for the four names in the hash; every other
        // variable gets 0.
        const int colour = report == QLatin1String("Mechanik") ? colours.value(name, 0) : 0;
        setReportVariable(t, name, QLatin1Char('[') + name.mid(1, name.size() - 2) + QLatin1Char(']'),
                          colour);
    }
    return t;
}

// Letter case ignored, as the fill finds placeholders.
int occurrences(const Rtf::Document& doc, const QString& text)
{
    return int(Rtf::plainText(doc).count(text, Qt::CaseInsensitive));
}

// Joins the text of the blocks' own runs with nothing between them; cell text of a table block is
// not included.
QString textOf(const QVector<Rtf::Block>& blocks)
{
    QString text;
    for (const Rtf::Block& b : blocks)
        for (const Rtf::Run& r : b.runs)
            text += r.text;
    return text;
}

// The colour of the table cell, as laid out, that shows text; invalid when no cell does.
QColor cellColourOf(const Rtf::Document& doc, const QVector<Rtf::Block>& blocks, const QString& text)
{
    for (const Rtf::Block& b : blocks) {
        if (!b.table)
            continue;
        // Walks the grid from Rtf::tableGrid instead of the raw rows and skips spans absorbed into
        // a merge, so each visible cell is seen once.
        for (const QVector<Rtf::Span>& row : Rtf::tableGrid(*b.table).rows)
            for (const Rtf::Span& s : row) {
                if (s.absorbed)
                    continue;
                const QVector<Rtf::Block> shown = Rtf::spanBlocks(s);
                // Nested tables are searched first, so text inside an inner table returns the
                // inner cell's colour and not that of the cell around it.
                if (const QColor inner = cellColourOf(doc, shown, text); inner.isValid())
                    return inner;
                if (textOf(shown).contains(text))
                    return Rtf::color(doc, s.def ? s.def->shading : 0);
            }
    }
    return {};
}

// True when any run holds image data, in the blocks themselves or, recursively, in the cells of
// their tables.
bool hasPicture(const QVector<Rtf::Block>& blocks)
{
    for (const Rtf::Block& b : blocks) {
        for (const Rtf::Run& r : b.runs)
            if (!r.image.isEmpty())
                return true;
        if (b.table)
            for (const Rtf::Row& row : b.table->rows)
                for (const Rtf::Cell& cell : row.cells)
                    if (hasPicture(cell.blocks))
                        return true;
    }
    return false;
}

} // namespace

class TestMaskTemplates : public QObject
{
    Q_OBJECT

private slots:
    void templates_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("report");
        QTest::newRow("Volumenstrom Korvane") << "Volumenstrom Korvane.rtf"
                                              << "Volumenstrom";
        QTest::newRow("Mechanik Korvane") << "Mechanik Korvane.rtf"
                                          << "Mechanik";
        QTest::newRow("Mechanik Talmor") << "Mechanik Talmor.rtf"
                                         << "Mechanik";
    }

    void templates()
    {
        QFETCH(QString, file);
        QFETCH(QString, report);
        Rtf::Document doc;
        // If loading fails, the template's full path is the failure message.
        const LoadedMask loaded = loadMask(kMasken + file, &doc);
        QVERIFY2(loaded.ok, qPrintable(kMasken + file));
        QCOMPARE(qRound(loaded.page.paperWidthMm), 210);
        QCOMPARE(qRound(loaded.page.paperHeightMm), 297);
        QCOMPARE(printerOrientation(loaded.page), QPageLayout::Portrait);
        QVERIFY(hasPicture(doc.blocks));
        // Before filling, every order-data and report placeholder must occur at least once, in any
        // letter case.
        for (const QString& name : kOrderData)
            QVERIFY2(occurrences(doc, name) >= 1, qPrintable(name));
        for (const QString& name : variablesOf(report))
            QVERIFY2(occurrences(doc, name) >= 1, qPrintable(name));

        Rtf::fillTemplate(doc, filledTable(report), report);

        const QString text = Rtf::plainText(doc);
        // Each variable's bracket tag must appear, so no placeholder of the report was left
        // unfilled.
        for (const QString& name : variablesOf(report)) {
            const QString tag = QLatin1Char('[') + name.mid(1, name.size() - 2) + QLatin1Char(']');
            QVERIFY2(text.contains(tag), qPrintable(tag));
        }
        // Only the order data are left for the preview to fill in.
        static const QRegularExpression token(QStringLiteral("%[^%\\s]+%"));
        QSet<QString> left;
        for (auto it = token.globalMatch(text); it.hasNext();)
            left.insert(it.next().captured());
        // The leftover tokens must equal the order data exactly: any other leftover, or an order
        // field that is absent, fails the comparison.
        QCOMPARE(left, QSet<QString>(kOrderData.cbegin(), kOrderData.cend()));

        // The verdict counts fit the colours filledTable sets. Green pe and pi each give valid,
        // green he2 in Mechanik gives fulfilled, and red pp gives no verdict text.
        if (report == QLatin1String("Mechanik")) {
            QCOMPARE(cellColourOf(doc, doc.blocks, QStringLiteral("[pe]")), toQColor(WinColor::VerdictGreen));
            QCOMPARE(cellColourOf(doc, doc.blocks, QStringLiteral("[pp]")), toQColor(WinColor::VerdictRed));
            QCOMPARE(occurrences(doc, QStringLiteral("erfüllt / fullfilled")), 1);
            QCOMPARE(occurrences(doc, QStringLiteral("gültig / valid")), 2);
        }
    }

    // A template added to the catalogue needs its description, and the build makes both files.
    void everyCatalogueTemplateHasItsSourceAndIsBuilt()
    {
        QHash<QString, QString> backupOfSource;
        const QDir sources(QStringLiteral(TESSARO_TEMPLATE_SOURCES));
        // Reads the file and backup lines of each .mask source. The first word is the directive
        // and the trimmed rest is its value; a later line with the same word overrides an earlier
        // one.
        for (const QString& name : sources.entryList({ QStringLiteral("*.mask") }, QDir::Files)) {
            QFile f(sources.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QString file, backup;
            for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
                const QString word = line.section(u' ', 0, 0);
                const QString value = line.section(u' ', 1).trimmed();
                if (word == QLatin1String("file"))
                    file = value;
                else if (word == QLatin1String("backup"))
                    backup = value;
            }
            backupOfSource.insert(file, backup);
        }
        registerReports();
        // An empty catalogue would pass the loop below without checking anything, so at least one
        // template is required.
        QVERIFY(!defaultTemplates().isEmpty());
        for (const CatalogueTemplate& t : defaultTemplates()) {
            // Each catalogue template must have a source, name the same backup as that source, and
            // exist both as RTF under Masken and as a backup under data.
            QVERIFY2(backupOfSource.contains(t.file), qPrintable(QStringLiteral("no .mask for ") + t.file));
            QCOMPARE(backupOfSource.value(t.file), t.backup);
            QFile rtf(kMasken + t.file), backup(kData + t.backup);
            QVERIFY2(rtf.open(QIODevice::ReadOnly), qPrintable(rtf.fileName()));
            QVERIFY2(backup.open(QIODevice::ReadOnly), qPrintable(backup.fileName()));
            const QByteArray text = rtf.readAll();
            // The template must start with the RTF header, and passing the backup through
            // reverseStream must give the template byte for byte.
            QVERIFY2(text.startsWith("{\\rtf1"), qPrintable(t.file));
            QCOMPARE(reverseStream(backup.readAll()), text);
        }
    }

    void backupsAreTheTemplatesReversed_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Volumenstrom Korvane") << "Volumenstrom Korvane.rtf";
        QTest::newRow("Mechanik Korvane") << "Mechanik Korvane.rtf";
        QTest::newRow("Mechanik Talmor") << "Mechanik Talmor.rtf";
    }
    // The same round trip for three named templates, looked up by file name in the catalogue; an
    // empty backup name means the file is not in the catalogue.
    void backupsAreTheTemplatesReversed()
    {
        QFETCH(QString, file);
        QString backup;
        registerReports();
        for (const CatalogueTemplate& t : defaultTemplates())
            if (t.file == file)
                backup = t.backup;
        QVERIFY(!backup.isEmpty());
        QFile t(kMasken + file), b(kData + backup);
        QVERIFY(t.open(QIODevice::ReadOnly));
        QVERIFY2(b.open(QIODevice::ReadOnly), qPrintable(backup));
        const QByteArray rtf = t.readAll();
        QVERIFY(rtf.startsWith("{\\rtf1"));
        QCOMPARE(reverseStream(b.readAll()), rtf);
    }
};

QTEST_MAIN(TestMaskTemplates)
#include "TestMaskTemplates.moc"
