#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/Pages.h"
#include "app/Startup.h"
#include "app/catalogue/PageCatalog.h"
#include "cli/Command.h"
#include "cli/Driver.h"
#include "cli/Export.h"
#include "cli/Help.h"
#include "cli/Output.h"
#include "cli/Vary.h"
#include "maintenance/Installation.h"
#include "maintenance/SettingsPage.h"
#include "reports/preview/PrintPreview.h"
#include "reports/preview/ReportJob.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/DatabaseLists.h"
#include "shell/widgets/Page.h"

#include <QApplication>
#include <cstdio>

using namespace Tessaro;
using namespace Tessaro::Cli;

namespace {

int fail(const QString& reason, int status = 2)
{
    QString line = reason;
    line.replace(u'\n', u' ');
    std::fprintf(stderr, "tessaro-cli: %s\n", line.toLocal8Bit().constData());
    return status;
}

int printOut(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    if (args.size() == 1 && (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")))
        return printOut(helpText());
    if (args.size() == 1 && args[0] == QLatin1String("--version"))
        return printOut(versionText() + u'\n');
    Command command;
    QString error;
    if (!parseCommand(args, command, error))
        return fail(error);
    const bool exporting = command.mode == Command::Mode::Export;
    if (exporting && !command.pdf.isEmpty() && !outputWritable(command.pdf))
        return fail(QStringLiteral("cannot write \"%1\"").arg(command.pdf));
    if (!exporting && (!pageDescriptor(command.page) || !pageIsBuilt(command.page)))
        return fail(unknownPageMessage(command.page));
    const bool report = command.mode == Command::Mode::Report;
    if (report && !outputWritable(command.pdf))
        return fail(QStringLiteral("cannot write \"%1\"").arg(command.pdf));
    const bool varying = command.mode == Command::Mode::Vary;
    for (const QString& out : { command.csv, command.pdf })
        if (varying && !out.isEmpty() && !outputWritable(out))
            return fail(QStringLiteral("cannot write \"%1\"").arg(out));
    if (report && !reportPrintingAvailable())
        return fail(QStringLiteral("report printing is not available"));

    // Headless whatever the session offers: a window manager would decide about focus, and the
    // steps need the window to keep it. An explicit platform choice still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    Startup::setUpApplication();
    const NoPainting unseen;

    Dialogs::ScriptedSession dialogs;
    dialogs.setDeclining(true);
    dialogs.setRemembering(false);
    TFormMain window;
    if (!window.loadedOk())
        return fail(QStringLiteral("a program update is being installed; try again when it has finished"), 1);
    // The silent part of the program's installation check; the question and the repair tool need
    // a user, so what is still missing is only named.
    const QStringList missing = Installation::restoreFromInstallation();
    if (!missing.isEmpty()) {
        QStringList paths;
        for (const QString& entry : missing)
            paths.append(Installation::localPath(entry).isEmpty() ? entry : Installation::localPath(entry));
        std::fprintf(stderr, "tessaro-cli: files missing from the installation: %s\n",
                     paths.join(QStringLiteral(", ")).toLocal8Bit().constData());
    }
    Driver driver(window, dialogs);
    driver.start();
    // The update search that the settings may start with the window runs on in the background and
    // would ask its questions once the script answers them: a script never updates the program.
    if (auto* settings = window.findChild<SettingsPage*>())
        settings->abortUpdate();
    dialogs.setDeclining(false);
    // What a user would type into the preview's order panel before printing.
    if (!command.order.isEmpty())
        window.printPreview()->setOrderData(command.order);
    if (exporting)
        return runExport(window, driver, command);

    if (!driver.showPage(command.page, error) || !driver.checkSteps(command.steps, error))
        return fail(error);
    if (varying) {
        for (const Step& step : command.steps)
            if (!driver.runStep(step, error))
                return fail(error);
        return runVary(window, driver, command);
    }
    ReportJob job { driver.page()->reportName(), command.templateName, command.pdf };
    if (report && job.report.isEmpty())
        return fail(QStringLiteral("page \"%1\" prints no report").arg(command.page));
    if (report && !knowsTemplate(job.report, job.templateName, error))
        return fail(error);
    for (const Step& step : command.steps)
        if (!driver.runStep(step, error))
            return fail(error);
    if (report) {
        // The steps may have shown another tab: the print button names the report of the tab shown.
        job.report = driver.page()->reportName();
        if (job.report.isEmpty())
            return fail(QStringLiteral("page \"%1\" prints no report").arg(command.page));
        if (!knowsTemplate(job.report, job.templateName, error)
            || !printReport(*window.printPreview(), job, error))
            return fail(error);
    }

    // A script must tell a database it could not read from an entry that is not there.
    QList<Dialogs::Scripted::Record> messages = dialogs.log();
    if (databaseUnavailable())
        messages.append({ databaseFailureText() + QStringLiteral(": ") + appState().databaseError });
    const QByteArray json = resultJson(command.page, driver.page(), messages);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    std::fflush(stdout);
    return 0;
}
