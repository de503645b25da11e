/*
 * Exercises the settings page of the shared main window: the letterhead choice, the tree that
 * picks panels, the update options, and the mask catalogue with its adding, deleting, moving,
 * restoring of defaults, backups, old group names and grid display. Every change is stored at once
 * and read back through the Settings functions, so slots depend on their order: letterhead expects
 * nothing stored yet, and later slots see the masks and template files earlier ones left.
 * ScriptedDialogs answers file and yes/no questions from queues, in the order they are asked, and
 * logs every message shown.
 */
#include "MainWindowFixture.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "maintenance/SettingsPage.h"
#include "reports/document/MaskCatalogue.h"
#include "reports/document/ReportInfo.h"
#include "shell/core/Folders.h"
#include "shell/core/ReverseStream.h"
#include "shell/core/Settings.h"
#include "shell/widgets/AppState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace Tessaro;

class TestSettingsPage : public QObject
{
    Q_OBJECT

    TestSupport::MainWindowFixture m_main;
    // Taken from the fixture in initTestCase and shared by all slots.
    TFormMain* m_window = nullptr;

    // Looks in the settings page first and falls back to the whole window; a name found nowhere is
    // logged so a failing test shows which control was missing.
    template<class T = QWidget> T* get(const QString& name)
    {
        // The calculator pages have controls of the same names; the settings page's come first.
        QWidget* settings = m_window->settingsPage();
        T* w = settings ? settings->findChild<T*>(name) : nullptr;
        if (!w)
            w = m_window->findChild<T*>(name);
        if (!w)
            qWarning("no %s", qPrintable(name));
        return w;
    }
    void click(const QString& name) { QTest::mouseClick(get(name), Qt::LeftButton); }
    QTableWidget* grid() { return get<QTableWidget>("StringGrid1"); }
    // A hidden label counts as no warning, even if it still holds old text.
    QString warning()
    {
        return get<QLabel>("Warning")->isHidden() ? QString() : get<QLabel>("Warning")->text();
    }

