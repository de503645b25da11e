// The titles that window managers show. Qt's X11 platform writes _NET_WM_NAME itself and adds the
// application's display name unless the title already ends with it, so windowTitle() cannot tell;
// this test reads the property from the X server (under Xvfb, with xprop) as a window manager does.
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "reports/preview/PrintPreview.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;

namespace {

// The window's _NET_WM_NAME as xprop prints it: _NET_WM_NAME(UTF8_STRING) = "text".
QString netWmName(const QWidget* window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                { QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("_NET_WM_NAME") });
    if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0)
        return QStringLiteral("<xprop failed: %1>").arg(QString::fromLocal8Bit(xprop.readAllStandardError()));
    const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype first = line.indexOf(u'"');
    return first < 0 ? line : line.mid(first + 1, line.lastIndexOf(u'"') - first - 1);
}

} // namespace

class TestWindowTitles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
        Startup::setUpApplication();
    }

    void titlesAsShown()
    {
        TFormMain window;
        QVERIFY(window.loadedOk());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.startupDone());
        QTRY_COMPARE(netWmName(&window), QStringLiteral("Tessaro!  -  2.95"));

        PrintPreview* preview = window.printPreview();
        preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        QTRY_COMPARE(netWmName(preview), QStringLiteral("Drucken"));
    }
};

QTEST_MAIN(TestWindowTitles)
#include "TestWindowTitles.moc"
