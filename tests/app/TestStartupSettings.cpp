// What the stored settings stand for from the first moment of a run, before the settings page
// was ever shown: the letterhead, and a catalogue that an older version left.
#include "TestPaths.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "maintenance/SettingsPage.h"
#include "reports/document/MaskCatalogue.h"
#include "shell/core/Folders.h"
#include "shell/core/IniFile.h"
#include "shell/core/Settings.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Tessaro;

class TestStartupSettings : public QObject
{
    Q_OBJECT

    // A user's folder as an earlier run left it, and the window of the next start.
    std::unique_ptr<QTemporaryDir> m_home;

    QString seed()
    {
        m_home = std::make_unique<QTemporaryDir>();
        if (!m_home->isValid()
            || !TestSupport::seedUserFolder(QStringLiteral(TESSARO_INSTALL_TREE), m_home->path()))
            return {};
        qputenv("XDG_DATA_HOME", m_home->path().toLocal8Bit());
        return m_home->path() + QStringLiteral("/Tessaro/data/");
    }

private slots:
    void initTestCase() { Folders::setInstallFolderForTesting(QStringLiteral(TESSARO_INSTALL_TREE)); }

    void letterheadAtStart_data()
    {
        QTest::addColumn<QString>("head");
        QTest::addColumn<bool>("second");
        QTest::newRow("first") << "0" << false;
        QTest::newRow("second") << "1" << true;
        // As the settings page reads it: the second unless the first was chosen.
        QTest::newRow("not stored") << "" << true;
    }
    void letterheadAtStart()
    {
        QFETCH(QString, head);
        QFETCH(bool, second);
        const QString data = seed();
        QVERIFY(!data.isEmpty());
        IniFile data0(data + QStringLiteral("data0"));
        QVERIFY(head.isEmpty() ? data0.eraseSection(QStringLiteral("misc"))
                               : data0.writeString(QStringLiteral("misc"), QStringLiteral("head"), head));

        TFormMain window;
        QVERIFY(window.loadedOk());
        TestSupport::activate(&window);
        window.runStartupWork();
        QVERIFY(!window.findChild<SettingsPage*>());
        QWidget* first = window.findChild<QWidget*>(QStringLiteral("head_kv"));
        QWidget* other = window.findChild<QWidget*>(QStringLiteral("head_nex"));
        QCOMPARE(first->isVisible(), !second);
        QCOMPARE(other->isVisible(), second);
    }

    void olderCatalogueAtStart()
    {
        const QString data = seed();
        QVERIFY(!data.isEmpty());
        QCOMPARE(TestSupport::ageCatalogue(data + QStringLiteral("data1")), 4);
        IniFile data0(data + QStringLiteral("data0"));
        QVERIFY(
            data0.writeString(QStringLiteral("Masks"), QStringLiteral("Mask1Name"), QStringLiteral("Alt")));

        TFormMain window;
        QVERIFY(window.loadedOk());
        QVERIFY(!window.findChild<SettingsPage*>());
        QVERIFY(!masksOfReport(QStringLiteral("Mechanik Allgemein Klemmring")).isEmpty());
        for (const Settings::MaskEntry& e : Settings::masks())
            QVERIFY2(!e.group.startsWith(QStringLiteral("MechanikAllgemein")), qPrintable(e.group));
        QVERIFY(!IniFile(data + QStringLiteral("data0")).sectionExists(QStringLiteral("Masks")));
    }
};

QTEST_MAIN(TestStartupSettings)
#include "TestStartupSettings.moc"