    void openSettings()
    {
        // Opens the page through the main menu only when it is not already the current one.
        if (m_window->currentPage() == get("TFrameEinstellungen"))
            return;
        click("MainMenuButton");
        click("Menu5Label");
    }
    // A template the user made in the mask folder, chosen with "...".
    QString chooseOwnTemplate(TestSupport::ScriptedDialogs& dialogs, const QString& fileName)
    {
        // Writes a minimal RTF file; if it cannot be opened nothing is queued and an empty path is
        // returned.
        const QString path = Folders::templatesFolder() + fileName;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write("{\\rtf1 }");
        f.close();
        dialogs.queueFileName(path);
        click("JvImgBtn1");
        return path;
    }
    void add(TestSupport::ScriptedDialogs& dialogs, const QString& group, const QString& name,
             const QString& file)
    {
        get<QComboBox>("MaskGroup")->setCurrentText(group);
        TestSupport::typeInto(get<QLineEdit>("MaskName"), name);
        // The location is cleared first, so a call with an empty file name leaves no mask chosen.
        get<QLineEdit>("MaskLocation")->clear();
        if (!file.isEmpty())
            chooseOwnTemplate(dialogs, file);
        click("BtnMaskAdd");
    }
    static int countOf(const QList<Settings::MaskEntry>& entries, const Settings::MaskEntry& e)
    {
        // Counts entries equal to e by MaskEntry's equality, so duplicates show up as a count
        // above 1.
        return int(std::count(entries.begin(), entries.end(), e));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_main.setUp());
        m_window = m_main.window();
    }
    void cleanupTestCase() { m_main.tearDown(); }

    // Runs first: nothing has stored a choice yet.
    void letterhead()
    {
        QVERIFY(get("head_kv")->isHidden());
        QVERIFY(!get("head_nex")->isHidden());
        // Before the page is opened the second letterhead is in effect and shown.
        QVERIFY(Settings::secondHead());

        openSettings();
        QCOMPARE(m_window->headline(), QStringLiteral("Einstellungen"));
        QCOMPARE(get<QStackedWidget>("Panels")->currentWidget(), get("Panel1"));
        QVERIFY(get<QRadioButton>("RBHead2")->isChecked());
        // Both choices show their picture, though the window has drawn only the one it shows.
        QVERIFY(!get<QLabel>("Image1")->pixmap().isNull());
        QVERIFY(!get<QLabel>("Image2")->pixmap().isNull());

        // The picture chooses as its radio button does, at once and stored.
        click("Image1");
        QVERIFY(!get<QLabel>("head_kv")->pixmap().isNull());
        QVERIFY(get<QRadioButton>("RBHead1")->isChecked());
        QVERIFY(!get("head_kv")->isHidden());
        QVERIFY(get("head_nex")->isHidden());
        QVERIFY(!Settings::secondHead());
        click("RBHead2");
        QVERIFY(get("head_kv")->isHidden());
        QVERIFY(!get("head_nex")->isHidden());
        QVERIFY(Settings::secondHead());
    }

    void treeChoosesPanels()
    {
        openSettings();
        auto* tree = get<QTreeWidget>("TreeView1");
        const char* panels[] = { "Panel1", "PanelMasks", "PanelUpdate", "PanelAbout" };
        // Visits the panels out of order, so each switch starts from a different panel; item index
        // i must show panels[i].
        for (int i : { 2, 1, 3, 0 }) {
            tree->setCurrentItem(tree->topLevelItem(i));
            QCOMPARE(get<QStackedWidget>("Panels")->currentWidget()->objectName(),
                     QString::fromLatin1(panels[i]));
        }
        QCOMPARE(get<QLabel>("LabelBuildVersion")->text(), QStringLiteral("2.95"));
        // "dd mmm yyyy  hh:nn:ss"
        QVERIFY(QRegularExpression(R"(^\d\d [A-Z][a-z]{2} \d{4}  \d\d:\d\d:\d\d$)")
                    .match(get<QLabel>("LabelBuildDate")->text())
                    .hasMatch());
        QVERIFY(get<QLabel>("LabelMail")->text().contains("mailto:"));
    }

    void updateOptionsStoredAtOnce()
    {
        openSettings();
        QVERIFY(!get("PanelDatabases")->isEnabled());
        QVERIFY(!get("BtnUpdAbort")->isEnabled());
        // Each click stores the option at once; two clicks return it to off.
        QVERIFY(!Settings::updateAtStart());
        click("CBUpSt");
        QVERIFY(Settings::updateAtStart());
        click("CBUpSt");
        QVERIFY(!Settings::updateAtStart());
        QVERIFY(get<QLabel>("LabelDBH")->text().startsWith("Lokale Version: "));
    }

    void addChecks()
    {
        openSettings();
        TestSupport::ScriptedDialogs dialogs;
        const QList<Settings::MaskEntry> before = Settings::masks();

        add(dialogs, "Statik", "", "eigen.rtf");
        QCOMPARE(warning(), QStringLiteral("Bitte Bezeichnung eingeben"));
        add(dialogs, "Statik", "Eigene", "");
        QCOMPARE(warning(), QStringLiteral("Bitte Maske auswählen"));
        // The last failing check's text remains.
        add(dialogs, "Statik", "", "");
        // With both missing, the mask check's text replaces the name check's, so the mask is
        // checked after the name.
        QCOMPARE(warning(), QStringLiteral("Bitte Maske auswählen"));
        QCOMPARE(Settings::masks(), before);

        add(dialogs, "Statik", "Eigene", "eigen.rtf");
        QCOMPARE(warning(), QString());
        // QDir compares the paths in normalised form, so a trailing separator makes no difference.
        QCOMPARE(QDir(dialogs.fileRequests().last().folder), QDir(Folders::templatesFolder()));
        // Stored by file name, as it lies in the mask folder.
        const Settings::MaskEntry own { "Eigene", "Statik", "eigen.rtf" };
        QCOMPARE(Settings::masks().last(), own);
        // The new row becomes the grid's current row.
        QCOMPARE(grid()->currentRow(), grid()->rowCount() - 1);

        add(dialogs, "Statik", "Eigene", "eigen.rtf");
        // Same name in the same group is refused, while the same name in another group is accepted
        // below, so names need only be unique within a group.
        QCOMPARE(warning(), QStringLiteral("Maske mit dieser Bezeichnung bereits vorhanden!"));
        QCOMPARE(countOf(Settings::masks(), own), 1);

        add(dialogs, "Hydraulik", "Eigene", "eigen.rtf");
        QCOMPARE(warning(), QString());
        QCOMPARE(Settings::masks().last(), (Settings::MaskEntry { "Eigene", "Hydraulik", "eigen.rtf" }));

        // Delete takes the selected row only.
        grid()->selectRow(grid()->rowCount() - 1);
        click("BtnMaskDel");
        QList<Settings::MaskEntry> expected = before;
        expected.append(own);
        QCOMPARE(Settings::masks(), expected);
        grid()->selectRow(grid()->rowCount() - 1);
        click("BtnMaskDel");
        QCOMPARE(Settings::masks(), before);
    }

    void moves()
    {
        openSettings();
        const QList<Settings::MaskEntry> start = Settings::masks();
        // At least three rows make the first, a middle and the last row different rows.
        QVERIFY(start.size() >= 3);
        const int last = int(start.size()) - 1;

        // Up and Top on the first row, and Down and Bottom on the last, change nothing.
        grid()->selectRow(0);
        click("BtnMaskUp");
        click("BtnMaskTop");
        QCOMPARE(Settings::masks(), start);
        QCOMPARE(grid()->currentRow(), 0);
        grid()->selectRow(last);
        click("BtnMaskDown");
        click("BtnMaskBottom");
        QCOMPARE(Settings::masks(), start);

        grid()->selectRow(1);
        click("BtnMaskUp");
        QList<Settings::MaskEntry> expected = start;
        // For rows A, B, C, Up on row 1 gives B, A, C with row 0 current.
        expected.swapItemsAt(0, 1);
        QCOMPARE(Settings::masks(), expected);
        QCOMPARE(grid()->currentRow(), 0);
        click("BtnMaskDown");
        QCOMPARE(Settings::masks(), start);

        // To the end and back to the top: the row travels, the others keep their order.
        grid()->selectRow(1);
        click("BtnMaskBottom");
        expected = start;
        // For A, B, C, D, Bottom on row 1 gives A, C, D, B; Top on the last row then gives B, A,
        // C, D, and Down restores A, B, C, D.
        expected.move(1, last);
        QCOMPARE(Settings::masks(), expected);
        QCOMPARE(grid()->currentRow(), last);
        click("BtnMaskTop");
        expected.move(last, 0);
        QCOMPARE(Settings::masks(), expected);
        click("BtnMaskDown");
        QCOMPARE(Settings::masks(), start);
    }

    void restoreDefaults()
    {
        openSettings();
        TestSupport::ScriptedDialogs dialogs;
        const QList<CatalogueTemplate> defaults = defaultTemplates();
        QCOMPARE(defaults.size(), 20);

        // A user's own Hydraulik template at the top, and a broken default file.
        add(dialogs, "Hydraulik", "Eigene", "eigen.rtf");
        grid()->selectRow(grid()->rowCount() - 1);
        click("BtnMaskTop");
        // The first default's file is overwritten with bytes that are not RTF.
        const QString damaged = Folders::templatesFolder() + defaults.first().file;
        {
            QFile f(damaged);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("kaputt");
        }
        const QList<Settings::MaskEntry> before = Settings::masks();

        // Cancelling changes nothing; the question lists every default file after "/Masken/", the
        // first default first, twenty in all.
        dialogs.queueAnswer(Dialogs::Answer::Cancel);
        click("BtnMaskRel");
        QCOMPARE(Settings::masks(), before);
        const QString question = dialogs.log().last().text;
        QVERIFY(question.startsWith("Folgende Masken werden wiederhergestellt:\n/Masken/"
                                    + defaults.first().file + "\n"));
        QVERIFY(question.endsWith("\nExistierende Dateien werden überschrieben!\nFortfahren?"));
        QCOMPARE(question.count("/Masken/"), 20);

        // The restore is confirmed twice; the result still has exactly 21 rows, the user's own row
        // first and then the twenty defaults in their order, so a second restore adds nothing
        // twice.
        for (int round = 0; round < 2; ++round) {
            dialogs.queueAnswer(Dialogs::Answer::Ok);
            click("BtnMaskRel");
        }
        const QList<Settings::MaskEntry> after = Settings::masks();
        QCOMPARE(after.size(), 21);
        QCOMPARE(after.first(), (Settings::MaskEntry { "Eigene", "Hydraulik", "eigen.rtf" }));
        for (int i = 0; i < 20; ++i) {
            const Settings::MaskEntry e { defaults[i].name, defaults[i].group, defaults[i].file };
            QCOMPARE(after[i + 1], e);
        }
        // The catalogue order decides which mask a report lists first.
        QCOMPARE(masksOfReport("Hydraulik").first().name, QStringLiteral("Eigene"));

        QFile restored(damaged);
        QVERIFY(restored.open(QIODevice::ReadOnly));
        // The damaged file has been written again as RTF.
        QVERIFY(restored.readAll().startsWith("{\\rtf"));
    }

    // Backups are written for "dev" only; a restore that meets an unreadable backup stops there
    // with the system's message and keeps what it restored before.
    void backupsAndInterruptedRestore()
    {
        const QList<CatalogueTemplate> defaults = defaultTemplates();
        const auto bytesOf = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // get returns a QWidget, so the page is cast to reach Fix.
        auto* page = static_cast<SettingsPage*>(get("TFrameEinstellungen"));
        openSettings();
        page->Fix();
        QVERIFY(get("BtnCreateMaskBackup")->isHidden());
        appState().rightsLevel = QStringLiteral("dev");
        // Fix is called again after the rights level changes, so the backup button is shown for
        // dev.
        page->Fix();
        QVERIFY(!get("BtnCreateMaskBackup")->isHidden());

        // The first template is changed before the backup, so the backup holds the edited bytes
        // and not the shipped ones.
        const QString firstTemplate = Folders::templatesFolder() + defaults[0].file;
        {
            QFile f(firstTemplate);
            QVERIFY(f.open(QIODevice::Append));
            f.write("{\\par geändert}");
        }
        const QByteArray edited = bytesOf(firstTemplate);
        click("BtnCreateMaskBackup");
        // Each backup read through reverseStream must equal its template byte for byte.
        for (const CatalogueTemplate& t : defaults)
            QCOMPARE(reverseStream(bytesOf(Folders::dataFolder() + t.backup)),
                     bytesOf(Folders::templatesFolder() + t.file));

        // Third backup gone: the first two templates come back, the third and later stay as they are.
        QVERIFY(QFile::remove(Folders::dataFolder() + defaults[2].backup));
        QVERIFY(QFile::remove(Folders::templatesFolder() + defaults[1].file));
        // The fourth template is removed without checking, and must stay missing because the
        // restore stops at the third backup.
        QFile::remove(Folders::templatesFolder() + defaults[3].file);
        TestSupport::ScriptedDialogs dialogs;
        dialogs.queueAnswer(Dialogs::Answer::Ok);
        click("BtnMaskRel");
        // Two messages are logged: the question, and the non-empty text of the error that stopped
        // the restore.
        QCOMPARE(dialogs.log().size(), 2);
        QVERIFY(!dialogs.log().last().text.isEmpty());
        // The first template comes back as the edited bytes from the backup, not as the shipped
        // file.
        QCOMPARE(bytesOf(firstTemplate), edited);
        QVERIFY(QFile::exists(Folders::templatesFolder() + defaults[1].file));
        QVERIFY(!QFile::exists(Folders::templatesFolder() + defaults[3].file));

        // The backup written back from the template makes the restore whole again.
        click("BtnCreateMaskBackup");
        QVERIFY(QFile::exists(Folders::dataFolder() + defaults[2].backup));
        // Cleared so the slots that follow run without dev rights.
        appState().rightsLevel.clear();
    }

    // A page loads the catalogue as an older version left it.
    void oldGroupNames()
    {
        QList<Settings::MaskEntry> old = Settings::masks();
        // The group name has no space between its parts, and the file is kept as stored,
        // ".\\alt.rtf".
        old.prepend({ "Alt", "MechanikAllgemein Klemmring", ".\\alt.rtf" });
        QVERIFY(Settings::setMasks(old));
        // Building a page rewrites the stored group name, while name and file stay as they were.
        SettingsPage page;
        const Settings::MaskEntry renamed { "Alt", "Mechanik Allgemein Klemmring", ".\\alt.rtf" };
        QCOMPARE(Settings::masks().first(), renamed);
        QCOMPARE(masksOfReport("Mechanik Allgemein Klemmring").first(), renamed);
        QCOMPARE(page.findChild<QTableWidget*>("StringGrid1")->item(0, 0)->text(),
                 QStringLiteral("Mechanik Allgemein Klemmring"));
    }

    // The four groups that begin "Mechanik Allgemein" read differently in the grid, and the full
    // name is a tooltip away.
    void groupColumnTellsGroupsApart()
    {
        openSettings();
        QTableWidget* g = grid();
        // The room for text is the column width minus the focus frame margin on each side and 2
        // more pixels.
        const int width
            = g->columnWidth(0) - 2 * g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) - 2;
        QSet<QString> groups;
        QSet<QString> shown;
        for (int r = 0; r < g->rowCount(); ++r) {
            const QString group = g->item(r, 0)->text();
            if (!group.startsWith(QStringLiteral("Mechanik Allgemein ")))
                continue;
            groups.insert(group);
            QCOMPARE(g->item(r, 0)->toolTip(), group);
            // Elided the way the grid draws it; four distinct shown texts mean no two groups look
            // alike.
            shown.insert(g->fontMetrics().elidedText(group, g->textElideMode(), width));
        }
        QCOMPARE(groups.size(), 4);
        QCOMPARE(shown.size(), 4);
    }
};

QTEST_MAIN(TestSettingsPage)
#include "TestSettingsPage.moc"
