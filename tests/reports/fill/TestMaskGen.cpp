#include "TestPaths.h"
#include "reports/document/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

using namespace Tessaro;

namespace {

// A4 less the preview's 19 mm margins, in the reader's 96 dpi units.
constexpr double BodyW = 650, BodyH = 979;

QTextBlock blockWith(const QTextDocument& doc, const QString& text)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.text() == text)
            return b;
    return {};
}

double topOf(const QTextDocument& doc, const QTextBlock& b)
{
    return doc.documentLayout()->blockBoundingRect(b).top();
}

int pageOf(const QTextDocument& doc, const QTextBlock& b)
{
    return int(topOf(doc, b) / doc.pageSize().height());
}

QTextTable* tableWith(const QTextDocument& doc, const QString& firstCell)
{
    const QTextBlock b = blockWith(doc, firstCell);
    QTextCursor c(b);
    return b.isValid() ? c.currentTable() : nullptr;
}

// The paper and margins that each section after the first asks for, in twips.
struct SectionPaper
{
    bool landscape = false;
    int width = 0, height = 0, left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const SectionPaper&) const = default;
};

QList<SectionPaper> laterSections(const QByteArray& rtf)
{
    static const QRegularExpression section(QStringLiteral("\\\\sect\\\\sectd((?:\\\\[a-z]+\\d*)*)"));
    static const QRegularExpression word(QStringLiteral("\\\\([a-z]+)(\\d*)"));
    QList<SectionPaper> out;
    for (auto it = section.globalMatch(QString::fromLatin1(rtf)); it.hasNext();) {
        SectionPaper s;
        for (auto w = word.globalMatch(it.next().captured(1)); w.hasNext();) {
            const auto m = w.next();
            const QString name = m.captured(1);
            const int value = m.captured(2).toInt();
            if (name == QLatin1String("lndscpsxn"))
                s.landscape = true;
            else if (name == QLatin1String("pgwsxn"))
                s.width = value;
            else if (name == QLatin1String("pghsxn"))
                s.height = value;
            else if (name == QLatin1String("marglsxn"))
                s.left = value;
            else if (name == QLatin1String("margrsxn"))
                s.right = value;
            else if (name == QLatin1String("margtsxn"))
                s.top = value;
            else if (name == QLatin1String("margbsxn"))
                s.bottom = value;
        }
        out.append(s);
    }
    return out;
}

} // namespace

