/*
 * Reads the reference data through one named database connection and one shared query held by a
 * single instance. The readers map the program's table and column names through RefDataSchema and
 * bind the values into statements. run() opens the connection lazily through ensureOpen and tells
 * the listener about each success. A failure goes through fail(), which closes the connection and
 * tells the listener the reason. Typed readers convert the text through toReal.
 */
#include "refdata/RefData.h"

#include "refdata/BusyCursor.h"
#include "refdata/RefDataSchema.h"
#include "shell/core/FpGuard.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace Tessaro {

namespace {

    RefData::StateListener& stateListener()
    {
        // A function-local static, so setStateListener works even before any RefData exists.
        static RefData::StateListener listener;
        return listener;
    }

    void tellState(const QString& failure)
    {
        // When no listener is set, the state is simply not reported.
        if (stateListener())
            stateListener()(failure);
    }

    // For a failure whose driver names no reason.
    const QString unknownReason = QStringLiteral("Ursache unbekannt");

    // "WHERE a = ? AND b = ?" from the program's own column names; empty when a name is not ours or
    // the lists do not pair up.
    bool whereClause(const QString& table, const QStringList& idCols, const QStringList& idVals,
                     QString& where)
    {
        // Empty or mismatched lists are refused. For example, two columns with one value return
        // false.
        if (idCols.isEmpty() || idCols.size() != idVals.size())
            return false;
        where = QStringLiteral(" WHERE ");
        for (qsizetype i = 0; i < idCols.size(); ++i) {
            // Only names that the schema resolves reach the statement text, while the values
            // themselves are bound.
            const QString col = RefDataSchema::column(table, idCols[i]);
            if (col.isEmpty())
                return false;
            if (i > 0)
                where += QStringLiteral(" AND ");
            where += col + QStringLiteral(" = ?");
        }
        return true;
    }

} // namespace

void RefData::setStateListener(StateListener listener)
{
    stateListener() = std::move(listener);
}

RefData& RefData::instance()
{
    static RefData form;
    return form;
}

RefData::RefData()
    : m_connectionName(QStringLiteral("tessaro_refdata"))
{
    setObjectName(QStringLiteral("Fstuffn"));
}

RefData::~RefData()
{
    close();
}

void RefData::configure(const RefDataConfig& config)
{
    close();
    m_config = config;
}

void RefData::useEmbedded(const QString& sqliteFile)
{
    RefDataConfig c;
    c.sqliteFile = sqliteFile;
    configure(c);
}

void RefData::close()
{
    // Releases the shared query's hold on the connection before the connection is closed.
    m_query = QSqlQuery(QSqlDatabase());
    closeRefDataConnection(m_connectionName);
}

bool RefData::isOpen() const
{
    // Passing false keeps database() from opening the connection, so this check has no side
    // effect.
    return QSqlDatabase::contains(m_connectionName)
        && QSqlDatabase::database(m_connectionName, false).isOpen();
}

bool RefData::ensureOpen()
{
    if (isOpen())
        return true;
    // On failure the reason lands in m_error, where fail() picks it up.
    return openRefDataConnection(m_config, m_connectionName, &m_error);
}

bool RefData::run(const QString& statement, const QStringList& values, bool forwardOnly)
{
    QVariantList bound;
    for (const QString& v : values)
        bound.append(v);
    return run(statement, bound, forwardOnly);
}

bool RefData::run(const QString& statement, const QVariantList& values, bool forwardOnly)
{
    if (!ensureOpen())
        return false;
    // Each statement gets a fresh query, which discards the previous result. That is why callers
    // of the shared query must copy it first.
    m_query = QSqlQuery(QSqlDatabase::database(m_connectionName, false));
    m_query.setForwardOnly(forwardOnly);
    bool ok = false;
    // Without values the statement runs as it is. Otherwise it is prepared, and the values bind to
    // the ? placeholders in order.
    if (values.isEmpty()) {
        ok = m_query.exec(statement);
    } else if (m_query.prepare(statement)) {
        for (const QVariant& v : values)
            m_query.addBindValue(v);
        ok = m_query.exec();
    }
    // A failed prepare leaves ok false, so its error is recorded here too.
    m_error = ok ? QString() : m_query.lastError().text();
    // Failures are left to the caller's fail(), so each statement is reported to the listener
    // once.
    if (ok)
        tellState({});
    return ok;
}

void RefData::fail()
{
    // After a refusal that ran no statement, m_error may be empty and the query may have no error.
    // An unknown table name then reports unknownReason.
    const QString reason = m_error.isEmpty() ? m_query.lastError().text() : m_error;
    // A broken connection is dropped, so the next statement connects afresh.
    close();
    m_error.clear();
    tellState(reason.isEmpty() ? unknownReason : reason);
}

