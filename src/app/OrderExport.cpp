/*
 * Exports every calculation a file holds as PDF by driving each page through show, open and
 * calculate on an Actions object, then printing its report through the main window's print
 * preview. run finds the built pages with an entry in the file and works through them in order. It
 * takes each page's warning line as the outcome of its calculation, and either keeps laid-out
 * report copies for writeCombined or prints one PDF per page. exportOrderInWindow wraps this for
 * the GUI: it asks for both files, keeps a FrozenWindow and a BorrowedState alive while the run
 * lasts, and then reports the status.
 */
#include "app/OrderExport.h"

#include "app/BorrowedState.h"
#include "app/MainWindow.h"
#include "app/Pages.h"
#include "app/catalogue/PageCatalog.h"
#include "reports/document/MaskCatalogue.h"
#include "reports/document/ReportInfo.h"
#include "reports/document/ReportVariables.h"
#include "reports/preview/PrintPreview.h"
#include "reports/preview/ReportJob.h"
#include "reports/preview/ReportPages.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/CalcFile.h"
#include "shell/widgets/DatabaseLists.h"
#include "shell/widgets/Dialogs.h"
#include "shell/widgets/Page.h"
#include "shell/widgets/WarningLine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QProgressDialog>
#include <algorithm>
#include <memory>
#include <vector>

namespace Tessaro {

namespace {

    // The warning line as the page leaves it; hidden means the calculation went through.
    QString shownWarning()
    {
        // isVisibleTo the label's own window looks only at the label and its parents up to that
        // window, so the result does not depend on whether the window is on screen; a null warning
        // label counts as no warning.
        const QLabel* label = appState().warning;
        return label && label->isVisibleTo(label->window()) ? label->text() : QString();
    }

    // All reports in one document, numbered through from the first page to the last.
    bool writeCombined(const QString& path, const std::vector<std::unique_ptr<ReportPages>>& reports)
    {
        // The total is counted first so each page can be drawn as "n of total"; with no laid-out
        // pages at all no file is written and the call still succeeds.
        int total = 0;
        for (const auto& r : reports)
            total += r->laidOutPages();
        if (total == 0)
            return true;
        QPdfWriter pdf(path);
        pdf.setTitle(QStringLiteral("Tessaro!"));
        pdf.setCreator(QStringLiteral("Tessaro!"));
        pdf.setResolution(300);
        // A total above zero means reports is not empty here. The first page's layout is set
        // before the painter begins; later pages set theirs just before newPage, so each page
        // keeps its own layout.
        pdf.setPageLayout(reports.front()->devicePageLayout(1));
        QPainter p;
        if (!p.begin(&pdf))
            return false;
        int shown = 0;
        for (const auto& r : reports) {
            for (int page = 1; page <= r->laidOutPages(); ++page) {
                // shown counts the pages already drawn, so newPage only comes between pages;
                // reports of 2 and 3 pages are drawn as pages 1 to 5 of 5.
                if (shown > 0) {
                    pdf.setPageLayout(r->devicePageLayout(page));
                    pdf.newPage();
                }
                r->drawPage(p, page, total, ++shown);
            }
        }
        return p.end();
    }

    // The window calls the page's own handlers, as its buttons would, on pages it leaves where
    // they are: the user keeps looking at their own page.
    class WindowActions : public OrderExport::Actions
    {
    public:
        // m_page is set before the check, so page() returns null after a failed show.
        bool show(const QString& pageName, QString& error) override
        {
            m_page = findPage(pageName);
            const PageDescriptor* d = pageDescriptor(pageName);
            if (!m_page || !d) {
                error = QStringLiteral("unknown page \"%1\"").arg(pageName);
                return false;
            }
            // What the page's button does besides showing it.
            if (d->fixFirst)
                m_page->Fix();
            // The warning is hidden here so that after calculate the warning line reflects only
            // this page's calculation.
            fillProfileMaterialLists(m_page);
            showWarning(false);
            return true;
        }
        bool open(const QString& file, QString&) override
        {
            // A damaged entry shows its warning on the page, as "Öffnen" would; the export goes on.
            loadPage(m_page, file);
            return true;
        }
        bool calculate(QString&) override
        {
            // Without a button of that name nothing is calculated and the call still succeeds.
            if (auto* button = m_page->get<QAbstractButton>(QStringLiteral("BtnBerechnen")))
                button->click();
            return true;
        }
        Page* page() const override { return m_page; }

