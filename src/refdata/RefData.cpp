#include "refdata/RefData.h"

#include "refdata/RefDataSchema.h"
#include "shell/core/FpGuard.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace Tessaro {

namespace {

    RefData::StateListener& stateListener()
    {
        static RefData::StateListener listener;
        return listener;
    }

    void tellState(const QString& failure)
    {
        if (stateListener())
            stateListener()(failure);
    }

    // For a failure whose driver names no reason.
    const QString unknownReason = QStringLiteral("Ursache unbekannt");

    class BusyCursor
    {
    public:
        BusyCursor()
            : m_active(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        {
            if (m_active)
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        }
        ~BusyCursor()
        {
            if (m_active)
                QGuiApplication::restoreOverrideCursor();
        }
        BusyCursor(const BusyCursor&) = delete;
        BusyCursor& operator=(const BusyCursor&) = delete;

    private:
        bool m_active;
    };

    bool isIntegerType(int id)
    {
        switch (id) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::ULong:
            return true;
        default:
            return false;
        }
    }

    bool isFloatType(int id)
    {
        return id == QMetaType::Double || id == QMetaType::Float;
    }

    // The option string of the driver is split at ";" and "=", so a path holding either would
    // smuggle in options of its own.
    bool safeOptionValue(const QString& value)
    {
        return !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('='));
    }

    // "WHERE a = ? AND b = ?" from the program's own column names; empty when a name is not ours or
    // the lists do not pair up.
    bool whereClause(const QString& table, const QStringList& idCols, const QStringList& idVals,
                     QString& where)
    {
        if (idCols.isEmpty() || idCols.size() != idVals.size())
            return false;
        where = QStringLiteral(" WHERE ");
        for (qsizetype i = 0; i < idCols.size(); ++i) {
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

namespace {

    // A file cut short or written over opens all the same; its tables fail only when read, some
    // and not others. Checked whole once per connection, it fails at once or not at all.
    bool embeddedDatabaseSound(QSqlDatabase& db, QString& error)
    {
        QSqlQuery check(db);
        if (!check.exec(QStringLiteral("PRAGMA tessaro.quick_check(1)")) || !check.next()) {
            error = check.lastError().text();
            return false;
        }
        const QString verdict = check.value(0).toString();
        if (verdict != QLatin1String("ok")) {
            error = QStringLiteral("Datenbank beschädigt: ") + verdict;
            return false;
        }
        QSqlQuery names(db);
        if (!names.exec(QStringLiteral("SELECT name FROM tessaro.sqlite_master WHERE type = 'table'"))) {
            error = names.lastError().text();
            return false;
        }
        QStringList present;
        while (names.next())
            present.append(names.value(0).toString().toLower());
        for (const QString& table : RefDataSchema::tables()) {
            if (!present.contains(table.toLower())) {
                error = QStringLiteral("Tabelle fehlt in der Datenbank: ") + table;
                return false;
            }
        }
        return true;
    }

} // namespace

bool openRefDataConnection(const RefDataConfig& config, const QString& connectionName, QString* error)
{
    bool ok = false;
    QString reason;
    {
        QSqlDatabase db;
        if (config.isServer()) {
            if (!safeOptionValue(config.keyFile) || !safeOptionValue(config.certFile)
                || !safeOptionValue(config.caFile))
                return false;
            db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
            db.setHostName(config.host);
            db.setPort(config.port);
            db.setDatabaseName(QStringLiteral("tessaro"));
            db.setUserName(config.user);
            db.setPassword(config.password);
            const QString t = QString::number(qMax(1, config.timeoutSeconds));
            QStringList options { QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=") + t,
                                  QStringLiteral("MYSQL_OPT_READ_TIMEOUT=") + t,
                                  QStringLiteral("MYSQL_OPT_WRITE_TIMEOUT=") + t };
            const std::pair<const char*, QString> tls[] = { { "SSL_KEY=", config.keyFile },
                                                            { "SSL_CERT=", config.certFile },
                                                            { "SSL_CA=", config.caFile } };
            for (const auto& [name, file] : tls) {
                if (!file.isEmpty())
                    options.append(QString::fromLatin1(name) + file);
            }
            db.setConnectOptions(options.join(QLatin1Char(';')));
            ok = db.open();
            if (!ok)
                reason = db.lastError().text();
        } else if (const QFileInfo file(config.sqliteFile); config.sqliteFile.isEmpty() || !file.exists()) {
            reason = QStringLiteral("Datenbank nicht gefunden: ") + config.sqliteFile;
        } else if (!file.isFile()) {
            // Attaching a missing file would create it; a directory fails, and a FIFO would wait
            // for a writer that never comes.
            reason = QStringLiteral("Datenbank ist keine Datei: ") + config.sqliteFile;
        } else {
            // The statements name schema "tessaro"; SQLite gets it as an attached database on an
            // empty main one.
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
            db.setDatabaseName(QStringLiteral(":memory:"));
            if (db.open()) {
                QSqlQuery attach(db);
                attach.prepare(QStringLiteral("ATTACH DATABASE ? AS tessaro"));
                attach.addBindValue(config.sqliteFile);
                ok = attach.exec();
                if (!ok)
                    reason = attach.lastError().text();
                else
                    ok = embeddedDatabaseSound(db, reason);
            } else {
                reason = db.lastError().text();
            }
        }
    }
    if (!ok)
        closeRefDataConnection(connectionName);
    if (error)
        *error = ok ? QString() : reason;
    return ok;
}

void closeRefDataConnection(const QString& connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

QString readRightsLevel(const RefDataConfig& config, const QString& login, bool* ok)
{
    const QString name = QStringLiteral("tessaro_rights");
    BusyCursor busy;
    bool done = false;
    QString rights;
    if (openRefDataConnection(config, name)) {
        QSqlQuery q(QSqlDatabase::database(name, false));
        q.setForwardOnly(true);
        if (q.prepare(QStringLiteral("SELECT rights FROM tessaro.user WHERE login = ?"))) {
            q.addBindValue(login);
            if (q.exec()) {
                done = true;
                if (q.next())
                    rights = q.value(0).toString();
            }
        }
    }
    closeRefDataConnection(name);
    if (ok)
        *ok = done;
    return done ? rights : QString();
}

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
    m_query = QSqlQuery(QSqlDatabase());
    closeRefDataConnection(m_connectionName);
}

bool RefData::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName)
        && QSqlDatabase::database(m_connectionName, false).isOpen();
}

