/*
 * Maps each setting onto a section and key of data0 or data1 through a fresh IniFile per call.
 * Single-key setters write at once; the struct and catalogue setters open a change, let a helper
 * write every key, and commit once. data0 is opened for writing through data0At so that its
 * owner-only flag is always set, while data1 is not. The [PgSetup] keys are kept in tables that
 * pair each key name with a member pointer, so reading and writing walk the same list.
 * writeInstallationDefaults reuses the same writers with default-constructed structs to build
 * fresh files.
 */
#include "shell/core/Settings.h"

#include "shell/core/Folders.h"
#include "shell/core/IniFile.h"

#include <QDir>
#include <QFile>

namespace Tessaro::Settings {

namespace {

    const QString kUpdate = QStringLiteral("Update");
    const QString kMisc = QStringLiteral("misc");
    const QString kDbVer = QStringLiteral("DBver");
    const QString kPgSetup = QStringLiteral("PgSetup");
    const QString kDatabase = QStringLiteral("Database");
    const QString kMasks = QStringLiteral("Masks");
    const QString kRepair = QStringLiteral("Repair");
    const QString kFolders = QStringLiteral("Folders");

    // Table::W, and any value outside the four enumerators, falls through to "W". For example,
    // updateIncludes(Table::P) reads the key "inclP".
    QString letter(Table table)
    {
        switch (table) {
        case Table::H:
            return QStringLiteral("H");
        case Table::P:
            return QStringLiteral("P");
        case Table::S:
            return QStringLiteral("S");
        case Table::W:
            break;
        }
        return QStringLiteral("W");
    }

    // data0 may hold the database password, so it is always written for its owner only.
    IniFile data0At(const QString& path)
    {
        IniFile f(path);
        f.setOwnerOnly(true);
        return f;
    }

    IniFile data0()
    {
        return data0At(Folders::data0Path());
    }

    IniFile data1()
    {
        return IniFile(Folders::data1Path());
    }

    // maskKey(3, "Group") gives "Mask3Group".
    QString maskKey(int n, const char* suffix)
    {
        return QStringLiteral("Mask") + QString::number(n) + QLatin1String(suffix);
    }

    // Text, number and Boolean keys of [PgSetup] side by side with the members they fill.
    struct TextKey
    {
        const char* key;
        QString PageSetup::*member;
    };
    struct NumberKey
    {
        const char* key;
        Real PageSetup::*member;
    };
    struct BoolKey
    {
        const char* key;
        bool PageSetup::*member;
    };

    const NumberKey kMargins[] = {
        { "MarginTop", &PageSetup::marginTop },
        { "MarginBottom", &PageSetup::marginBottom },
        { "MarginLeft", &PageSetup::marginLeft },
        { "MarginRight", &PageSetup::marginRight },
    };
    const TextKey kTexts[] = {
        { "HeaderLeft", &PageSetup::headerLeft },   { "HeaderMid", &PageSetup::headerMid },
        { "HeaderRight", &PageSetup::headerRight }, { "FooterLeft", &PageSetup::footerLeft },
        { "FooterMid", &PageSetup::footerMid },     { "FooterRight", &PageSetup::footerRight },
    };
    const BoolKey kBolds[] = {
        { "HeaderLeftBold", &PageSetup::headerLeftBold },
        { "HeaderMidBold", &PageSetup::headerMidBold },
        { "HeaderRightBold", &PageSetup::headerRightBold },
        { "FooterLeftBold", &PageSetup::footerLeftBold },
        { "FooterMidBold", &PageSetup::footerMidBold },
        { "FooterRightBold", &PageSetup::footerRightBold },
    };

    // Each missing key falls back to the member of a default-constructed PageSetup: a margin then
    // reads as 19 and footerLeftBold as true.
    PageSetup readPageSetup(const IniFile& f)
    {
        const PageSetup def;
        PageSetup s;
        for (const NumberKey& k : kMargins)
            s.*k.member = f.readNumber(kPgSetup, QLatin1String(k.key), def.*k.member);
        for (const TextKey& k : kTexts)
            s.*k.member = f.readString(kPgSetup, QLatin1String(k.key), def.*k.member);
        for (const BoolKey& k : kBolds)
            s.*k.member = f.readBool(kPgSetup, QLatin1String(k.key), def.*k.member);
        return s;
    }