    private:
        Page* m_page = nullptr;
    };

} // namespace

// Both checks on the file happen before the save dialog, so an unreadable or empty file stops
// before a PDF name is asked for; run repeats them.
void exportOrderInWindow(TFormMain& window)
{
    Dialogs::FileRequest order = calculationFileRequest(true);
    order.caption = QStringLiteral("Auftrag exportieren");
    const QString file = Dialogs::openFileName(order);
    if (file.isEmpty())
        return;
    QStringList pages;
    if (!OrderExport::entriesOf(file, pages)) {
        showWarning(true, QStringLiteral("Fehler beim Lesen der Datei"));
        return;
    }
    if (pages.isEmpty()) {
        Dialogs::inform(
            QStringLiteral("Die Datei \"%1\" enthält keine Berechnung.").arg(QFileInfo(file).fileName()));
        return;
    }
    Dialogs::FileRequest target;
    target.caption = QStringLiteral("PDF speichern unter");
    target.defaultSuffix = QStringLiteral("pdf");
    target.filter = QStringLiteral("PDF-Dateien (*.pdf)");
    target.kind = Dialogs::FileKind::Pdf;
    // An order's PDF belongs beside its calculation file.
    const QFileInfo orderFile(file);
    target.folder = orderFile.absolutePath();
    target.suggestedName = orderFile.completeBaseName() + QStringLiteral(".pdf");
    const QString pdf = Dialogs::saveFileName(target);
    if (pdf.isEmpty())
        return;

    // Captions of the pages whose warning line was not empty, filled by the onEntry callback.
    QStringList failed;
    OrderExport::Status status;
    QString error;
    {
        const QString title = QStringLiteral("Auftrag exportieren");
        // The maximum is the number of pages, so each finished entry moves the bar one step; an
        // empty cancel text shows no cancel button.
        QProgressDialog progress(QStringLiteral("Auftrag wird exportiert ..."), QString(), 0,
                                 int(pages.size()), &window);
        progress.setObjectName(QStringLiteral("ExportProgress"));
        progress.setWindowTitle(title);
        // Wide enough for its title beside the title bar's icon and buttons; title bars mostly
        // take a bold font a little larger than the application's.
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
        const QFontMetrics titleMetrics(titleFont);
        // With a title 150 px wide and a line height of 20 px the dialog is at least 150 + 8 × 20
        // = 310 px wide.
        progress.setMinimumWidth(titleMetrics.horizontalAdvance(title) + 8 * titleMetrics.height());
        progress.setWindowModality(Qt::WindowModal);
        // A minimum duration of 0 with value 0 shows the dialog at once, and processEvents lets it
        // paint before the long work starts.
        progress.setMinimumDuration(0);
        progress.setValue(0);
        QApplication::processEvents();
        // Frozen before the pages are borrowed and thawed once they are back.
        FrozenWindow frozen(window);
        BorrowedState borrowed(window, pages);
        WindowActions actions;
        OrderExport run(window, actions);
        // e.page has already passed show, which needs a descriptor, so pageDescriptor finds one
        // here.
        run.onEntry([&](int done, int, const OrderExport::Entry& e) {
            if (!e.warning.isEmpty())
                failed.append(pageDescriptor(e.page)->caption);
            progress.setValue(done);
            QApplication::processEvents();
        });
        // An empty separateDir makes run write one combined PDF.
        status = run.run(file, pdf, QString(), error);
    }
    switch (status) {
    case OrderExport::Status::Ok:
        Dialogs::inform(QStringLiteral("Auftrag exportiert nach \"%1\"").arg(QDir::toNativeSeparators(pdf)));
        break;
    // The PDF was still written; the message adds the captions of the pages whose calculation left
    // a warning.
    case OrderExport::Status::CalculationFailed:
        Dialogs::inform(QStringLiteral("Auftrag exportiert nach \"%1\"\nFehler bei der Berechnung: %2")
                            .arg(QDir::toNativeSeparators(pdf), failed.join(QStringLiteral(", "))));
        break;
    case OrderExport::Status::Unreadable:
        Dialogs::inform(QStringLiteral("Auftrag konnte nicht exportiert werden (%1)").arg(error));
        break;
    }
}

OrderExport::OrderExport(TFormMain& window, Actions& actions)
    : m_window(window)
    , m_actions(actions)
{
}

// "A/B: C" becomes "A_B_ C.pdf"; control characters below 0x20 are replaced in the same way.
QString OrderExport::fileNameFor(const QString& caption)
{
    QString name = caption;
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20)
            c = u'_';
    return name + QLatin1String(".pdf");
}