bool RefData::ensureOpen()
{
    if (isOpen())
        return true;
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
    m_query = QSqlQuery(QSqlDatabase::database(m_connectionName, false));
    m_query.setForwardOnly(forwardOnly);
    bool ok = false;
    if (values.isEmpty()) {
        ok = m_query.exec(statement);
    } else if (m_query.prepare(statement)) {
        for (const QVariant& v : values)
            m_query.addBindValue(v);
        ok = m_query.exec();
    }
    m_error = ok ? QString() : m_query.lastError().text();
    if (ok)
        tellState({});
    return ok;
}

void RefData::fail()
{
    const QString reason = m_error.isEmpty() ? m_query.lastError().text() : m_error;
    // A broken connection is dropped, so the next statement connects afresh.
    close();
    m_error.clear();
    tellState(reason.isEmpty() ? unknownReason : reason);
}

QString RefData::renderValue(const QVariant& value, QMetaType fieldType)
{
    if (value.isNull() || !value.isValid())
        return {};
    const int id = value.metaType().id();
    if (isIntegerType(id))
        return QString::number(value.toLongLong());
    if (id == QMetaType::ULongLong)
        return QString::number(value.toULongLong());
    if (isFloatType(id))
        return formatGeneral(static_cast<Real>(value.toDouble()));
    if (id == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    QString text = value.toString();
    const int fid = fieldType.id();
    if (isIntegerType(fid) || isFloatType(fid)) {
        // Servers hand DECIMAL and often DOUBLE over as text with a decimal point ("7.8500").
        QString local = text.trimmed();
        local.replace(QLatin1Char('.'), QLatin1Char(','));
        Real v;
        if (parseNumber(local, v))
            return formatGeneral(v);
    }
    return text;
}

QString RefData::valueText(const QSqlQuery& query, int column)
{
    return renderValue(query.value(column), query.record().field(column).metaType());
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
    if (!run(QStringLiteral("SELECT DISTINCT * FROM tessaro.") + table + where, IDVal, true)) {
        fail();
        return {};
    }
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
    const QMetaType type = m_query.record().field(0).metaType();
    while (m_query.next())
        result.append(renderValue(m_query.value(0), type));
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

namespace {

    int toInteger(const QString& text)
    {
        bool ok = false;
        const int v = text.trimmed().toInt(&ok, 10);
        if (!ok)
            throw CalcFailure();
        return v;
    }

    bool toBoolean(const QString& text)
    {
        const QString t = text.trimmed();
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        return toInteger(t) != 0;
    }

} // namespace

int RefData::SQLgetInteger(const QString& Table, const QString& Column, const QString& IDCol,
                            const QString& IDVal)
{
    return toInteger(SQLgetString(Table, Column, IDCol, IDVal));
}

int RefData::SQLgetInteger(const QString& Table, const QString& Column, const QStringList& IDCol,
                            const QStringList& IDVal)
{
    return toInteger(SQLgetString(Table, Column, IDCol, IDVal));
}

bool RefData::SQLgetBoolean(const QString& Table, const QString& Column, const QString& IDCol,
                             const QString& IDVal)
{
    return toBoolean(SQLgetString(Table, Column, IDCol, IDVal));
}

bool RefData::SQLgetBoolean(const QString& Table, const QString& Column, const QStringList& IDCol,
                             const QStringList& IDVal)
{
    return toBoolean(SQLgetString(Table, Column, IDCol, IDVal));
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
    if (!run(statement, QVariantList { IDvon, IDbis }, false))
        fail();
    return m_query;
}

QSqlQuery& RefData::SQLgetDataSet(const QString& Table)
{
    BusyCursor busy;
    const QString table = RefDataSchema::table(Table);
    if (table.isEmpty()
        || !run(QStringLiteral("SELECT DISTINCT * FROM tessaro.") + table, QVariantList(), false))
        fail();
    return m_query;
}

} // namespace Tessaro