    // The writers below edit a file inside a change; the caller commits it.
    void writePageSetup(IniFile& f, const PageSetup& s)
    {
        for (const NumberKey& k : kMargins)
            f.writeNumber(kPgSetup, QLatin1String(k.key), s.*k.member);
        for (const TextKey& k : kTexts)
            f.writeString(kPgSetup, QLatin1String(k.key), s.*k.member);
        for (const BoolKey& k : kBolds)
            f.writeBool(kPgSetup, QLatin1String(k.key), s.*k.member);
    }

    // The port goes in as an integer key; the other three go in as strings.
    void writeDatabase(IniFile& f, const Database& db)
    {
        f.writeString(kDatabase, QStringLiteral("Host"), db.host);
        f.writeInteger(kDatabase, QStringLiteral("Port"), db.port);
        f.writeString(kDatabase, QStringLiteral("User"), db.user);
        f.writeString(kDatabase, QStringLiteral("Password"), db.password);
    }

    void writeRepairServer(IniFile& f, const RepairServer& s)
    {
        f.writeString(kRepair, QStringLiteral("Server"), s.root);
        f.writeString(kRepair, QStringLiteral("User"), s.user);
        f.writeString(kRepair, QStringLiteral("Password"), s.password);
        f.writeString(kRepair, QStringLiteral("CAFile"), s.caFile);
    }

    void writeMask(IniFile& f, int n, const MaskEntry& entry)
    {
        f.writeString(kMasks, maskKey(n, "Name"), entry.name);
        f.writeString(kMasks, maskKey(n, "Group"), entry.group);
        f.writeString(kMasks, maskKey(n, "Location"), entry.location);
    }