QString RefData::singleValue(const QString& Table, const QString& Column, const QStringList& IDCol,
                             const QStringList& IDVal)
{
    BusyCursor busy;
    const QString table = RefDataSchema::table(Table);
    const QString column = RefDataSchema::column(table, Column);
    QString where;
    if (table.isEmpty() || column.isEmpty() || !whereClause(table, IDCol, IDVal, where)) {
        fail();
        return {};
    }
    // Selects every column and then finds the wanted one by its schema name in the record.
    if (!run(QStringLiteral("SELECT DISTINCT * FROM tessaro.") + table + where, IDVal, true)) {
        fail();
        return {};
    }
    // No matching row is not a failure unless the query reports an error, and the result is then
    // empty text.
    if (!m_query.next()) {
        if (m_query.lastError().isValid())
            fail();
        return {};
    }
    const QSqlRecord rec = m_query.record();
    const int index = rec.indexOf(column);
    if (index < 0) {
        fail();
        return {};
    }
    return renderValue(m_query.value(index), rec.field(index).metaType());
}

QStringList RefData::list(const QString& Table, const QString& Column, const QStringList& IDCol,
                          const QStringList& IDVal)
{
    BusyCursor busy;
    QStringList result;
    const QString table = RefDataSchema::table(Table);
    const QString column = RefDataSchema::column(table, Column);
    QString where;
    // An unfiltered list is allowed, but values given without columns are refused.
    if (table.isEmpty() || column.isEmpty() || (!IDCol.isEmpty() && !whereClause(table, IDCol, IDVal, where))
        || (IDCol.isEmpty() && !IDVal.isEmpty())) {
        fail();
        return result;
    }
    if (!run(QStringLiteral("SELECT DISTINCT ") + column + QStringLiteral(" FROM tessaro.") + table + where,
             IDVal, true)) {
        fail();
        return result;
    }
    // The field type is read once, from the record, before stepping through the rows.
    const QMetaType type = m_query.record().field(0).metaType();
    while (m_query.next())
        result.append(renderValue(m_query.value(0), type));
    // An error that arises while stepping through the rows still reaches the listener. The rows
    // read up to that point are returned.
    if (m_query.lastError().isValid())
        fail();
    return result;
}

QString RefData::SQLgetString(const QString& Table, const QString& Column, const QString& IDCol,
                              const QString& IDVal)
{
    return singleValue(Table, Column, QStringList { IDCol }, QStringList { IDVal });
}

QString RefData::SQLgetString(const QString& Table, const QString& Column, const QStringList& IDCol,
                              const QStringList& IDVal)
{
    return singleValue(Table, Column, IDCol, IDVal);
}

Real RefData::SQLgetFloat(const QString& Table, const QString& Column, const QString& IDCol,
                          const QString& IDVal)
{
    return toReal(SQLgetString(Table, Column, IDCol, IDVal));
}

Real RefData::SQLgetFloat(const QString& Table, const QString& Column, const QStringList& IDCol,
                          const QStringList& IDVal)
{
    return toReal(SQLgetString(Table, Column, IDCol, IDVal));
}

QStringList RefData::SQLgetList(const QString& Table, const QString& Column)
{
    return list(Table, Column, {}, {});
}

QStringList RefData::SQLgetList(const QString& Table, const QString& Column, const QString& IDCol,
                                const QString& IDVal)
{
    return list(Table, Column, QStringList { IDCol }, QStringList { IDVal });
}

QStringList RefData::SQLgetList(const QString& Table, const QString& Column, const QStringList& IDCol,
                                const QStringList& IDVal)
{
    return list(Table, Column, IDCol, IDVal);
}

QSqlQuery& RefData::SQLgetSattel(int IDvon, int IDbis)
{
    BusyCursor busy;
    const QString statement
        = QStringLiteral("SELECT DISTINCT Maschine, Sattelnummer, Innendurchmesser, Profil, Stützstäbe, "
                         "ROUND(Teilung, 2) AS Teilung, Bemerkung, Spaltweite FROM tessaro.sattel "
                         "WHERE Innendurchmesser BETWEEN ? AND ?;");
    // The bounds are bound as numbers, and BETWEEN includes both of them. The query is not
    // forward-only, so copyDataSet can go back to first().
    if (!run(statement, QVariantList { IDvon, IDbis }, false))
        fail();
    return m_query;
}

QSqlQuery& RefData::SQLgetDataSet(const QString& Table)
{
    BusyCursor busy;
    const QString table = RefDataSchema::table(Table);
    // An unknown table runs no statement. Either failure closes through fail() and leaves the
    // shared query inactive.
    if (table.isEmpty()
        || !run(QStringLiteral("SELECT DISTINCT * FROM tessaro.") + table, QVariantList(), false))
        fail();
    return m_query;
}

} // namespace Tessaro
