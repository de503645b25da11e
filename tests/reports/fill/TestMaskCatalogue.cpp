/*
 * Qt Test cases for the template catalogue: reading stored mask entries back and filtering them by
 * report, turning a stored mask location into a file path, choosing a printer orientation from the
 * paper size and a landscape flag, and what loading a template file that does not exist does to a
 * document. initTestCase redirects the application's data folder to a temporary directory and
 * creates it. The catalogue cases write settings after that, so they depend on initTestCase having
 * run first.
 */
#include "reports/document/MaskCatalogue.h"
#include "reports/document/MaskLoader.h"
#include "reports/document/RtfParser.h"
#include "shell/core/Folders.h"
#include "shell/core/Settings.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;

class TestMaskCatalogue : public QObject
{
    Q_OBJECT

    QTemporaryDir m_appData;

private slots:
    // Runs once before every other slot. computePaths is called after the override so that the
    // folder paths read below, such as dataFolder and data1Path, are built from the temporary
    // directory. mkpath then creates the data folder.
    void initTestCase()
    {
        QVERIFY(m_appData.isValid());
        Folders::setAppDataFolderForTesting(m_appData.path());
        Folders::computePaths();
        QVERIFY(QDir().mkpath(Folders::dataFolder()));
    }

    // Entries 1, 2 and 4 are stored and entry 3 is left out. The expected result shows that
    // reading stops at that gap: Talmor's Mechanik entry at 4 is never reached, so only Korvane's
    // comes back. Statik has no entry before the gap either, so its list is empty.
    void enumerationEndsAtTheFirstGap()
    {
        // QFile::remove returns false and changes nothing when the file does not exist, so the
        // case also runs on a fresh folder.
        QFile::remove(Folders::data1Path());
        QVERIFY(Settings::setMask(1,
                                  { QStringLiteral("Korvane"), QStringLiteral("Volumenstrom"),
                                    QStringLiteral("Volumenstrom Korvane.rtf") }));
        QVERIFY(Settings::setMask(2,
                                  { QStringLiteral("Korvane"), QStringLiteral("Mechanik"),
                                    QStringLiteral("Mechanik Korvane.rtf") }));
        QVERIFY(Settings::setMask(
            4,
            { QStringLiteral("Talmor"), QStringLiteral("Mechanik"), QStringLiteral("Mechanik Talmor.rtf") }));
        const QList<MaskEntry> mechanik = masksOfReport(QStringLiteral("Mechanik"));
        QCOMPARE(mechanik.size(), 1);
        QCOMPARE(mechanik.first().location, QStringLiteral("Mechanik Korvane.rtf"));
        QVERIFY(masksOfReport(QStringLiteral("Statik")).isEmpty());
    }

    // Entries come back in catalogue order with other groups skipped. Of the five entries, only
    // Werk Nord, Korvane and Talmor have exactly the group Mechanik, so three remain, and the
    // user's entry, stored first, comes first.
    void userEntryAboveTheDefaultBecomesTheDefault()
    {
        const QList<MaskEntry> catalogue = {
            { QStringLiteral("Werk Nord"), QStringLiteral("Mechanik"), QStringLiteral("/vorlagen/nord.rtf") },
            { QStringLiteral("Korvane"), QStringLiteral("Volumenstrom"),
              QStringLiteral("Volumenstrom Korvane.rtf") },
            { QStringLiteral("Korvane"), QStringLiteral("Mechanik"), QStringLiteral("Mechanik Korvane.rtf") },
            { QStringLiteral("Alt"), QStringLiteral("MechanikAllgemein Boden"), QStringLiteral("alt.rtf") },
            { QStringLiteral("Talmor"), QStringLiteral("Mechanik"), QStringLiteral("Mechanik Talmor.rtf") },
        };
        QVERIFY(Settings::setMasks(catalogue));
        // The one-argument overload reads what setMasks stored, while the two-argument calls below
        // filter the given list directly.
        const QList<MaskEntry> mechanik = masksOfReport(QStringLiteral("Mechanik"));
        QCOMPARE(mechanik.size(), 3);
        QCOMPARE(mechanik[0].name, QStringLiteral("Werk Nord"));
        QCOMPARE(mechanik[1].name, QStringLiteral("Korvane"));
        QCOMPARE(mechanik[2].name, QStringLiteral("Talmor"));
        // Groups compare letter for letter: an old spelling belongs to no report.
        QVERIFY(masksOfReport(catalogue, QStringLiteral("Mechanik Allgemein Boden")).isEmpty());
        QVERIFY(masksOfReport(catalogue, QStringLiteral("mechanik")).isEmpty());
    }

