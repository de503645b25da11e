#pragma once

#include <QString>

namespace Tessaro {

class PrintPreview;

struct ReportJob
{
    QString report; // as the page's print button names it
    QString templateName; // empty: the report's default template
    QString pdfPath;
};

// Whether this build can print reports without the preview window on screen.
bool reportPrintingAvailable();

// Whether OUT can be written: its folder exists and takes files, and an existing file is writable.
bool outputWritable(const QString& path);

// The named template belongs to the report; an empty name asks for the report's default.
bool knowsTemplate(const QString& report, const QString& templateName, QString& error);

// Opens the report in the program's own preview with the job's template, as the print button would.
bool prepareReport(PrintPreview& preview, const ReportJob& job, QString& error);

// Prints the report into the PDF through the program's own preview, as its PDF button would; false
// with a one-line reason.
bool printReport(PrintPreview& preview, const ReportJob& job, QString& error);

} // namespace Tessaro
