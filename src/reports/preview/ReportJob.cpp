#include "reports/preview/ReportJob.h"

#include "reports/document/MaskCatalogue.h"
#include "reports/document/ReportVariables.h"
#include "reports/preview/PrintPreview.h"

#include <QDir>
#include <QFileInfo>

namespace Tessaro {

bool reportPrintingAvailable()
{
    return true;
}

bool outputWritable(const QString& path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir() || !folder.isWritable())
        return false;
    return !file.exists() || (file.isFile() && file.isWritable());
}

bool knowsTemplate(const QString& report, const QString& templateName, QString& error)
{
    // The names the preview's chooser would offer for this report. Without any, the preview shows
    // an empty page; a script is better told than handed an empty PDF.
    const QList<MaskEntry> entries = masksOfReport(report);
    if (entries.isEmpty()) {
        error = QStringLiteral("no template for report \"%1\" in the catalogue").arg(report);
        return false;
    }
    if (templateName.isEmpty())
        return true;
    for (const MaskEntry& e : entries)
        if (e.name == templateName)
            return true;
    error = QStringLiteral("unknown template \"%1\" for report \"%2\"").arg(templateName, report);
    return false;
}

bool prepareReport(PrintPreview& preview, const ReportJob& job, QString& error)
{
    // What the page's print button does.
    currentReport() = job.report;
    preview.openingSequence(job.report);
    if (!job.templateName.isEmpty() && !preview.chooseTemplate(job.templateName)) {
        error = QStringLiteral("unknown template \"%1\" for report \"%2\"").arg(job.templateName, job.report);
        return false;
    }
    if (!preview.missingTemplate().isEmpty()) {
        // An empty page would look like a report; better to say which file is missing.
        error = QStringLiteral("cannot read the template \"%1\"").arg(preview.missingTemplate());
        return false;
    }
    return true;
}

bool printReport(PrintPreview& preview, const ReportJob& job, QString& error)
{
    if (!prepareReport(preview, job, error))
        return false;
    if (!preview.exportPdf(job.pdfPath)) {
        error = QStringLiteral("cannot write \"%1\"").arg(job.pdfPath);
        return false;
    }
    return true;
}

} // namespace Tessaro
