#pragma once

#include <QFile>
#include <QHash>
#include <QString>
#include <QTcpServer>
#include <QUrl>

// What tools/https-test-server.py left in the folder the ctest fixture names.
class HttpsTestServer
{
public:
    // False when the fixture did not run (the test then skips).
    bool load()
    {
        m_state = qEnvironmentVariable("TESSARO_HTTPS_SERVER_DIR");
        QFile env(m_state + QStringLiteral("/server.env"));
        if (m_state.isEmpty() || !env.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : env.readAll().split('\n')) {
            const qsizetype eq = line.indexOf('=');
            if (eq > 0)
                m_values.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
        }
        return m_values.contains(QStringLiteral("PORT"));
    }

    QString value(const char* key) const { return m_values.value(QString::fromLatin1(key)); }
    QString caFile() const { return value("CA"); }
    QString www() const { return value("WWW"); }
    QString authUser() const { return value("AUTH_USER"); }
    QString authPassword() const
    {
        QFile f(value("AUTH_PASSWORD_FILE"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }
    // The root address of one of the ports (PORT, SLOW_PORT, TRICKLE_PORT, WRONG_PORT,
    // SELF_SIGNED_PORT, WRONG_HOST_PORT, TLS10_PORT, AUTH_PORT).
    QString root(const char* port = "PORT") const
    {
        return QStringLiteral("https://127.0.0.1:%1").arg(value(port));
    }

    // A loopback port where nothing listens.
    static QString downRoot()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("https://127.0.0.1:%1").arg(port);
    }

private:
    QString m_state;
    QHash<QString, QString> m_values;
};
