/*
 * Prepares print tests in order: seed points the program's folders at a temporary home, copies the
 * installation there and opens its database copy; setUp then builds the page and routes the print
 * hook to one real preview window. clickPrint and printPdf press the page's print button and
 * export what the preview shows. tearDown clears the hook before the preview and the page go.
 */
#include "PrintFixture.h"

#include "TestPaths.h"
#include "refdata/RefData.h"
#include "reports/document/ReportVariables.h"
#include "reports/preview/PrintPreview.h"
#include "shell/core/Folders.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/DatabaseLists.h"
#include "shell/widgets/PrintHook.h"

#include <QFile>
#include <QRegularExpression>

namespace Tessaro::TestSupport {

bool PrintFixture::seed()
{
    // If either temporary folder could not be made, there is nowhere to seed or to write PDFs.
    if (!m_home.isValid() || !m_out.isValid())
        return false;
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
    Folders::setInstallFolderForTesting(QStringLiteral(TESSARO_INSTALL_TREE));
    Folders::setAppDataFolderForTesting(m_home.path());
    if (!seedUserFolder(QStringLiteral(TESSARO_INSTALL_TREE), m_home.path()))
        return false;
    // Paths are worked out only after the overrides are set and the folder is seeded, so they
    // point into the temporary home.
    Folders::computePaths();
    Folders::rewriteSettingsFiles();
    RefData::instance().useEmbedded(m_home.filePath(QStringLiteral("Tessaro/Datenbanken/tessaro.sqlite")));
    return true;
}

void PrintFixture::showPreviewOnPrint()
{
    m_preview = new PrintPreview;
    // The report text is also kept in currentReport() before the preview shows it.
    setPrintPreviewShower([this](const QString& report) {
        currentReport() = report;
        m_preview->showReport(report);
    });
}

Page* PrintFixture::withReferenceLists(Page* page)
{
    RefData& db = RefData::instance();
    appState().profileList = db.SQLgetList(QStringLiteral("profile"), QStringLiteral("Profil"));
    appState().materialList = db.SQLgetList(QStringLiteral("werkstoffe"), QStringLiteral("Werkstoff"));
    fillProfileMaterialLists(page);
    return page;
}

void PrintFixture::tearDown()
{
    // The hook captures this and the preview, so it is cleared before the preview is deleted.
    setPrintPreviewShower({});
    delete m_preview;
    m_preview = nullptr;
    m_page.tearDown();
}

void PrintFixture::clickPrint()
{
    m_preview->close();
    m_page.click(QStringLiteral("BtnPrint"));
}

QString PrintFixture::printPdf(const QString& name)
{
    clickPrint();
    if (!m_preview->missingTemplate().isEmpty())
        return {};
    const QString pdf = outPath(name);
    return m_preview->exportPdf(pdf) ? pdf : QString();
}

QStringList leftoverPlaceholders(const QString& text)
{
    static const QStringList order = {
        QStringLiteral("%customer%"),     QStringLiteral("%ordernumber%"), QStringLiteral("%workingnumber%"),
        QStringLiteral("%manufacturer%"), QStringLiteral("%object%"),      QStringLiteral("%drawingnumber%"),
        QStringLiteral("%rev%")
    };
    // Matches any run of letters, digits and underscores between two percent signs. Each name is
    // listed once, and the seven order placeholders are skipped.
    static const QRegularExpression token(QStringLiteral("%[A-Za-z0-9_]+%"));
    QStringList found;
    for (auto it = token.globalMatch(text); it.hasNext();) {
        const QString t = it.next().captured();
        if (!order.contains(t) && !found.contains(t))
            found.append(t);
    }
    return found;
}

} // namespace Tessaro::TestSupport