bool OrderExport::entriesOf(const QString& file, QStringList& pages)
{
    // A page without an extension of its own keeps its entry under the file's bare name; it is
    // found by its records like every other.
    QStringList built;
    // Only pages that are built are offered to pagesInFile, which keeps those that have an entry
    // in the file.
    for (const PageDescriptor& d : pageDescriptors())
        if (pageIsBuilt(d.objectName))
            built.append(d.objectName);
    return pagesInFile(file, built, pages);
}

OrderExport::Status OrderExport::run(const QString& fileName, const QString& pdf, const QString& separateDir,
                                     QString& error)
{
    // Each page's open receives this absolute path.
    const QString file = QFileInfo(fileName).absoluteFilePath();
    QStringList pages;
    if (!entriesOf(file, pages)) {
        error = QStringLiteral("cannot read \"%1\"").arg(fileName);
        return Status::Unreadable;
    }
    if (pages.isEmpty()) {
        error = QStringLiteral("\"%1\" holds no calculation").arg(fileName);
        return Status::Unreadable;
    }
    // mkpath also succeeds when the folder already exists.
    if (!separateDir.isEmpty() && !QDir().mkpath(separateDir)) {
        error = QStringLiteral("cannot write into \"%1\"").arg(separateDir);
        return Status::Unreadable;
    }

    const bool combined = separateDir.isEmpty();
    std::vector<std::unique_ptr<ReportPages>> reports;
    bool anyFailed = false;
    for (int i = 0; i < pages.size(); ++i) {
        const QString& pageName = pages[i];
        // Any failing action ends the whole run as Unreadable; in combined mode no PDF is written
        // then.
        if (!m_actions.show(pageName, error) || !m_actions.open(file, error) || !m_actions.calculate(error))
            return Status::Unreadable;
        Entry entry;
        entry.page = pageName;
        // The warning is read straight after calculate; a warning marks the calculation as failed,
        // but the export goes on.
        entry.warning = shownWarning();
        anyFailed = anyFailed || !entry.warning.isEmpty();

        ReportJob job { m_actions.page()->reportName(), QString(), QString() };
        entry.report = job.report;
        const QList<MaskEntry> masks = masksOfReport(job.report);
        // A page without a report or template is still listed, so every entry of the file is seen.
        if (!job.report.isEmpty() && !masks.isEmpty()) {
            // The report's first mask is used as its template.
            job.templateName = masks.first().name;
            PrintPreview& preview = *m_window.printPreview();
            if (combined) {
                if (!prepareReport(preview, job, error))
                    return Status::Unreadable;
                // The same preview is laid out again for the next page, so a copy of each layout
                // is kept for writeCombined.
                reports.push_back(preview.laidOutCopy());
            } else {
                // A page captioned "neue Spaltweite" is printed to "neue Spaltweite.pdf" in
                // separateDir.
                job.pdfPath = QDir(separateDir).filePath(fileNameFor(pageDescriptor(pageName)->caption));
                if (!printReport(preview, job, error))
                    return Status::Unreadable;
            }
            entry.templateName = job.templateName;
            entry.pages = preview.pageCount();
        }
        // The callback runs for every entry, including those that print nothing.
        if (m_onEntry)
            m_onEntry(i + 1, int(pages.size()), entry);
    }
    // When no page printed a report, writeCombined writes no file and the status still depends
    // only on the warnings.
    if (combined && !writeCombined(pdf, reports)) {
        error = QStringLiteral("cannot write \"%1\"").arg(pdf);
        return Status::Unreadable;
    }
    // CalculationFailed still means every PDF was written.
    return anyFailed ? Status::CalculationFailed : Status::Ok;
}

} // namespace Tessaro
