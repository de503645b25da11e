#pragma once

#include <QString>

namespace Tessaro {

// Where the reference data come from. An empty host means the embedded SQLite file; otherwise a
// MariaDB/MySQL server reached over TLS with a client certificate.
struct RefDataConfig
{
    QString host;
    int port = 3306;
    QString user = QStringLiteral("tessaro");
    QString password;
    QString certFile;
    QString keyFile;
    QString caFile;
    // The embedded database, attached as schema "tessaro".
    QString sqliteFile;
    // Seconds a dead server may hold the user interface, per connect and per read.
    int timeoutSeconds = 3;

    bool isServer() const { return !host.isEmpty(); }
};

// Opens a connection for the configuration (server over TLS, or the embedded file attached as
// schema "tessaro") under the given connection name. Returns false and leaves nothing registered
// when it cannot be opened, with the reason in error. An embedded file must be a whole database
// with the program's tables.
bool openRefDataConnection(const RefDataConfig& config, const QString& connectionName,
                           QString* error = nullptr);
void closeRefDataConnection(const QString& connectionName);

} // namespace Tessaro
