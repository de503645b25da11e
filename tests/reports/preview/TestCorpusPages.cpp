// Templates written by a word processor (tests/data/corpus: LibreOffice Writer's sources, the RTF it
// saves, with the mark of a heading row put back, and its own PDF, made by regenerate.sh there): our
// pages of the RTF must have LibreOffice's page count and the same text on each page. The template's
// own margins apply, as LibreOffice prints it, and nothing is filled in.
#include "TestPaths.h"
#include "TestSupport.h"
#include "reports/document/RtfParser.h"
#include "reports/preview/ReportPages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;
using TestSupport::PdfPage;

namespace {

const QString kCorpus = QStringLiteral(TESSARO_TEST_DATA "/corpus/");

} // namespace

class TestCorpusPages : public QObject
{
    Q_OBJECT

    QTemporaryDir m_out;

private slots:
    void asLibreOfficePrintsThem_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& rtf :
             QDir(kCorpus).entryList({ QStringLiteral("*.rtf") }, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(rtf)) << rtf.chopped(4);
    }
    void asLibreOfficePrintsThem()
    {
        QFETCH(QString, name);
        QFile f(kCorpus + name + QStringLiteral(".rtf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        auto doc = std::make_shared<Rtf::Document>();
        const RtfPageSetup paper = Rtf::parse(f.readAll(), *doc);
        ReportPages pages;
        pages.setPaper(paper);
        pages.setMargins(
            { paper.marginTopMm, paper.marginBottomMm, paper.marginLeftMm, paper.marginRightMm });
        pages.setDocument(doc);
        const int count = pages.paginate();
        const QString pdf = m_out.filePath(name + QStringLiteral(".pdf"));
        QVERIFY(pages.writePdf(pdf, 1, count, count, name));

        const QList<PdfPage> ours = TestSupport::pdfPages(pdf);
        const QList<PdfPage> theirs
            = TestSupport::pdfPages(kCorpus + name + QStringLiteral(".libreoffice.pdf"));
        QVERIFY(!theirs.isEmpty());
        QString difference;
        if (ours.size() != theirs.size())
            difference = QStringLiteral("%1 pages, LibreOffice %2").arg(ours.size()).arg(theirs.size());
        for (qsizetype i = 0; difference.isEmpty() && i < ours.size(); ++i)
            if (ours[i].text != theirs[i].text)
                difference = QStringLiteral("page %1\nours:   %2\ntheirs: %3")
                                 .arg(i + 1)
                                 .arg(ours[i].text, theirs[i].text);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

QTEST_MAIN(TestCorpusPages)
#include "TestCorpusPages.moc"
