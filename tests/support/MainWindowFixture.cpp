#include "MainWindowFixture.h"

#include "TestPaths.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "shell/core/Folders.h"

#include <QFile>
#include <QTest>

namespace Tessaro::TestSupport {

bool MainWindowFixture::setUp()
{
    // The window sets up per-user folders while it loads; they stay out of the real home.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
    Folders::setInstallFolderForTesting(QStringLiteral(TESSARO_INSTALL_TREE));
    Folders::setAppDataFolderForTesting(m_home.path());
    if (!seedUserFolder(QStringLiteral(TESSARO_INSTALL_TREE), m_home.path()))
        return false;
    m_window = new TFormMain;
    if (!m_window->loadedOk())
        return false;
    activate(m_window);
    return QTest::qWaitFor([this] { return m_window->startupDone(); });
}

void MainWindowFixture::tearDown()
{
    delete m_window;
    m_window = nullptr;
}

} // namespace Tessaro::TestSupport
