/*
 * Turns the stored database settings into a connection configuration, copies the shipped
 * certificate files into the base folder where the server connection looks for them, and maps a
 * rights text onto the Rights enum.
 */
#include "refdata/RefDataSetup.h"

#include "shell/core/Folders.h"
#include "shell/core/ReadFile.h"
#include "shell/core/Settings.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace Tessaro {

// The base-folder names match those configFromSettings puts into certFile, keyFile and caFile;
// only the key is marked secret.
const CertificateFile certificateFiles[3] = {
    { "tessaro-cert.pem", "SSLcert", false },
    { "tessaro-key.pem", "SSLkey", true },
    { "tessaro-ca.pem", "SSLca", false },
};

RefDataConfig configFromSettings()
{
    const Settings::Database s = Settings::database();
    RefDataConfig c;
    // Trimmed so a host of blanks counts as empty and selects the embedded database;
    // timeoutSeconds keeps its default of 3.
    c.host = s.host.trimmed();
    c.port = s.port;
    c.user = s.user;
    c.password = s.password;
    const QString base = Folders::baseFolder();
    c.certFile = base + QStringLiteral("SSLcert");
    c.keyFile = base + QStringLiteral("SSLkey");
    c.caFile = base + QStringLiteral("SSLca");
    c.sqliteFile = Folders::databasesFolder() + QStringLiteral("tessaro.sqlite");
    return c;
}

namespace {

    QByteArray readAll(const QString& path, bool* exists)
    {
        const Files::ReadResult read = Files::readRegular(path, Files::kSettingsLimit);
        *exists = read.ok();
        return read.data;
    }

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a short
    // write or failed commit leaves any earlier file in place.
    bool writeFile(const QString& path, const QByteArray& content, bool secret)
    {
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        // Set on the temporary file, so the key is never readable by others, not even briefly.
        if (secret && !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return false;
        return f.write(content) == content.size() && f.commit();
    }

} // namespace

bool writeCertificateFiles(const QString& installFolder, const QString& baseFolder)
{
    if (!QDir().mkpath(baseFolder))
        return false;
    bool ok = true;
    // Each call sits left of "&& ok", so one failed file does not stop the rest from being tried,
    // and the result is false if any failed. An unchanged key is not rewritten but still gets
    // owner-only permissions again.
    for (const CertificateFile& cert : certificateFiles) {
        const QString target = QDir(baseFolder).filePath(QString::fromLatin1(cert.inBaseFolder));
        bool shipped = false;
        bool present = false;
        const QByteArray content
            = readAll(QDir(installFolder).filePath(QString::fromLatin1(cert.installed)), &shipped);
        const QByteArray current = readAll(target, &present);
        if (!shipped) {
            ok = present && ok;
            continue;
        }
        if (!present || current != content)
            ok = writeFile(target, content, cert.secret) && ok;
        else if (cert.secret)
            ok = QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner) && ok;
    }
    return ok;
}

// Exact comparison: "Admin", " dev" or an empty text all give None.
Rights rightsOf(const QString& rightsLevel)
{
    if (rightsLevel == QLatin1String("dev"))
        return Rights::Dev;
    if (rightsLevel == QLatin1String("admin"))
        return Rights::Admin;
    return Rights::None;
}

} // namespace Tessaro