    // Each row pairs a stored location with the path expected under the templates folder m.
    // Absolute Unix paths and drive-letter paths stay as they are, backslashes included. Relative
    // ones, with or without a leading dot, get m put in front and their backslashes turned into
    // slashes: "Kunden\\a.rtf" gives m + "Kunden/a.rtf".
    void locationResolution_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("resolved");
        const QString m = QStringLiteral("/home/u/Tessaro/Masken/");
        QTest::newRow("bare name") << "Mechanik Korvane.rtf" << m + "Mechanik Korvane.rtf";
        QTest::newRow("absolute path") << "/srv/vorlagen/x.rtf"
                                       << "/srv/vorlagen/x.rtf";
        QTest::newRow("drive path") << "D:\\Vorlagen\\x.rtf"
                                    << "D:\\Vorlagen\\x.rtf";
        // The templates folder goes in front; ".\" then just stays in that folder.
        QTest::newRow("dot backslash") << ".\\Masken\\x.rtf" << m + "Masken/x.rtf";
        QTest::newRow("dot slash") << "./x.rtf" << m + "x.rtf";
        QTest::newRow("subfolder") << "Kunden\\a.rtf" << m + "Kunden/a.rtf";
    }
    // Checks each row twice, once with m given and once with the default folder. For the default,
    // the expected string swaps m for the cleaned templates folder plus a slash. Rows whose result
    // does not contain m, the absolute ones, pass through replace unchanged.
    void locationResolution()
    {
        QFETCH(QString, location);
        QFETCH(QString, resolved);
        const QString m = QStringLiteral("/home/u/Tessaro/Masken/");
        QCOMPARE(resolveMaskLocation(location, m), resolved);
        // Without a folder given, the per-user templates folder is the one.
        QCOMPARE(resolveMaskLocation(location),
                 QString(resolved).replace(m, QDir::cleanPath(Folders::templatesFolder()) + u'/'));
    }

    // The flag turns the page away from the orientation its size suggests instead of forcing
    // landscape. A tall page flagged becomes Landscape, a wide page flagged becomes Portrait, and
    // a wide page without the flag is Landscape. A square page counts as tall, so the flag alone
    // decides it.
    void printerOrientation_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("landscapeFlag");
        QTest::addColumn<int>("expected");
        QTest::newRow("portrait A4") << 210.0 << 297.0 << false << int(QPageLayout::Portrait);
        QTest::newRow("high page flagged landscape") << 210.0 << 297.0 << true << int(QPageLayout::Landscape);
        QTest::newRow("square keeps the flag") << 200.0 << 200.0 << true << int(QPageLayout::Landscape);
        QTest::newRow("wide page flagged landscape") << 297.0 << 210.0 << true << int(QPageLayout::Portrait);
        QTest::newRow("wide page without flag") << 297.0 << 210.0 << false << int(QPageLayout::Landscape);
    }
    void printerOrientation()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(bool, landscapeFlag);
        QFETCH(int, expected);
        // Only the paper size and the flag are set; every other field of RtfPageSetup keeps its
        // default.
        RtfPageSetup page;
        page.paperWidthMm = width;
        page.paperHeightMm = height;
        page.landscape = landscapeFlag;
        QCOMPARE(int(Tessaro::printerOrientation(page)), expected);
    }

    // Loading a file that does not exist reports failure and also empties the document passed in,
    // so no text of an earlier template stays behind.
    void missingTemplateGivesAnEmptyDocument()
    {
        Rtf::Document doc;
        // A small document is parsed first so there is content that the failed load has to clear.
        Rtf::parse("{\\rtf1 alt\\par}", doc);
        QVERIFY(!doc.blocks.isEmpty());
        const LoadedMask loaded = loadMask(m_appData.filePath(QStringLiteral("fehlt.rtf")), &doc);
        QVERIFY(!loaded.ok);
        QVERIFY(doc.blocks.isEmpty());
    }
};

// Generates main(), which creates the application object and runs every private slot in
// declaration order.
QTEST_MAIN(TestMaskCatalogue)
#include "TestMaskCatalogue.moc"
