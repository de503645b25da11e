#include "refdata/RefDataConnection.h"

#include "refdata/RefDataSchema.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace Tessaro {

namespace {

    // The option string of the driver is split at ";" and "=", so a path holding either would
    // smuggle in options of its own.
    bool safeOptionValue(const QString& value)
    {
        return !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('='));
    }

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

} // namespace Tessaro
