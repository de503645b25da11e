/*
 * Builds one TFormMain in initTestCase, with per-user folders under a temporary home and the
 * installation's database folder, and every later slot works on that same window. QTest runs the
 * slots in declaration order, so each one finds whatever page, menu or warning state the one
 * before it left. The helpers look controls up by object name anywhere below the window and click
 * at a widget's centre unless given a point. A navigation button counts as highlighted only when
 * its font is both bold and underlined.
 */
#include "TestPaths.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "app/Pages.h"
#include "app/Startup.h"
#include "app/catalogue/PageCatalog.h"
#include "shell/core/Folders.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/Page.h"
#include "shell/widgets/WarningLine.h"

#include <QApplication>
#include <QDate>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;

class TestMainWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Created in initTestCase and deleted in cleanupTestCase; all slots share it.
    TFormMain* m_window = nullptr;

    // findChild searches recursively below the window, so a control can be reached by name
    // whatever frame it sits in.
    ClickLabel* button(const char* name)
    {
        return m_window->findChild<ClickLabel*>(QString::fromLatin1(name));
    }
    QWidget* widget(const char* name) { return m_window->findChild<QWidget*>(QString::fromLatin1(name)); }
    QLabel* warning() { return m_window->findChild<QLabel*>("Warning"); }
    // A default QPoint is null, so a call without a position clicks the widget's centre; an
    // explicit (0, 0) is null too and also lands on the centre.
    void click(QWidget* w, QPoint pos = {})
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, pos.isNull() ? w->rect().center() : pos);
    }
    // Needs both attributes; a button that is only bold or only underlined counts as not
    // highlighted.
    bool highlighted(ClickLabel* b) { return b->font().bold() && b->font().underline(); }

