/*
 * Holds the fixed list of the program's five tables and their columns, and answers lookups by name
 * with letter case ignored, giving back the stored spelling or an empty string. A column is looked
 * for only inside a table that was found first. tables() gives the names in list order, and
 * opening an embedded database fails when any of them is missing from the file.
 */
#include "refdata/RefDataSchema.h"

#include <QStringList>
#include <array>

namespace Tessaro::RefDataSchema {

namespace {

    // One table's name and column names, as UTF-16 literals that live for the whole program.
    struct TableColumns
    {
        const char16_t* table;
        std::initializer_list<const char16_t*> columns;
    };

    const std::array<TableColumns, 5>& allTables()
    {
        // Built once on first call; findTable hands out pointers into it, which therefore stay
        // valid. A sixth table needs the size 5 raised too, and makes embedded files without that
        // table fail to open.
        static const std::array<TableColumns, 5> all = { {
            { u"profile",
              { u"Profil", u"Breite", u"Höhe", u"Fläche", u"Schwerpunkt", u"lx", u"ly", u"Bemerkung" } },
            { u"werkstoffe",
              { u"Werkstoff", u"Dichte", u"EModul", u"Zugfestigkeit", u"Dehngrenze50", u"Dehngrenze100",
                u"Dehngrenze200", u"Dehngrenze300", u"Dehngrenze400", u"Dehngrenze500", u"Ausdehnung100",
                u"Ausdehnung200", u"Ausdehnung300", u"Ausdehnung400", u"Ausdehnung500" } },
            { u"sattel",
              { u"Maschine", u"Sattelnummer", u"Innendurchmesser", u"Profil", u"Stützstäbe", u"Teilung",
                u"Bemerkung", u"Spaltweite" } },
            { u"harzfaenger",
              { u"Rohrgröße",
                u"Druckstufe",
                u"Filter_Konstruktion",
                u"Filter_AD",
                u"Filter_ID",
                u"Rohr_Querschnitt",
                u"Klemmflansch_AD",
                u"Klemmflansch_Höhe",
                u"Schweißring_AD",
                u"Schweißring_Höhe",
                u"Rohrkappe_AD",
                u"Rohrkappe_Höhe",
                u"Flansch_AD",
                u"Flansch_Höhe",
                u"Flansch_Höhe_DIN",
                u"Rohr_AD",
                u"Rohr_ID",
                u"Rohr_Wandstärke_min",
                u"Lochkreisdurchmesser",
                u"Bohrungen_Anzahl",
                u"Bohrungen_Durchmesser",
                u"Bohrungen_Gewinde",
                u"Sackloch_Tiefe",
                u"Filter_Querschnitt",
                u"Filter_AD_Richtwert" } },
            { u"user", { u"login", u"rights" } },
        } };
        return all;
    }

    bool sameName(const QString& a, const char16_t* b)
    {
        return a.compare(QString::fromUtf16(b), Qt::CaseInsensitive) == 0;
    }

    // Linear search where the first match wins; null for an unknown name, which table() and
    // column() turn into an empty string.
    const TableColumns* findTable(const QString& name)
    {
        for (const TableColumns& t : allTables()) {
            if (sameName(name, t.table))
                return &t;
        }
        return nullptr;
    }

} // namespace

QString table(const QString& name)
{
    const TableColumns* t = findTable(name);
    return t ? QString::fromUtf16(t->table) : QString();
}

QStringList tables()
{
    QStringList names;
    for (const TableColumns& t : allTables())
        names.append(QString::fromUtf16(t.table));
    return names;
}

QString column(const QString& tableName, const QString& name)
{
    const TableColumns* t = findTable(tableName);
    if (!t)
        return {};
    // For example column("WERKSTOFFE", "emodul") finds the werkstoffe entry and returns "EModul";
    // a column of another table gives empty.
    for (const char16_t* c : t->columns) {
        if (sameName(name, c))
            return QString::fromUtf16(c);
    }
    return {};
}

} // namespace Tessaro::RefDataSchema
