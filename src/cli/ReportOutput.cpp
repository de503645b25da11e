#include "ReportOutput.h"

#include <QDir>
#include <QFileInfo>

namespace Tessaro::Cli {

// The print preview's PDF export is the one way to print; until it is part of the build, report
// ends with a clear message instead of printing something else.
bool reportPrintingAvailable()
{
    return false;
}

bool outputWritable(const QString& path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir() || !folder.isWritable())
        return false;
    return !file.exists() || (file.isFile() && file.isWritable());
}

bool knowsTemplate(const QString&, const QString&, QString& error)
{
    error = QStringLiteral("report printing is not available");
    return false;
}

bool printReport(const ReportJob&, QString& error)
{
    error = QStringLiteral("report printing is not available");
    return false;
}

} // namespace Tessaro::Cli
