/*
 * Runs the vary mode on the page the driver shows. A Variation::Sweep gets the varied field, the
 * shown fields and the values. It is then run, and each point's JSON line goes to stdout from the
 * callback. CSV and PDF files are then written from the collected points. Setup and file errors
 * return 2 through fail. A short write to stdout only makes the result 1, and this is decided
 * after the files are written.
 */
#include "cli/Vary.h"

#include "app/MainWindow.h"
#include "app/Variation.h"
#include "app/VariationReport.h"
#include "app/catalogue/PageCatalog.h"
#include "cli/Driver.h"
#include "cli/Output.h"
#include "reports/preview/PrintPreview.h"
#include "shell/core/VariantValues.h"
#include "shell/widgets/Page.h"

#include <cstdio>

namespace Tessaro::Cli {

namespace {

    int fail(const QString& reason)
    {
        std::fprintf(stderr, "tessaro-cli: %s\n", reason.toLocal8Bit().constData());
        return 2;
    }

} // namespace

int runVary(TFormMain& window, Driver& driver, const Command& command)
{
    Variation::Sweep sweep(driver.page());
    QString error;
    if (!sweep.setVaried(command.varied, error))
        return fail(error);
    QStringList shown = command.shown;
    // When no fields are named, every result field of the page is shown.
    if (shown.isEmpty())
        for (const Variation::FieldInfo& f : Variation::resultFields(driver.page()))
            shown.append(f.name);
    if (!sweep.setShown(shown, error))
        return fail(error);
    const QStringList values = sweep.values(command.values, error, false);
    if (values.isEmpty())
        return fail(error);

    bool written = true;
    const QList<Variation::Point> points = sweep.run(values, [&](int, const Variation::Point& p) {
        const QByteArray line = pointJson(sweep, p);
        written
            = std::fwrite(line.constData(), 1, size_t(line.size()), stdout) == size_t(line.size()) && written;
        return true;
    });
    written = std::fflush(stdout) == 0 && written;
    if (!command.csv.isEmpty() && !Variants::writeCsv(command.csv, sweep.csvHeader(), sweep.csvRows(points)))
        return fail(QStringLiteral("cannot write \"%1\"").arg(command.csv));
    const PageDescriptor* d = pageDescriptor(command.page);
    // The PDF title is the page's catalogue caption, or the page name as given when the catalogue
    // has no descriptor for it.
    if (!command.pdf.isEmpty()
        && !Variation::writePdf(command.pdf, d ? d->caption : command.page, sweep, points,
                                window.printPreview()->orderData(), error))
        return fail(error);
    return written ? 0 : 1;
}

} // namespace Tessaro::Cli
