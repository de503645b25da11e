#pragma once

#include "TestPaths.h"
#include "refdata/RefData.h"

#include <QFile>
#include <QHash>
#include <QString>

namespace Tessaro::TestSupport {

// The state folder of a running test server (written by tools/mariadb-test-server.sh), or empty
// for the embedded database of the build's installation tree.
inline QString testServerDir()
{
    return qEnvironmentVariable("TESSARO_TEST_SERVER_DIR");
}

inline QString readSmallFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// The connection of a test server in its state folder, with the client certificate it issued.
inline RefDataConfig serverConfig(const QString& dir)
{
    QHash<QString, QString> env;
    const QStringList lines = readSmallFile(dir + QStringLiteral("/server.env")).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            env.insert(line.left(eq), line.mid(eq + 1));
    }
    RefDataConfig c;
    c.host = env.value(QStringLiteral("HOST"));
    c.port = env.value(QStringLiteral("PORT")).toInt();
    c.user = QStringLiteral("tessaro");
    c.password = readSmallFile(dir + QStringLiteral("/password"));
    c.certFile = dir + QStringLiteral("/client-cert.pem");
    c.keyFile = dir + QStringLiteral("/client-key.pem");
    c.caFile = dir + QStringLiteral("/ca.pem");
    return c;
}

inline RefDataConfig embeddedConfig()
{
    RefDataConfig c;
    c.sqliteFile = QStringLiteral(TESSARO_INSTALL_TREE "/Datenbanken/tessaro.sqlite");
    return c;
}

inline RefDataConfig testRefDataConfig()
{
    const QString dir = testServerDir();
    return dir.isEmpty() ? embeddedConfig() : serverConfig(dir);
}

} // namespace Tessaro::TestSupport
