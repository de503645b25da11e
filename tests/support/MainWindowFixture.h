#pragma once

#include <QString>
#include <QTemporaryDir>

namespace Tessaro {
class TFormMain;
}

namespace Tessaro::TestSupport {

// The whole main window as a user starts it, in a per-user folder of its own that is seeded from
// the installation (data, templates and their backups), shown and active, its start-up done.
class MainWindowFixture
{
public:
    // false when the folder could not be seeded or the window did not load or start. Call from
    // initTestCase.
    bool setUp();
    void tearDown();

    TFormMain* window() const { return m_window; }
    QString home() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
    TFormMain* m_window = nullptr;
};

} // namespace Tessaro::TestSupport
