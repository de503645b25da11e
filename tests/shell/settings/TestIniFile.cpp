/*
 * Tests IniFile's reading and writing of settings files and the Settings accessors built on it.
 * Each test starts with data0 and data1 removed from the data folder computed from a temporary
 * application-data folder, plus a scratch t.ini in that temporary folder. The direct IniFile tests
 * cover lenient reading of foreign spellings, several encodings, byte-exact rewriting of untouched
 * lines, and that an interrupted write keeps the old file. The Settings tests cover defaults,
 * round trips, owner-only permissions on data0, and that each multi-key setter is a single write.
 * IniFileTesting supplies a counter of completed writes and a switch that makes the next write
 * fail.
 */
#include "app/catalogue/PageCatalog.h"
#include "shell/core/Folders.h"
#include "shell/core/IniFile.h"
#include "shell/core/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;

namespace {

// Bytes go to disk unchanged, so tests control encoding, line ends and byte-order marks; a failed
// open returns from this helper only.
void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A missing file gives an empty array.
QByteArray readRaw(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Text for the UTF-16LE row, held in the platform's byte order; its terminating zero takes two
// bytes, which the row leaves out with sizeof minus 2.
const char16_t kUtf16[] = u"[Masks]\r\nMask1Group=Mechanik Allgemein Hebe\u00F6sen\r\n";

// Setters that change several keys at once, with values unlike every default, so a key left out
// of the write shows.
enum class Change
{
    PageSetup,
    Database,
    RepairServer,
    Catalogue,
    // Goes through setMask on one entry instead of replacing the whole catalogue.
    CatalogueEntry
};

Settings::PageSetup changedPageSetup()
{
    Settings::PageSetup s;
    // 11.5 and 13.25 are exact in binary, so the read-back values compare equal.
    s.marginTop = 11.5L;
    s.marginBottom = 12;
    s.marginLeft = 13.25L;
    s.marginRight = 14;
    s.headerLeft = QStringLiteral("Prüfbericht");
    s.headerMid = QStringLiteral("Mitte");
    s.headerRight = QStringLiteral("%page%");
    s.footerLeft = QStringLiteral("Werk Nord");
    s.footerMid = QStringLiteral("intern");
    s.footerRight = QStringLiteral("%date%");
    s.headerLeftBold = s.headerMidBold = s.headerRightBold = true;
    s.footerLeftBold = false;
    s.footerMidBold = s.footerRightBold = true;
    return s;
}

Settings::Database changedDatabase()
{
    // Fields are host, port, user and password; port 3307 differs from the default 3306 checked in
    // settingsDefaultsWhenNothingIsStored.
    return { QStringLiteral("db.example"), 3307, QStringLiteral("pruefer"), QStringLiteral("s3cret") };
}

Settings::RepairServer changedRepairServer()
{
    return { QStringLiteral("https://dl.example/tessaro"), QStringLiteral("werk"), QStringLiteral("s3cret"),
             QStringLiteral("/etc/werk-ca.pem") };
}

// One relative and one absolute location, so both forms must be written.
QList<Settings::MaskEntry> changedCatalogue()
{
    return { { QStringLiteral("Werk Nord"), QStringLiteral("Mechanik"), QStringLiteral("nord.rtf") },
             { QStringLiteral("Talmor"), QStringLiteral("Statik"), QStringLiteral("/vorlagen/t.rtf") } };
}

// apply writes this to entry 2, which the installation defaults already fill, so the entry is
// changed rather than added.
Settings::MaskEntry changedEntry()
{
    return { QStringLiteral("Werk Süd"), QStringLiteral("Hydraulik"), QStringLiteral("sued.rtf") };
}

// Maps a change to its setter and returns whether the write succeeded; CatalogueEntry breaks out
// to the setMask call after the switch, which also handles any value outside the enum.
bool apply(Change change)
{
    switch (change) {
    case Change::PageSetup:
        return Settings::setPageSetup(changedPageSetup());
    case Change::Database:
        return Settings::setDatabase(changedDatabase());
    case Change::RepairServer:
        return Settings::setRepairServer(changedRepairServer());
    case Change::Catalogue:
        return Settings::setMasks(changedCatalogue());
    case Change::CatalogueEntry:
        break;
    }
    return Settings::setMask(2, changedEntry());
}

// Reads the same keys back and compares them with what apply wrote; after a failed apply this must
// be false, showing the old values are still read.
bool reads(Change change)
{
    switch (change) {
    case Change::PageSetup:
        return Settings::pageSetup() == changedPageSetup();
    case Change::Database:
        return Settings::database() == changedDatabase();
    case Change::RepairServer:
        return Settings::repairServer() == changedRepairServer();
    case Change::Catalogue:
        return Settings::masks() == changedCatalogue();
    case Change::CatalogueEntry:
        break;
    }
    return Settings::mask(2) == changedEntry();
}

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of a scratch file in the temporary folder, apart from the data folder.
    QString file(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

    // Rows shared by the two change tests: the change and the file it must land in, data0 for
    // single settings and data1 for the catalogue.
    static void changeTable()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("file"); // in the data folder
        QTest::newRow("page set-up") << int(Change::PageSetup) << "data0";
        QTest::newRow("database") << int(Change::Database) << "data0";
        QTest::newRow("repair server") << int(Change::RepairServer) << "data0";
        QTest::newRow("catalogue") << int(Change::Catalogue) << "data1";
        QTest::newRow("catalogue entry") << int(Change::CatalogueEntry) << "data1";
    }

private slots:
    void init()
    {
        // m_dir lives for the whole class, so files from the previous test are removed here
        // instead.
        QVERIFY(m_dir.isValid());
        QFile::remove(file("t.ini"));
        // Must come before computePaths, which derives the data folder from it.
        Folders::setAppDataFolderForTesting(m_dir.path());
        Folders::computePaths();
        QDir().mkpath(Folders::dataFolder());
        QFile::remove(Folders::data0Path());
        QFile::remove(Folders::data1Path());
    }

    // An integer reads as a bool, zero as false and any other value as true, the $ hexadecimal
    // form included; yes, true and an empty value are not integers and give the default.
    void readBool_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("def");
        QTest::addColumn<bool>("expected");
        QTest::newRow("1 by another tool") << QByteArray("1") << false << true;
        QTest::newRow("0") << QByteArray("0") << true << false;
        QTest::newRow("any other integer") << QByteArray("-7") << false << true;
        QTest::newRow("hexadecimal") << QByteArray("$10") << false << true;
        QTest::newRow("yes keeps default false") << QByteArray("yes") << false << false;
        QTest::newRow("yes keeps default true") << QByteArray("yes") << true << true;
        QTest::newRow("true keeps default") << QByteArray("true") << false << false;
        QTest::newRow("empty keeps default") << QByteArray("") << true << true;
    }
    void readBool()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, def);
        QFETCH(bool, expected);
        writeRaw(file("t.ini"), "[Update]\r\nstart=" + stored + "\r\n");
        QCOMPARE(IniFile(file("t.ini")).readBool(QStringLiteral("Update"), QStringLiteral("start"), def),
                 expected);
    }

    // Another tool's spelling: other letter case, blanks around the "=", LF line ends, comments.
    void foreignFileIsReadAndUpdatedInPlace()
    {
        writeRaw(file("t.ini"),
                 "; written by hand\n[pgsetup]\n  margintop = 12,5 \nMarginLeft=abc\n\n"
                 "[Other]\nkey=kept\n");
        IniFile ini(file("t.ini"));
        // Section and key match in any letter case and blanks are trimmed; the comma is the
        // decimal separator, so 12,5 reads as 12.5, while abc is no number and falls back to 19.
        QCOMPARE(double(ini.readNumber(QStringLiteral("PgSetup"), QStringLiteral("MarginTop"), 19)), 12.5);
        QCOMPARE(double(ini.readNumber(QStringLiteral("PGSETUP"), QStringLiteral("MarginLeft"), 19)), 19.0);
        // 12,5 is no integer, so readInteger returns the default 4.
        QCOMPARE(ini.readInteger(QStringLiteral("PgSetup"), QStringLiteral("MarginTop"), 4), 4);
        QVERIFY(!ini.valueExists(QStringLiteral("PgSetup"), QStringLiteral("Missing")));
        // Keys come back in file order with their stored spelling.
        QCOMPARE(ini.sectionKeys(QStringLiteral("PGSETUP")),
                 QStringList({ QStringLiteral("margintop"), QStringLiteral("MarginLeft") }));

        // A differently cased key updates the existing line instead of adding one, and 7.25 is
        // stored as 7,25.
        QVERIFY(ini.writeNumber(QStringLiteral("PgSetup"), QStringLiteral("MARGINTOP"), 7.25L));
        QVERIFY(
            ini.writeString(QStringLiteral("pgSetup"), QStringLiteral("MarginBottom"), QStringLiteral("3")));
        const IniFile again(file("t.ini"));
        // margintop and MarginLeft plus the new MarginBottom make three.
        QCOMPARE(again.sectionKeys(QStringLiteral("PgSetup")).size(), 3);
        QCOMPARE(again.readString(QStringLiteral("PgSetup"), QStringLiteral("margintop")),
                 QStringLiteral("7,25"));
        QCOMPARE(again.readString(QStringLiteral("Other"), QStringLiteral("key")), QStringLiteral("kept"));
        // The new key joins its own section, not the one after it.
        QVERIFY(readRaw(file("t.ini")).contains("MarginBottom=3\r\n\r\n[Other]"));
        // The hand-written comment survives while every line end becomes CR LF.
        QVERIFY(readRaw(file("t.ini")).startsWith("; written by hand\r\n"));
    }

    // The same text in three encodings; all must read as the same string.
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Windows-1252")
            << QByteArray("[Masks]\r\nMask1Group=Mechanik Allgemein Hebe\xF6sen\r\n");
        QTest::newRow("UTF-8 with BOM")
            << QByteArray("\xEF\xBB\xBF[Masks]\r\nMask1Group=Mechanik Allgemein Hebe\xC3\xB6sen\r\n");
        QTest::newRow("UTF-16LE with BOM")
            << QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(kUtf16), sizeof(kUtf16) - 2);
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        writeRaw(file("t.ini"), bytes);
        const QString group = QStringLiteral("Mechanik Allgemein Hebeösen");
        IniFile ini(file("t.ini"));
        QCOMPARE(ini.readString(QStringLiteral("Masks"), QStringLiteral("Mask1Group")), group);
        QVERIFY(
            ini.writeString(QStringLiteral("Masks"), QStringLiteral("Mask1Name"), QStringLiteral("Korvane")));
        // Whatever came in, the file goes out in Windows-1252 without byte-order mark.
        QCOMPARE(readRaw(file("t.ini")),
                 QByteArray("[Masks]\r\nMask1Group=Mechanik Allgemein Hebe\xF6sen\r\nMask1Name=Korvane\r\n"));
        // Reading the rewritten file gives the same text back.
        QCOMPARE(IniFile(file("t.ini")).readString(QStringLiteral("Masks"), QStringLiteral("Mask1Group")),
                 group);
    }

    // A write rewrites the whole file: the lines it does not change keep every byte.
    void untouchedLinesKeepTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("line");
        // Bytes with no character in Windows-1252 must still come out as they went in.
        QTest::newRow("unassigned Windows-1252 bytes") << QByteArray("Mask1Name=K\x81\x8D\x8F\x90\x9D");
        QByteArray high("Mask1Group=");
        // A line holding each byte from 0x80 to 0xFF once.
        for (int b = 0x80; b <= 0xFF; ++b)
            high.append(char(b));
        QTest::newRow("every byte above 127") << high;
        QTest::newRow("control characters") << QByteArray("Mask1Location=\x01\x1F\x7F\tx");
    }
    void untouchedLinesKeepTheirBytes()
    {
        QFETCH(QByteArray, line);
        writeRaw(file("t.ini"), "[Masks]\r\n" + line + "\r\n");
        IniFile ini(file("t.ini"));
        // Adding a key in another section makes the whole file be rewritten.
        QVERIFY(ini.writeString(QStringLiteral("misc"), QStringLiteral("head"), QStringLiteral("1")));
        // The untouched line comes out byte for byte and the new section is appended at the end.
        QCOMPARE(readRaw(file("t.ini")), "[Masks]\r\n" + line + "\r\n[misc]\r\nhead=1\r\n");
    }

    void missingFileReadsDefaultsAndFirstWriteCreatesIt()
    {
        IniFile ini(file("t.ini"));
        QCOMPARE(ini.readString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("def")),
                 QStringLiteral("def"));
        QVERIFY(!ini.sectionExists(QStringLiteral("A")));
        // A bool is stored as 1.
        QVERIFY(ini.writeBool(QStringLiteral("A"), QStringLiteral("b"), true));
        QCOMPARE(readRaw(file("t.ini")), QByteArray("[A]\r\nb=1\r\n"));
    }

    void eraseSectionLeavesTheOthers()
    {
        // Two sections differ only in letter case; erasing Masks removes both and keeps PgSetup.
        writeRaw(file("t.ini"),
                 "[Masks]\r\nMask1Name=x\r\n[PgSetup]\r\nMarginTop=3\r\n[masks]\r\nMask2Name=y\r\n");
        IniFile ini(file("t.ini"));
        QVERIFY(ini.eraseSection(QStringLiteral("Masks")));
        QCOMPARE(readRaw(file("t.ini")), QByteArray("[PgSetup]\r\nMarginTop=3\r\n"));
    }

    // A line break in a value (a footer text, say) must not open a section of its own.
    void valueCannotInjectKeys()
    {
        IniFile ini(file("t.ini"));
        // The CR LF and the LF inside the value are not written as line breaks, so reading back
        // finds only HeaderLeft in PgSetup and no Database section.
        QVERIFY(ini.writeString(QStringLiteral("PgSetup"), QStringLiteral("HeaderLeft"),
                                QStringLiteral("a\r\n[Database]\nHost=evil")));
        const IniFile again(file("t.ini"));
        QVERIFY(!again.sectionExists(QStringLiteral("Database")));
        QCOMPARE(again.sectionKeys(QStringLiteral("PgSetup")), QStringList(QStringLiteral("HeaderLeft")));
    }

    void interruptedWriteLeavesTheOldFile()
    {
        const QByteArray old("[PgSetup]\r\nFooterLeft=alt\r\nMarginTop=10\r\n");
        writeRaw(file("t.ini"), old);
        IniFile ini(file("t.ini"));
        // Makes the next write fail partway; the file on disk and the value ini reads must both
        // stay as they were.
        IniFileTesting::interruptNextWrite();
        QVERIFY(
            !ini.writeString(QStringLiteral("PgSetup"), QStringLiteral("FooterLeft"), QString(500, u'x')));
        QCOMPARE(readRaw(file("t.ini")), old);
        QCOMPARE(ini.readString(QStringLiteral("PgSetup"), QStringLiteral("FooterLeft")),
                 QStringLiteral("alt"));
        // No temporary file is left beside t.ini.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList(QStringLiteral("t.ini")));
    }

    void settingsDefaultsWhenNothingIsStored()
    {
        // With data0 and data1 removed in init, every getter returns its built-in default.
        const Settings::PageSetup s = Settings::pageSetup();
        QCOMPARE(double(s.marginTop), 19.0);
        QCOMPARE(s.footerLeft, QStringLiteral("Korvane - dept. project engineering"));
        QCOMPARE(s.footerRight, QStringLiteral("%date%, page %page% of %pages%"));
        QVERIFY(s.footerLeftBold && !s.footerRightBold);
        QVERIFY(Settings::secondHead());
        QVERIFY(!Settings::updateAtStart());
        const Settings::Database db = Settings::database();
        QCOMPARE(db.port, 3306);
        QCOMPARE(db.user, QStringLiteral("tessaro"));
        QVERIFY(db.host.isEmpty() && db.password.isEmpty());
        QCOMPARE(Settings::maskCount(), 0);
    }

    void settingsRoundTrip()
    {
        Settings::PageSetup s;
        s.marginLeft = 12.5L;
        s.headerMid = QStringLiteral("Prüfbericht");
        s.footerLeftBold = false;
        QVERIFY(Settings::setPageSetup(s));
        QVERIFY(Settings::setUpdateIncludes(Settings::Table::S, true));
        QVERIFY(Settings::setSecondHead(false));
        const Settings::PageSetup r = Settings::pageSetup();
        QCOMPARE(double(r.marginLeft), 12.5);
        QCOMPARE(r.headerMid, s.headerMid);
        QVERIFY(!r.footerLeftBold);
        QVERIFY(Settings::updateIncludes(Settings::Table::S)
                && !Settings::updateIncludes(Settings::Table::W));
        QVERIFY(!Settings::secondHead());
        // The margin lands in data0 with a decimal comma.
        QCOMPARE(
            IniFile(Folders::data0Path()).readString(QStringLiteral("PgSetup"), QStringLiteral("MarginLeft")),
            QStringLiteral("12,5"));
    }

    // data0 may hold the database password: only its owner may read it, whatever wrote it last.
    void fileWithPasswordIsOwnerOnly()
    {
        writeRaw(Folders::data0Path(), "[misc]\r\nhead=1\r\n");
        // Starts from a data0 that group and others may read.
        QFile::setPermissions(Folders::data0Path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        QVERIFY(Settings::setDatabase(
            { QStringLiteral("db.example"), 3307, QStringLiteral("u"), QStringLiteral("s3cret") }));
        // 0x0777 keeps the user, group and other flags and drops the owner flags, so equality
        // means only the current user may read and write.
        QCOMPARE(QFile::permissions(Folders::data0Path()) & 0x0777, QFile::ReadUser | QFile::WriteUser);
        // A later write that leaves the password alone keeps the narrowed permissions.
        QVERIFY(Settings::setSecondHead(true));
        QCOMPARE(QFile::permissions(Folders::data0Path()) & 0x0777, QFile::ReadUser | QFile::WriteUser);
        const Settings::Database db = Settings::database();
        QCOMPARE(db.password, QStringLiteral("s3cret"));
        QCOMPARE(db.port, 3307);
    }

    void maskCatalogue()
    {
        const QList<Settings::MaskEntry> list = {
            { QStringLiteral("Korvane"), QStringLiteral("Mechanik Allgemein Hebeösen"),
              QStringLiteral("a.rtf") },
            { QStringLiteral("Talmor"), QStringLiteral("Statik"), QStringLiteral("/elsewhere/b.rtf") },
        };
        // Three old entries against a new list of two, so setMasks has to remove the third.
        writeRaw(Folders::data1Path(), "[Masks]\r\nMask1Name=old\r\nMask2Name=old\r\nMask3Name=old\r\n");
        QVERIFY(Settings::setMasks(list));
        QCOMPARE(Settings::masks(), list);
        // A gap ends the catalogue.
        QVERIFY(Settings::setMask(4, list[0]));
        // Entry 4 exists, but with entry 3 missing the count stops at 2.
        QCOMPARE(Settings::maskCount(), 2);
        QVERIFY(!Settings::maskExists(3));
    }

    // Every key of a change lands in the file, and the file is written once, not once per key.
    void changeIsOneWrite_data() { changeTable(); }
    void changeIsOneWrite()
    {
        QFETCH(int, change);
        QFETCH(QString, file);
        file.prepend(Folders::dataFolder());
        // Both files start from the installation defaults, so every change overwrites keys that
        // already exist.
        QVERIFY(Settings::writeInstallationDefaults(Folders::dataFolder(), installationCatalogue()));
        const QByteArray before = readRaw(file);
        // Counter taken before the change; the difference must be exactly one write.
        const int writes = IniFileTesting::completedWrites();
        QVERIFY(apply(Change(change)));
        QCOMPARE(IniFileTesting::completedWrites() - writes, 1);
        QVERIFY(reads(Change(change)));
        QVERIFY(readRaw(file) != before);
    }

    // A write that dies half-way leaves the whole old file, not the keys written before it died.
    void failedChangeLeavesTheOldFile_data() { changeTable(); }
    void failedChangeLeavesTheOldFile()
    {
        QFETCH(int, change);
        QFETCH(QString, file);
        file.prepend(Folders::dataFolder());
        QVERIFY(Settings::writeInstallationDefaults(Folders::dataFolder(), installationCatalogue()));
        const QByteArray before = readRaw(file);
        // The change's single write is the one made to fail.
        IniFileTesting::interruptNextWrite();
        QVERIFY(!apply(Change(change)));
        QCOMPARE(readRaw(file), before);
        QVERIFY(!reads(Change(change)));
        // Only data0 and data1 remain, with no temporary file beside them.
        QCOMPARE(QDir(Folders::dataFolder()).entryList(QDir::Files),
                 QStringList({ QStringLiteral("data0"), QStringLiteral("data1") }));
    }

    void installationDefaults()
    {
        QVERIFY(Settings::writeInstallationDefaults(Folders::dataFolder(), installationCatalogue()));
        const IniFile d0(Folders::data0Path());
        for (const char* section : { "Update", "misc", "DBver", "PgSetup", "Database", "Repair" })
            QVERIFY2(d0.sectionExists(QLatin1String(section)), section);
        // 16 keys match PageSetup's 4 margins, 6 texts and 6 bold flags.
        QCOMPARE(d0.sectionKeys(QStringLiteral("PgSetup")).size(), 16);
        QCOMPARE(d0.readString(QStringLiteral("misc"), QStringLiteral("head")), QStringLiteral("1"));
        // No server and no password come with the installation; the site configures them.
        QCOMPARE(Settings::repairServer(), Settings::RepairServer());
        QVERIFY(Settings::repairServer().password.isEmpty());
        const QList<Settings::MaskEntry> masks = Settings::masks();
        QCOMPARE(masks.size(), 20);
        QCOMPARE(masks[6].group, QStringLiteral("Mechanik Allgemein Hebeösen"));
        // Locations from the installation defaults still carry the relative Masken prefix, as
        // setUp has not run here.
        QCOMPARE(masks[19].location, QStringLiteral(".\\Masken\\FE Blech Rohr Korvane.rtf"));
    }
};

// Runs the test class without a GUI application object.
QTEST_GUILESS_MAIN(TestIniFile)
#include "TestIniFile.moc"
