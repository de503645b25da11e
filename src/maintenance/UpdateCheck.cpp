/*
 * Compares the version in the server's INI document with the installed one. It also builds the
 * version and package URLs and the question shown to the user. Server versions use a comma, and
 * the installed version is converted from dots to match.
 */
#include "maintenance/UpdateCheck.h"

#include "shell/core/IniFile.h"
#include "shell/core/Numbers.h"

#include <QRegularExpression>

namespace Tessaro::UpdateCheck {

namespace {

    Real rounded(const QString& text)
    {
        Real value = 0;
        // Text that parseNumber rejects counts as version 0.
        if (!parseNumber(text, value))
            value = 0;
        return roundDecimals(2, value);
    }

    QUrl below(const QString& server, const QString& path)
    {
        QString root = server.trimmed();
        // Trailing slashes are dropped so that "host/" and "host" both give exactly one slash
        // before the path.
        while (root.endsWith(u'/'))
            root.chop(1);
        return QUrl(root + path, QUrl::StrictMode);
    }

} // namespace

QString remoteVersion(const QByteArray& document)
{
    return IniFile::fromBytes(document)
        .readString(QStringLiteral("version"), QStringLiteral("main"))
        .trimmed();
}

bool isValidVersion(const QString& remote)
{
    // One to four digits, optionally followed by a comma and one to four more: "1,25" passes,
    // "1.25" does not.
    static const QRegularExpression form(QStringLiteral("^[0-9]{1,4}(,[0-9]{1,4})?$"));
    return form.match(remote).hasMatch();
}

bool isNewer(const QString& remote, const QString& installed)
{
    // An invalid remote version never counts as newer.
    if (!isValidVersion(remote))
        return false;
    QString local = installed;
    // Both sides are compared at two decimals. Remote "2,104" and installed "2.1" both give 2.10,
    // so the remote is not newer.
    local.replace(u'.', u',');
    return rounded(remote) > rounded(local);
}

QString pointed(const QString& remote)
{
    QString text = remote;
    return text.replace(u',', u'.');
}

QUrl versionUrl(const QString& server)
{
    return below(server, QStringLiteral("/version"));
}

QUrl packageUrl(const QString& server, const QString& remote)
{
    // The version comes from the server's document; encoded, it stays one segment of the path.
    const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(pointed(remote)));
    // Remote "1,25" becomes the segment "1.25", giving /updates/main/1.25/update.zip below the
    // server.
    return below(server, QStringLiteral("/updates/main/") + segment + QStringLiteral("/update.zip"));
}

QString question(const QString& remote)
{
    return QStringLiteral("Folgende neue Versionen gefunden:\nTessaro: ") + pointed(remote)
        + QStringLiteral("\nAktualisieren?");
}

} // namespace Tessaro::UpdateCheck