private slots:
    void initTestCase()
    {
        // The window sets up per-user folders while it loads; keep them out of the real home.
        qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
        // With the installation's database: a window without one keeps "SQL Fehler" up.
        Folders::setInstallFolderForTesting(QStringLiteral(TESSARO_INSTALL_TREE));
        // The application-wide setup runs before the window exists, and the two buttons are
        // checked while still disabled, so that their being enabled later can only come from the
        // start-up work.
        Startup::setUpApplication();
        m_window = new TFormMain;
        QVERIFY(m_window->loadedOk());
        // Nothing can be reached before the start-up work has run.
        QVERIFY(!button("BtnVolumenstrom")->isEnabled());
        QVERIFY(!button("MainMenuButton")->isEnabled());
        TestSupport::activate(m_window);
        // QTRY_VERIFY keeps processing events and re-checking until its timeout, which lets
        // start-up work that runs only after activation complete.
        QTRY_VERIFY(m_window->startupDone());
    }
    void cleanupTestCase() { delete m_window; }

    void startupWork()
    {
        QCOMPARE(m_window->size(), QSize(840, 630));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Tessaro!  -  2.95"));
        // The expected year is taken from today's date at run time, so the check holds in any
        // year.
        QCOMPARE(m_window->findChild<QLabel*>("Label_Version")->text(),
                 QStringLiteral("Version 2.95  -  %1").arg(QDate::currentDate().year()));
        QVERIFY(widget("lock")->isHidden());
        QVERIFY(button("BtnVolumenstrom")->isEnabled());
        QVERIFY(button("MainMenuButton")->isEnabled());
        // Bogensiebe is visible but never offered.
        QVERIFY(!button("BtnBogensiebe")->isHidden());
        QVERIFY(!button("BtnBogensiebe")->isEnabled());
        // Running the start-up work again changes nothing.
        m_window->runStartupWork();
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Tessaro!  -  2.95"));
    }

    void pageButtonTogglesItsPage()
    {
        QWidget* page = findPage("FrameVolumenstrom");
        QVERIFY(page);
        QVERIFY(page->isHidden());
        showWarning(true, "Feld muss eine Zahl sein!");
        click(button("BtnVolumenstrom"));
        QVERIFY(page->isVisible());
        // The page fills the window's lower right: 160 + 680 = 840 and 130 + 500 = 630, the width
        // and height checked in startupWork.
        QCOMPARE(page->geometry(), QRect(160, 130, 680, 500));
        QCOMPARE(m_window->headline(), QStringLiteral("Umrechnung  -  Volumenstrom"));
        QVERIFY(highlighted(button("BtnVolumenstrom")));
        // The warning set before the click is gone after the page change, so switching pages
        // clears it.
        QVERIFY(warning()->isHidden());

        // A second click hides the page again.
        showWarning(true, "x");
        click(button("BtnVolumenstrom"));
        QVERIFY(page->isHidden());
        QVERIFY(!m_window->currentPage());
        // trimmed() is used because an empty headline may still hold spaces.
        QCOMPARE(m_window->headline().trimmed(), QString());
        QVERIFY(!highlighted(button("BtnVolumenstrom")));
        QVERIFY(warning()->isHidden());
    }

    void longWarningIsReadable()
    {
        QLabel* w = warning();
        const QRect before = w->geometry();
        const char* texts[]
            = { "Fehler! Bitte Eingaben überprüfen", "Maximaler Wert für Temperatur ist 550°C" };
        for (const char* text : texts) {
            showWarning(true, QString::fromUtf8(text));
            QVERIFY2(w->contentsRect().width() >= w->fontMetrics().horizontalAdvance(w->text()), text);
        }
        // Its right end stays at the right end of the headline bar.
        QCOMPARE(w->geometry().right(), widget("HeadlineBG")->width() - 7);
        QCOMPARE(w->geometry(), before);
        showWarning(false);
    }

    void showPageSwitchesBetweenPages()
    {
        // A second page, as any later page would be shown.
        auto* other = new Page("FrameOther", m_window);
        other->hide();
        ClickLabel* b = button("BtnVolumenstrom");
        ClickLabel* b2 = button("BtnGewicht");
        m_window->ShowPage(b, findPage("FrameVolumenstrom"), "eins", true);
        m_window->ShowPage(b2, other, "zwei", false);
        QVERIFY(findPage("FrameVolumenstrom")->isHidden());
        QVERIFY(other->isVisible());
        QVERIFY(highlighted(b2) && !highlighted(b));
        QCOMPARE(m_window->headline(), QStringLiteral("zwei"));
        m_window->ShowPage(b2, other, "zwei", true);
        QVERIFY(!m_window->currentPage());
        // Deleted only once it is no longer the current page.
        delete other;
    }

    // Pages and navigation in one family, headings in another, and nothing falls back to a third.
    void fontsResolveToTwoFamilies()
    {
        for (const PageDescriptor& d : pageDescriptors()) {
            // Descriptors of pages that are not built still have a button, so only the button font
            // is checked for them.
            if (pageIsBuilt(d.objectName))
                QVERIFY(findPage(d.objectName));
            QCOMPARE(QFontInfo(button(qPrintable(d.button))->font()).family(), QStringLiteral("Carlito"));
        }
        QVERIFY(m_window->settingsPage());
        const QString fieldLabel
            = QFontInfo(findPage("FrameMechanik")->findChild<QLabel*>()->font()).family();
        QCOMPARE(fieldLabel, QStringLiteral("Carlito"));
        for (const char* heading : { "Headline1", "JvGradientHeaderPanel4", "Warning", "LabelTitle" }) {
            auto* label = m_window->findChild<QLabel*>(QString::fromLatin1(heading));
            QVERIFY2(label, heading);
            QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("Liberation Sans"));
        }
        const QStringList families { "Carlito", "Liberation Sans" };
        // Goes through every widget below the window, so a single widget with a third family fails
        // the test and reports its name and family.
        for (const QWidget* w : m_window->findChildren<QWidget*>())
            QVERIFY2(families.contains(QFontInfo(w->font()).family()),
                     qPrintable(w->objectName() + ": " + QFontInfo(w->font()).family()));
    }

    // The software centre's description names the pages the navigation offers, and no other.
    void appStreamNamesOfferedPages()
    {
        QFile file(
            QStringLiteral(TESSARO_TEST_DATA "/../../resources/desktop/de.korvane.tessaro.metainfo.xml.in"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // Takes the text between the first opening tag and the next closing tag; if either tag is
        // missing the result is empty and the next check fails.
        const QString description = text.section(QStringLiteral("<description>"), 1)
                                        .section(QStringLiteral("</description>"), 0, 0);
        QVERIFY(!description.isEmpty());
        for (const PageDescriptor& d : pageDescriptors()) {
            // The check runs both ways: a disabled button whose caption appears fails as much as
            // an enabled button whose caption is missing.
            const bool offered = button(qPrintable(d.button))->isEnabled();
            QVERIFY2(description.contains(d.caption) == offered, qPrintable(d.caption));
        }
    }

    void menuOpensAndCloses()
    {
        QWidget* menu = widget("MainMenu");
        QWidget* shadow = widget("MainMenuShadow");
        QVERIFY(menu->isHidden());
        click(button("MainMenuButton"));
        QVERIFY(menu->isVisible());
        QVERIFY(shadow->isVisible());
        QCOMPARE(m_window->menuButtonLook(), TFormMain::MenuLook::Open);

        // Hovering the menu button while the menu is open keeps the open look.
        QTest::mouseMove(button("MainMenuButton"));
        QCOMPARE(m_window->menuButtonLook(), TFormMain::MenuLook::Open);

        // A click inside the menu (not on an entry) leaves it open; movement alone never closes it.
        click(menu, QPoint(75, 297));
        QVERIFY(menu->isVisible());
        QTest::mouseMove(m_window, QPoint(100, 600));
        QVERIFY(menu->isVisible());

        // A press outside closes it.
        QTest::mousePress(m_window, Qt::LeftButton, {}, QPoint(300, 50));
        QVERIFY(menu->isHidden());
        QVERIFY(shadow->isHidden());
        QCOMPARE(m_window->menuButtonLook(), TFormMain::MenuLook::Normal);
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, QPoint(300, 50));

        // Choosing an entry closes the menu as well.
        click(button("MainMenuButton"));
        // The menu is opened first because entries are only clicked while it is shown.
        click(m_window->findChild<QWidget*>("Menu1"));
        QVERIFY(menu->isHidden());
    }

    void menuEntriesOpenReferenceWindows_data()
    {
        // Each row names the menu entry to click, the object name of the reference window it
        // opens, and that window's expected title.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("1") << "Menu1"
                           << "FormProfile"
                           << "Profile";
        QTest::newRow("2") << "Menu2"
                           << "FormWerkstoffe"
                           << "Werkstoffe";
        QTest::newRow("3") << "Menu3"
                           << "FormSattellisteDB"
                           << "Sattelliste";
        QTest::newRow("4") << "Menu4"
                           << "FormHarzfaengerDB"
                           << "Harzfänger";
    }
    void menuEntriesOpenReferenceWindows()
    {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        click(button("MainMenuButton"));
        click(m_window->findChild<QWidget*>(entry));
        QWidget* w = m_window->findChild<QWidget*>(window);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        // The window is found as a child of the main window yet is its own top-level window.
        QVERIFY(w->isWindow());
        QCOMPARE(w->windowTitle(), caption);
        // Hidden again so later rows and slots start with no reference window on screen.
        w->hide();
    }

    void menuButtonHoverLook()
    {
        QVERIFY(widget("MainMenu")->isHidden());
        // Local, scene and global positions are all (5, 5); the enter and leave events are sent
        // directly, so no real pointer movement is needed.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(button("MainMenuButton"), &enter);
        QCOMPARE(m_window->menuButtonLook(), TFormMain::MenuLook::Hover);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button("MainMenuButton"), &leave);
        QCOMPARE(m_window->menuButtonLook(), TFormMain::MenuLook::Normal);
    }
};

QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