// The generator's page directives, read back through our own RTF reader.
class TestMaskGen : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_runs = 0;
    QByteArray m_rtf;
    QTextDocument m_doc;
    RtfPageSetup m_page;

    struct Run
    {
        int exitCode = -1;
        QString error;
        QByteArray rtf; // empty when nothing was written
    };

    Run generate(const QString& descriptionFile)
    {
        const QString out = m_dir.filePath(QString::number(++m_runs));
        QProcess p;
        p.start(QStringLiteral(TESSARO_MASKGEN),
                { descriptionFile, out + QStringLiteral("/Masken"), out + QStringLiteral("/data") });
        Run run;
        if (!p.waitForFinished(60000))
            return run;
        run.exitCode = p.exitCode();
        run.error = QString::fromUtf8(p.readAllStandardError());
        const QStringList written = QDir(out + QStringLiteral("/Masken")).entryList(QDir::Files);
        QFile f(out + QStringLiteral("/Masken/") + written.value(0));
        if (written.size() == 1 && f.open(QIODevice::ReadOnly))
            run.rtf = f.readAll();
        return run;
    }

    Run generateText(const QString& description)
    {
        const QString path = m_dir.filePath(QStringLiteral("inline%1.mask").arg(m_runs));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(description.toUtf8()) < 0)
            return {};
        f.close();
        return generate(path);
    }

    // The block whose page break starts b's page: b itself or an empty paragraph just before it.
    static QTextBlock breakBefore(const QTextBlock& b)
    {
        for (QTextBlock at = b; at.isValid(); at = at.previous()) {
            if (at != b && !at.text().isEmpty())
                break;
            if (at.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                return at;
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const Run run = generate(QStringLiteral(TESSARO_TEST_DATA "/maskgen/Pages.mask"));
        QVERIFY2(run.exitCode == 0, qPrintable(run.error));
        m_rtf = run.rtf;
        m_page = readRtf(m_rtf, &m_doc);
        m_doc.setPageSize(QSizeF(BodyW, BodyH));
    }

    void firstPageKeepsItsPaperThoughLaterSectionsTurn()
    {
        QCOMPARE(qRound(m_page.paperWidthMm), 210);
        QCOMPARE(qRound(m_page.paperHeightMm), 297);
        QVERIFY(!m_page.landscape);
        QCOMPARE(qRound(m_page.marginLeftMm), 19);
    }

    void laterSectionsSayTheirPaper()
    {
        const QList<SectionPaper> expected = {
            { true, 16838, 11906, 850, 850, 850, 850 }, // landscape 15
            { false, 11906, 16838, 1077, 1077, 1077, 1077 }, // portrait, the default margins
        };
        QCOMPARE(laterSections(m_rtf), expected);
    }

    void landscapeFirstPage()
    {
        const Run run = generateText(QStringLiteral("file Hydraulik FITO Korvane.rtf\n"
                                                    "backup mH2kv.data\n"
                                                    "section landscape\n"
                                                    "title Quer\n"
                                                    "text Breit\n"));
        QVERIFY2(run.exitCode == 0, qPrintable(run.error));
        QTextDocument doc;
        const RtfPageSetup page = readRtf(run.rtf, &doc);
        QCOMPARE(qRound(page.paperWidthMm), 297);
        QCOMPARE(qRound(page.paperHeightMm), 210);
        QVERIFY(page.landscape);
        QVERIFY(laterSections(run.rtf).isEmpty());
        // The letterhead spans the wider text.
        QTextCursor c(doc.begin());
        c.movePosition(QTextCursor::NextCharacter);
        QVERIFY(c.charFormat().isImageFormat());
        QCOMPARE(qRound(c.charFormat().toImageFormat().width()), qRound((297 - 2 * 19) / 25.4 * 96));
    }

    void breaksStartNewPages_data()
    {
        QTest::addColumn<QString>("heading");
        QTest::newRow("page") << "Nach dem Seitenwechsel";
        QTest::newRow("landscape section opening with a table") << "Spalte A";
        QTest::newRow("portrait section") << "Wieder hochkant";
        QTest::newRow("droppable") << "Nur mit Rohrdurchmesser";
    }

    void breaksStartNewPages()
    {
        QFETCH(QString, heading);
        const QTextBlock b = blockWith(m_doc, heading);
        QVERIFY(b.isValid());
        const QTextBlock start = breakBefore(b);
        QVERIFY2(start.isValid(), "no page break before the heading");
        QCOMPARE(pageOf(m_doc, start), pageOf(m_doc, b));
        QCOMPARE(pageOf(m_doc, start), pageOf(m_doc, start.previous()) + 1);
    }

    void droppablePageIsTheLastAndMarked()
    {
        // The preview drops exactly one page, so that page must hold all of the droppable part.
        QCOMPARE(pageOf(m_doc, blockWith(m_doc, QStringLiteral("Nur mit Rohrdurchmesser"))),
                 m_doc.pageCount() - 1);
        QCOMPARE(pageOf(m_doc, m_doc.lastBlock()), m_doc.pageCount() - 1);
        QVERIFY(m_rtf.contains("{\\*\\bkmkstart DropIfEmpty_idr}"));
        QVERIFY(!m_doc.toPlainText().contains(QStringLiteral("DropIfEmpty")));
    }

    void longTableRepeatsItsHeadingRow()
    {
        QTextDocument doc;
        readRtf(m_rtf, &doc);
        // A short page, so the table has to go on over several pages.
        doc.setPageSize(QSizeF(BodyW, 240));
        QTextTable* table = tableWith(doc, QStringLiteral("Größe"));
        QVERIFY(table);
        QCOMPARE(table->format().headerRowCount(), 1);
        const auto rowTop
            = [&](int r) { return topOf(doc, table->cellAt(r, 0).firstCursorPosition().block()); };
        const double headerHeight = rowTop(1) - rowTop(0);
        int continued = 0;
        for (int r = 2; r < table->rows(); ++r) {
            const int page = int(rowTop(r) / doc.pageSize().height());
            if (page == int(rowTop(r - 1) / doc.pageSize().height()))
                continue;
            // The repeated heading row stands above the first row of a continued page.
            QVERIFY2(rowTop(r) - page * doc.pageSize().height() >= headerHeight,
                     qPrintable(QString::number(r)));
            ++continued;
        }
        QVERIFY(continued >= 1);
    }

    void rejectsMisplacedDirectives_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("line");
        // The body follows two lines of file and backup.
        QTest::newRow("droppable twice") << "droppable %idr%\ntext a\ndroppable %x%\ntext b\n" << 5;
        QTest::newRow("page after droppable") << "droppable %idr%\ntext a\npage\ntext b\n" << 5;
        QTest::newRow("section after droppable") << "droppable %idr%\ntext a\nsection landscape\ntext b\n"
                                                 << 5;
        QTest::newRow("empty droppable page") << "text a\ndroppable %idr%\n# nothing\n" << 4;
        QTest::newRow("droppable without variable") << "droppable idr\ntext a\n" << 3;
        QTest::newRow("droppable variable no bookmark can name") << "droppable %i-dr%\ntext a\n" << 3;
        QTest::newRow("heading row below a row") << "columns 50 50\nrow a | b\nheader c | d\n" << 5;
        QTest::newRow("unknown paper") << "section sideways\ntext a\n" << 3;
        QTest::newRow("margins wider than the paper") << "section portrait 100 100 10 10\ntext a\n" << 3;
        QTest::newRow("page with an argument") << "page 2\ntext a\n" << 3;
    }

    void rejectsMisplacedDirectives()
    {
        QFETCH(QString, body);
        QFETCH(int, line);
        const Run run
            = generateText(QStringLiteral("file Hydraulik FITO Korvane.rtf\nbackup mH2kv.data\n") + body);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.error.contains(QStringLiteral(".mask:%1: ").arg(line)), qPrintable(run.error));
        QVERIFY(run.rtf.isEmpty());
    }
};

QTEST_MAIN(TestMaskGen)
#include "TestMaskGen.moc"
