#include "reports/document/MaskCatalogue.h"

#include "shell/core/Folders.h"

#include <QDir>
#include <QRegularExpression>

namespace Tessaro {

namespace {

    // Catalogues come from Windows with backslashes; "Masken\.\x.rtf" there is "Masken/./x.rtf" here.
    QString joinFolder(const QString& folder, const QString& location)
    {
        QString loc = location;
        loc.replace(QLatin1Char('\\'), QLatin1Char('/'));
        return QDir::cleanPath(folder + QLatin1Char('/') + loc);
    }

    // Catalogues written on Windows keep their drive letters; such a path is no file name here either.
    bool hasDrive(const QString& location)
    {
        static const QRegularExpression windowsDrive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
        return location.startsWith(QLatin1Char('/')) || windowsDrive.match(location).hasMatch();
    }

} // namespace

QList<MaskEntry> masksOfReport(const QList<MaskEntry>& catalogue, const QString& report)
{
    QList<MaskEntry> result;
    for (const MaskEntry& e : catalogue)
        if (e.group == report)
            result.append(e);
    return result;
}

QList<MaskEntry> masksOfReport(const QString& report)
{
    return masksOfReport(Settings::masks(), report);
}

QString resolveMaskLocation(const QString& location, const QString& templatesFolder)
{
    if (hasDrive(location))
        return location;
    return joinFolder(templatesFolder, location);
}

QString resolveMaskLocation(const QString& location)
{
    return resolveMaskLocation(location, Folders::templatesFolder());
}

} // namespace Tessaro
