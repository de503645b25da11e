/*
 * Lets the order export drive the main window through the same Driver a script uses, so pages are
 * shown, files opened and calculations started as a user would do it. DriverActions adapts the
 * Driver to the actions OrderExport calls, and runExport hands it to OrderExport together with a
 * callback that writes one line per finished entry. The status that OrderExport::run returns
 * becomes the process exit status as it stands.
 */
#include "cli/Export.h"

#include "app/OrderExport.h"
#include "cli/Driver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace Tessaro::Cli {

namespace {

    void complain(const QString& reason)
    {
        std::fprintf(stderr, "tessaro-cli: %s\n", reason.toLocal8Bit().constData());
    }

    void writeLine(const QJsonObject& o)
    {
        // Compact JSON has no line breaks, so the added newline gives exactly one object per line;
        // flushing each line lets a reader see an entry as soon as it is done, not when the buffer
        // fills.
        const QByteArray line = QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fflush(stdout);
    }

    // Each entry as a user would handle it: the page's button, "Öffnen" with the file, "Berechnen".
    class DriverActions : public OrderExport::Actions
    {
    public:
        explicit DriverActions(Driver& driver)
            : m_driver(driver)
        {
        }
        bool show(const QString& pageName, QString& error) override
        {
            return m_driver.showPage(pageName, error);
        }
        bool open(const QString& file, QString& error) override
        {
            // Going through runStep means checkStep first makes sure the current page has a
            // BtnOpen button; the absolute file name is then queued for the scripted file dialog
            // before the click.
            Step open;
            open.kind = Step::Kind::Open;
            open.name = file;
            // The source only appears in error messages, written like the step a user would type.
            open.source = QLatin1String("open:") + file;
            return m_driver.runStep(open, error);
        }
        bool calculate(QString& error) override
        {
            Step calculate;
            calculate.kind = Step::Kind::Click;
            calculate.name = QStringLiteral("BtnBerechnen");
            calculate.source = QStringLiteral("click:BtnBerechnen");
            return m_driver.runStep(calculate, error);
        }
        Page* page() const override { return m_driver.page(); }

    private:
        Driver& m_driver;
    };

} // namespace

int runExport(TFormMain& window, Driver& driver, const Command& command)
{
    DriverActions actions(driver);
    OrderExport order(window, actions);
    // Called once per finished entry; the two ints are not used here. Template and warning are
    // left out when empty, so a line only carries what the entry has.
    order.onEntry([](int, int, const OrderExport::Entry& e) {
        QJsonObject line { { QStringLiteral("page"), e.page }, { QStringLiteral("report"), e.report } };
        if (!e.templateName.isEmpty())
            line.insert(QStringLiteral("template"), e.templateName);
        line.insert(QStringLiteral("pages"), e.pages);
        if (!e.warning.isEmpty())
            line.insert(QStringLiteral("warning"), e.warning);
        writeLine(line);
    });
    QString error;
    const OrderExport::Status status = order.run(command.file, command.pdf, command.separateDir, error);
    // Only an unreadable file gets its reason on standard error; any other status is returned
    // without a message here.
    if (status == OrderExport::Status::Unreadable)
        complain(error);
    // The enum's values are used directly as exit codes.
    return int(status);
}

} // namespace Tessaro::Cli
