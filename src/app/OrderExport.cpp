#include "app/OrderExport.h"

#include "app/MainWindow.h"
#include "app/Pages.h"
#include "app/catalogue/PageCatalog.h"
#include "reports/document/MaskCatalogue.h"
#include "reports/document/ReportInfo.h"
#include "reports/document/ReportVariables.h"
#include "reports/preview/Drucken.h"
#include "reports/preview/ReportJob.h"
#include "reports/preview/ReportPages.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/CalcFile.h"
#include "shell/widgets/Dialogs.h"
#include "shell/widgets/Fields.h"
#include "shell/widgets/Page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressDialog>
#include <memory>
#include <vector>

namespace Tessaro {

namespace {

    // The warning line as the page leaves it; hidden means the calculation went through.
    QString shownWarning()
    {
        const QLabel* label = appState().warning;
        return label && label->isVisibleTo(label->window()) ? label->text() : QString();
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

    // The window calls the page's own handlers, as its buttons would.
    class WindowActions : public OrderExport::Actions
    {
    public:
        explicit WindowActions(TFormMain& window)
            : m_window(window)
        {
        }
        bool show(const QString& pageName, QString& error) override
        {
            m_page = findPage(pageName);
            if (!m_page) {
                error = QStringLiteral("unknown page \"%1\"").arg(pageName);
                return false;
            }
            if (m_window.currentPage() != m_page)
                m_window.pageButtonClick(pageName);
            return true;
        }
        bool open(const QString& file, QString&) override
        {
            // A damaged entry shows its warning on the page, as "Öffnen" would; the export goes on.
            LoadPage(m_page, file);
            return true;
        }
        bool calculate(QString&) override
        {
            if (auto* button = m_page->get<QAbstractButton>(QStringLiteral("BtnBerechnen")))
                button->click();
            return true;
        }
        Page* page() const override { return m_page; }

    private:
        TFormMain& m_window;
        Page* m_page = nullptr;
    };

    // What the export borrows: the pages' fields, the filled report tables, the page shown, the
    // warning line and the preview's report.
    class BorrowedState
    {
    public:
        BorrowedState(TFormMain& window, const QStringList& pages)
            : m_window(window)
            , m_shown(window.currentPage())
            , m_report(CurrentReport())
            , m_previewShown(window.printPreview()->isVisible())
        {
            for (const QString& name : pages)
                if (Page* page = findPage(name))
                    m_fields.append({ page, pageRecords(page) });
            for (const ReportInfo& info : reportInfos())
                m_tables.append({ info.name, reportTable(info.name) });
            if (const QLabel* warning = appState().warning) {
                m_warning = warning->text();
                m_warningShown = warning->isVisibleTo(warning->window());
            }
        }
        ~BorrowedState()
        {
            for (const auto& [page, records] : std::as_const(m_fields))
                restorePageRecords(page, records);
            for (const auto& [name, table] : std::as_const(m_tables))
                reportTable(name) = table;
            QWidget* current = m_window.currentPage();
            if (current != m_shown) {
                if (m_shown)
                    m_window.pageButtonClick(m_shown->objectName());
                else if (current)
                    m_window.pageButtonClick(current->objectName()); // a second click hides it again
            }
            ShowWarning(m_warningShown, m_warning);
            CurrentReport() = m_report;
            if (m_previewShown)
                m_window.printPreview()->openingSequence();
        }

    private:
        TFormMain& m_window;
        QWidget* m_shown;
        QString m_report;
        bool m_previewShown;
        QList<std::pair<Page*, QList<TSavedField>>> m_fields;
        QList<std::pair<QString, VariableTable>> m_tables;
        QString m_warning;
        bool m_warningShown = false;
    };

} // namespace

void exportOrderInWindow(TFormMain& window)
{
    Dialogs::FileRequest order = calculationFileRequest(true);
    order.caption = QStringLiteral("Auftrag exportieren");
    const QString file = Dialogs::openFileName(order);
    if (file.isEmpty())
        return;
    QStringList pages;
    if (!OrderExport::entriesOf(file, pages)) {
        ShowWarning(true, QStringLiteral("Fehler beim Lesen der Datei"));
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

    QStringList failed;
    OrderExport::Status status;
    QString error;
    {
        BorrowedState borrowed(window, pages);
        QProgressDialog progress(QStringLiteral("Auftrag wird exportiert ..."), QString(), 0,
                                 int(pages.size()), &window);
        progress.setObjectName(QStringLiteral("ExportProgress"));
        progress.setWindowTitle(QStringLiteral("Auftrag exportieren"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(0);
        progress.setValue(0);
        QApplication::processEvents();
        WindowActions actions(window);
        OrderExport run(window, actions);
        run.onEntry([&](int done, int, const OrderExport::Entry& e) {
            if (!e.warning.isEmpty())
                failed.append(pageDescriptor(e.page)->caption);
            progress.setValue(done);
            QApplication::processEvents();
        });
        status = run.run(file, pdf, QString(), error);
    }
    switch (status) {
    case OrderExport::Status::Ok:
        Dialogs::inform(QStringLiteral("Auftrag exportiert nach \"%1\"").arg(QDir::toNativeSeparators(pdf)));
        break;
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
    pages.clear();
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
            pages.clear();
            return false;
        }
    }
    return true;
}

OrderExport::Status OrderExport::run(const QString& fileName, const QString& pdf, const QString& separateDir,
                                     QString& error)
{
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
    if (!separateDir.isEmpty() && !QDir().mkpath(separateDir)) {
        error = QStringLiteral("cannot write into \"%1\"").arg(separateDir);
        return Status::Unreadable;
    }

    const bool combined = separateDir.isEmpty();
    std::vector<std::unique_ptr<ReportPages>> reports;
    bool anyFailed = false;
    for (int i = 0; i < pages.size(); ++i) {
        const QString& pageName = pages[i];
        if (!m_actions.show(pageName, error) || !m_actions.open(file, error) || !m_actions.calculate(error))
            return Status::Unreadable;
        Entry entry;
        entry.page = pageName;
        entry.warning = shownWarning();
        anyFailed = anyFailed || !entry.warning.isEmpty();

        ReportJob job { m_actions.page()->reportName(), QString(), QString() };
        entry.report = job.report;
        const QList<MaskEntry> masks = masksOfReport(job.report);
        // A page without a report or template is still listed, so every entry of the file is seen.
        if (!job.report.isEmpty() && !masks.isEmpty()) {
            job.templateName = masks.first().name;
            TFormDrucken& preview = *m_window.printPreview();
            if (combined) {
                if (!prepareReport(preview, job, error))
                    return Status::Unreadable;
                reports.push_back(preview.laidOutCopy());
            } else {
                job.pdfPath = QDir(separateDir).filePath(fileNameFor(pageDescriptor(pageName)->caption));
                if (!printReport(preview, job, error))
                    return Status::Unreadable;
            }
            entry.templateName = job.templateName;
            entry.pages = preview.PageCount();
        }
        if (m_onEntry)
            m_onEntry(i + 1, int(pages.size()), entry);
    }
    if (combined && !writeCombined(pdf, reports)) {
        error = QStringLiteral("cannot write \"%1\"").arg(pdf);
        return Status::Unreadable;
    }
    return anyFailed ? Status::CalculationFailed : Status::Ok;
}

} // namespace Tessaro