    void writeMasks(IniFile& f, const QList<MaskEntry>& entries)
    {
        // Erasing first removes the entries beyond the new count. Without it, shrinking from 5
        // entries to 3 would leave Mask4 and Mask5, and masks() would go on reading them, since it
        // stops only at the first missing name.
        f.eraseSection(kMasks);
        for (int i = 0; i < entries.size(); ++i)
            writeMask(f, i + 1, entries[i]);
    }

} // namespace

// A missing key means no update search at start.
bool updateAtStart()
{
    return data0().readBool(kUpdate, QStringLiteral("start"), false);
}

bool setUpdateAtStart(bool on)
{
    return data0().writeBool(kUpdate, QStringLiteral("start"), on);
}

bool updateIncludes(Table table)
{
    return data0().readBool(kUpdate, QStringLiteral("incl") + letter(table), false);
}

bool setUpdateIncludes(Table table, bool on)
{
    return data0().writeBool(kUpdate, QStringLiteral("incl") + letter(table), on);
}

QString updateServer()
{
    // Blanks are trimmed when the address is read, not when it is written.
    return data0().readString(kUpdate, QStringLiteral("Server")).trimmed();
}

bool setUpdateServer(const QString& address)
{
    return data0().writeString(kUpdate, QStringLiteral("Server"), address);
}

QString updateCaFile()
{
    return data0().readString(kUpdate, QStringLiteral("CAFile")).trimmed();
}

bool setUpdateCaFile(const QString& path)
{
    return data0().writeString(kUpdate, QStringLiteral("CAFile"), path);
}

bool secondHead()
{
    // Without the key, the second letterhead is used.
    return data0().readBool(kMisc, QStringLiteral("head"), true);
}

bool setSecondHead(bool second)
{
    return data0().writeBool(kMisc, QStringLiteral("head"), second);
}

// The kind text is used as the key name as it stands.
QString lastFolder(const QString& kind)
{
    return data0().readString(kFolders, kind);
}

bool setLastFolder(const QString& kind, const QString& folder)
{
    return data0().writeString(kFolders, kind, folder);
}

// The key is "DB" followed by the table letter, e.g. "DBH".
QString databaseVersion(Table table)
{
    return data0().readString(kDbVer, QStringLiteral("DB") + letter(table));
}

PageSetup pageSetup()
{
    return readPageSetup(data0());
}

bool setPageSetup(const PageSetup& setup)
{
    // The edits collect inside the change, and commit writes the file in one go.
    IniFile f = data0();
    f.beginChange();
    writePageSetup(f, setup);
    return f.commit();
}

Database database()
{
    // Missing keys take the struct's defaults: an empty host, port 3306 and the user "tessaro".
    const IniFile f = data0();
    const Database def;
    Database db;
    db.host = f.readString(kDatabase, QStringLiteral("Host"), def.host);
    db.port = f.readInteger(kDatabase, QStringLiteral("Port"), def.port);
    db.user = f.readString(kDatabase, QStringLiteral("User"), def.user);
    db.password = f.readString(kDatabase, QStringLiteral("Password"), def.password);
    return db;
}

bool setDatabase(const Database& db)
{
    IniFile f = data0();
    f.beginChange();
    writeDatabase(f, db);
    return f.commit();
}

RepairServer repairServer()
{
    return repairServerIn(Folders::data0Path());
}

// Reads only, so the path is opened directly rather than through data0At.
RepairServer repairServerIn(const QString& data0Path)
{
    const IniFile f(data0Path);
    const RepairServer def;
    RepairServer s;
    s.root = f.readString(kRepair, QStringLiteral("Server"), def.root);
    s.user = f.readString(kRepair, QStringLiteral("User"), def.user);
    s.password = f.readString(kRepair, QStringLiteral("Password"), def.password);
    s.caFile = f.readString(kRepair, QStringLiteral("CAFile"), def.caFile);
    return s;
}

bool setRepairServer(const RepairServer& server)
{
    IniFile f = data0();
    f.beginChange();
    writeRepairServer(f, server);
    return f.commit();
}

// Erases [Masks] from data0, the older place; the catalogue in data1 is not touched.
bool eraseOldMasks()
{
    return data0().eraseSection(kMasks);
}

QList<MaskEntry> masks()
{
    const IniFile f = data1();
    QList<MaskEntry> list;
    // Counting stops at the first number whose name key is missing; group and location are read
    // for each number found.
    for (int n = 1; f.valueExists(kMasks, maskKey(n, "Name")); ++n)
        list.append({ f.readString(kMasks, maskKey(n, "Name")), f.readString(kMasks, maskKey(n, "Group")),
                      f.readString(kMasks, maskKey(n, "Location")) });
    return list;
}

// The same walk as masks() without reading the values: with Mask1Name and Mask2Name present and no
// Mask3Name, the result is 2.
int maskCount()
{
    const IniFile f = data1();
    int n = 0;
    while (f.valueExists(kMasks, maskKey(n + 1, "Name")))
        ++n;
    return n;
}

bool maskExists(int n)
{
    return data1().valueExists(kMasks, maskKey(n, "Name"));
}

MaskEntry mask(int n)
{
    const IniFile f = data1();
    return { f.readString(kMasks, maskKey(n, "Name")), f.readString(kMasks, maskKey(n, "Group")),
             f.readString(kMasks, maskKey(n, "Location")) };
}

// Writes one numbered entry without checking the count. With 3 entries, setMask(5, ...) stays
// invisible to masks() until an entry 4 exists.
bool setMask(int n, const MaskEntry& entry)
{
    IniFile f = data1();
    f.beginChange();
    writeMask(f, n, entry);
    return f.commit();
}

bool setMasks(const QList<MaskEntry>& entries)
{
    IniFile f = data1();
    f.beginChange();
    writeMasks(f, entries);
    return f.commit();
}

bool writeInstallationDefaults(const QString& dataFolder, const QList<MaskEntry>& catalogue)
{
    // Made absolute with a trailing slash, so the file names can be appended.
    const QString folder = QDir(dataFolder).absolutePath() + u'/';
    // Start from nothing, so keys of an older build do not linger.
    QFile::remove(folder + QStringLiteral("data0"));
    QFile::remove(folder + QStringLiteral("data1"));
    IniFile d0 = data0At(folder + QStringLiteral("data0"));
    d0.beginChange();
    d0.writeBool(kUpdate, QStringLiteral("start"), false);
    for (Table t : { Table::H, Table::P, Table::S, Table::W })
        d0.writeBool(kUpdate, QStringLiteral("incl") + letter(t), false);
    d0.writeString(kUpdate, QStringLiteral("Server"), QString());
    d0.writeString(kUpdate, QStringLiteral("CAFile"), QString());
    d0.writeBool(kMisc, QStringLiteral("head"), true);
    for (Table t : { Table::H, Table::P, Table::S, Table::W })
        d0.writeString(kDbVer, QStringLiteral("DB") + letter(t), QString());
    writePageSetup(d0, PageSetup());
    writeDatabase(d0, Database());
    writeRepairServer(d0, RepairServer());
    // data1 is written even if data0 failed. The result is false if either commit failed, and
    // d1.commit() is evaluated first, so it always runs.
    const bool ok = d0.commit();

    IniFile d1(folder + QStringLiteral("data1"));
    d1.beginChange();
    writeMasks(d1, catalogue);
    return d1.commit() && ok;
}

} // namespace Tessaro::Settings
