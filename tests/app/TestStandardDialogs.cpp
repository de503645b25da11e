#include "TestPaths.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "reports/preview/PrintPreview.h"
#include "shell/core/Folders.h"
#include "shell/core/Settings.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/CalcFile.h"
#include "shell/widgets/Dialogs.h"
#include "shell/widgets/Page.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;
using Dialogs::FileKind;
using Dialogs::FileRequest;

// The standard dialogs as the user meets them: in German, starting where the user last was, and
// offering a name for what is saved.
class TestStandardDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QTemporaryDir m_elsewhere; // the process's working folder, where no dialog may start
    QTemporaryDir m_work;
    TFormMain* m_window = nullptr;

    static QStringList buttonTexts(const QList<QAbstractButton*>& buttons)
    {
        QStringList texts;
        for (const QAbstractButton* b : buttons)
            texts.append(QString(b->text()).remove(u'&'));
        texts.sort();
        return texts;
    }

    static QString documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

    static FileRequest request(FileKind kind, const QString& defaultFolder = {})
    {
        FileRequest r;
        r.kind = kind;
        r.defaultFolder = defaultFolder;
        return r;
    }

    // The folder the handler was asked to start in.
    static QString startedIn(const FileRequest& r, const QString& chosen = {})
    {
        TestSupport::ScriptedDialogs dialogs;
        if (!chosen.isEmpty())
            dialogs.queueFileName(chosen);
        Dialogs::openFileName(r);
        return dialogs.fileRequests().constLast().folder;
    }

    QString folder(const QString& name)
    {
        const QString path = m_work.filePath(name);
        QDir().mkpath(path);
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid() && m_elsewhere.isValid() && m_work.isValid());
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(".config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
        QDir::setCurrent(m_elsewhere.path());
        QVERIFY(QDir(m_home.path()).mkpath(documents()));
        Folders::setInstallFolderForTesting(QStringLiteral(TESSARO_INSTALL_TREE));
        Folders::setAppDataFolderForTesting(m_home.path());
        QVERIFY(TestSupport::seedUserFolder(QStringLiteral(TESSARO_INSTALL_TREE), m_home.path()));
        Startup::setUpApplication();
        m_window = new TFormMain;
        QVERIFY(m_window->loadedOk());
        TestSupport::activate(m_window);
        QTRY_VERIFY(m_window->startupDone());
    }
    void cleanupTestCase() { delete m_window; }

    // Qt's own buttons read German whatever the locale says.
    void germanButtons_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("question yes/no") << 0 << QStringList { "Ja", "Nein" };
        QTest::newRow("question ok/cancel") << 1 << QStringList { "Abbrechen", "OK" };
        QTest::newRow("save dialog") << 2 << QStringList { "Abbrechen", "Speichern" };
        QTest::newRow("open dialog") << 3 << QStringList { "Abbrechen", "Öffnen" };
    }
    void germanButtons()
    {
        QFETCH(int, dialog);
        QFETCH(QStringList, texts);
        QCOMPARE(QLocale().language(), QLocale::C);
        if (dialog < 2) {
            const auto box
                = Dialogs::messageBox(QStringLiteral("Datei ersetzen?"),
                                      dialog == 0 ? Dialogs::Buttons::YesNo : Dialogs::Buttons::OkCancel);
            QCOMPARE(buttonTexts(box->buttons()), texts);
        } else {
            const auto dlg = Dialogs::fileDialog(request(FileKind::Pdf), dialog == 2);
            QVERIFY(dlg->testOption(QFileDialog::DontUseNativeDialog));
            auto* box = dlg->findChild<QDialogButtonBox*>();
            QVERIFY(box);
            QCOMPARE(buttonTexts(box->buttons()), texts);
        }
    }

    // Each kind of file starts where the user last took one of that kind, per user in data0; never
    // in the process's working folder.
    void startFolders()
    {
        const QString orders = folder("Aufträge");
        const QString reports = folder("Berichte");
        const QString templates = Folders::templatesFolder();
        QVERIFY(!documents().isEmpty());

        QCOMPARE(startedIn(request(FileKind::Calculation), orders + "/Projekt.tsr"), documents());
        QCOMPARE(startedIn(request(FileKind::Calculation)), orders);
        QCOMPARE(Settings::lastFolder("Calculations"), orders);
        // Another kind keeps its own folder; a kind's own default comes before the documents.
        QCOMPARE(startedIn(request(FileKind::Pdf), reports + "/Projekt.pdf"), documents());
        QCOMPARE(startedIn(request(FileKind::Template, templates)), templates);
        QCOMPARE(startedIn(request(FileKind::Pdf)), reports);
        QCOMPARE(startedIn(request(FileKind::Calculation)), orders);
        // Cancelled dialogs and scripts leave the remembered folders alone.
        QCOMPARE(startedIn(request(FileKind::Calculation)), orders);
        {
            TestSupport::ScriptedDialogs script;
            script.setRemembering(false);
            script.queueFileName(reports + "/Skript.tsr");
            Dialogs::saveFileName(request(FileKind::Calculation));
        }
        QCOMPARE(startedIn(request(FileKind::Calculation)), orders);
        // A remembered folder that is gone is no place to start in.
        QVERIFY(QDir(orders).removeRecursively());
        QCOMPARE(startedIn(request(FileKind::Calculation)), documents());
        // A folder the caller names wins.
        FileRequest named = request(FileKind::Pdf);
        named.folder = m_work.path();
        QCOMPARE(startedIn(named), m_work.path());
        QVERIFY(documents() != QDir::currentPath());
    }

    // The real dialog opens in the start folder with the suggested name filled in.
    void realDialogShowsStartAndName()
    {
        FileRequest r = request(FileKind::Pdf);
        r.folder = m_work.path();
        r.suggestedName = QStringLiteral("Mechanik.pdf");
        const auto dlg = Dialogs::fileDialog(r, true);
        QCOMPARE(dlg->directory().absolutePath(), m_work.path());
        auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("Mechanik.pdf"));
    }

    // The preview's PDF is named after the page's calculation file, or else after its caption.
    void previewPdfName()
    {
        Page* page = findPage(QStringLiteral("FrameVolumenstrom"));
        m_window->pageButtonClick(QStringLiteral("FrameVolumenstrom"));
        auto pdfRequest = [&] {
            TestSupport::ScriptedDialogs dialogs;
            QTest::mouseClick(page->get<QAbstractButton>(QStringLiteral("BtnPrint")), Qt::LeftButton);
            auto* pdf = m_window->printPreview()->findChild<QAbstractButton*>(QStringLiteral("BtnPdf"));
            pdf->click();
            m_window->printPreview()->close();
            return dialogs.fileRequests().constLast();
        };
        FileRequest r = pdfRequest();
        QCOMPARE(r.suggestedName, QStringLiteral("Volumenstrom.pdf"));
        QCOMPARE(r.kind, FileKind::Pdf);

        const QString project = folder("Projekte") + "/Kläranlage Nord.tsr";
        QVERIFY(savePage(page, project));
        r = pdfRequest();
        QCOMPARE(r.suggestedName, QStringLiteral("Kläranlage Nord.pdf"));
        QCOMPARE(r.defaultFolder, QFileInfo(project).absolutePath());
    }
};

QTEST_MAIN(TestStandardDialogs)
#include "TestStandardDialogs.moc"
