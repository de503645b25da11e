#include "cli/Export.h"

#include "app/MainWindow.h"
#include "app/Pages.h"
#include "app/catalogue/PageCatalog.h"
#include "cli/Driver.h"
#include "cli/ReportOutput.h"
#include "reports/document/MaskCatalogue.h"
#include "reports/preview/Drucken.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/CalcFile.h"
#include "shell/widgets/Page.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <memory>
#include <vector>

namespace Tessaro::Cli {

namespace {

    void complain(const QString& reason)
    {
        std::fprintf(stderr, "tessaro-cli: %s\n", reason.toLocal8Bit().constData());
    }

    void writeLine(const QJsonObject& o)
    {
        const QByteArray line = QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fflush(stdout);
    }

    // The warning line as the page leaves it; hidden means the calculation went through.
    QString shownWarning()
    {
        const QLabel* label = appState().warning;
        return label && label->isVisibleTo(label->window()) ? label->text() : QString();
    }

    // A caption can hold characters a file name cannot; only those are replaced.
    QString fileNameFor(const QString& caption)
    {
        QString name = caption;
        for (QChar& c : name)
            if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20)
                c = u'_';
        return name + QLatin1String(".pdf");
    }

    // All reports in one document, numbered through from the first page to the last.
    bool writeCombined(const QString& path, const std::vector<std::unique_ptr<ReportPages>>& reports)
    {
        int total = 0;
        for (const auto& r : reports)
            total += r->laidOutPages();
        if (total == 0)
            return true;
        QPdfWriter pdf(path);
        pdf.setTitle(QStringLiteral("Tessaro!"));
        pdf.setCreator(QStringLiteral("Tessaro!"));
        pdf.setResolution(300);
        pdf.setPageLayout(reports.front()->devicePageLayout(1));
        QPainter p;
        if (!p.begin(&pdf))
            return false;
        int shown = 0;
        for (const auto& r : reports) {
            for (int page = 1; page <= r->laidOutPages(); ++page) {
                if (shown > 0) {
                    pdf.setPageLayout(r->devicePageLayout(page));
                    pdf.newPage();
                }
                r->drawPage(p, page, total, ++shown);
            }
        }
        return p.end();
    }

} // namespace

int runExport(TFormMain& window, Driver& driver, const Command& command)
{
    const QString file = QFileInfo(command.file).absoluteFilePath();
    QStringList pages;
    for (const PageDescriptor& d : pageDescriptors()) {
        if (!pageIsBuilt(d.objectName) || d.fileExtension.isEmpty())
            continue;
        QByteArray stream;
        switch (ReadEntry(stream, d.objectName, file, true)) {
        case EntryRead::Ok:
            pages.append(d.objectName);
            break;
        case EntryRead::NoEntry:
            break;
        case EntryRead::Unreadable:
            complain(QStringLiteral("cannot read \"%1\"").arg(command.file));
            return kExportUnreadable;
        }
    }
    if (pages.isEmpty()) {
        complain(QStringLiteral("\"%1\" holds no calculation").arg(command.file));
        return kExportUnreadable;
    }
    if (!command.separateDir.isEmpty() && !QDir().mkpath(command.separateDir)) {
        complain(QStringLiteral("cannot write into \"%1\"").arg(command.separateDir));
        return kExportUnreadable;
    }

    const bool combined = command.separateDir.isEmpty();
    std::vector<std::unique_ptr<ReportPages>> reports;
    bool anyFailed = false;
    for (const QString& pageName : pages) {
        QString error;
        Step open;
        open.kind = Step::Kind::Open;
        open.name = file;
        open.source = QLatin1String("open:") + file;
        Step calculate;
        calculate.kind = Step::Kind::Click;
        calculate.name = QStringLiteral("BtnBerechnen");
        calculate.source = QStringLiteral("click:BtnBerechnen");
        if (!driver.showPage(pageName, error) || !driver.runStep(open, error)
            || !driver.runStep(calculate, error)) {
            complain(error);
            return kExportUnreadable;
        }
        const QString warning = shownWarning();
        anyFailed = anyFailed || !warning.isEmpty();

        QJsonObject line { { QStringLiteral("page"), pageName } };
        ReportJob job { driver.page()->reportName(), QString(), QString() };
        const QList<MaskEntry> masks = masksOfReport(job.report);
        if (job.report.isEmpty() || masks.isEmpty()) {
            // Nothing to print; the entry is still reported so a script sees every page of the file.
            line.insert(QStringLiteral("report"), job.report);
            line.insert(QStringLiteral("pages"), 0);
        } else {
            job.templateName = masks.first().name;
            const PageDescriptor* d = pageDescriptor(pageName);
            TFormDrucken& preview = *window.printPreview();
            if (combined) {
                job.pdfPath.clear();
                if (!prepareReport(preview, job, error)) {
                    complain(error);
                    return kExportUnreadable;
                }
                reports.push_back(preview.laidOutCopy());
            } else {
                job.pdfPath = QDir(command.separateDir).filePath(fileNameFor(d->caption));
                if (!printReport(preview, job, error)) {
                    complain(error);
                    return kExportUnreadable;
                }
            }
            line.insert(QStringLiteral("report"), job.report);
            line.insert(QStringLiteral("template"), job.templateName);
            line.insert(QStringLiteral("pages"), window.printPreview()->PageCount());
        }
        if (!warning.isEmpty())
            line.insert(QStringLiteral("warning"), warning);
        writeLine(line);
    }
    if (combined && !writeCombined(command.pdf, reports)) {
        complain(QStringLiteral("cannot write \"%1\"").arg(command.pdf));
        return kExportUnreadable;
    }
    return anyFailed ? kExportCalculationFailed : kExportOk;
}

} // namespace Tessaro::Cli
