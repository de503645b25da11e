/*
 * Saves four conversion pages into one calculation file, changes every field, then opens the file
 * from each page and checks that each page gets back its own texts. It also checks that the radio
 * button and check box of the Verpackung page come back as they were saved. ScriptedDialogs
 * answers each file dialog with the next queued name and logs every other dialog. The file name
 * holds umlauts and a space, so it goes through the whole save and open path with non-ASCII text.
 */
#include "TestSupport.h"
#include "calculators/conversion/Gewicht.h"
#include "calculators/conversion/Spaltweiten.h"
#include "calculators/conversion/Umrechnung.h"
#include "calculators/conversion/Verpackung.h"
#include "shell/widgets/AppState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;

// The four pages share one calculation file, each in its own entry.
class TestConversionFile : public QObject
{
    Q_OBJECT

    // Every text field of a page, by name, in creation order.
    static QStringList texts(const Page* page)
    {
        // Takes line edits and combo boxes in the page's component order, each as "name=text", so
        // a field that comes back in the wrong place shows up in the comparison.
        QStringList out;
        for (QObject* c : page->components()) {
            if (auto* e = qobject_cast<QLineEdit*>(c))
                out << c->objectName() + u'=' + e->text();
            else if (auto* b = qobject_cast<QComboBox*>(c))
                out << c->objectName() + u'=' + b->currentText();
        }
        return out;
    }
    // Gives each component the seed plus a running index, so no two fields share a value. A combo
    // that is not editable is skipped and keeps its current text in both snapshots.
    static void setAll(Page* page, const QString& seed)
    {
        int i = 0;
        for (QObject* c : page->components()) {
            const QString text = seed + QString::number(i++);
            if (auto* e = qobject_cast<QLineEdit*>(c))
                e->setText(text);
            else if (auto* b = qobject_cast<QComboBox*>(c); b && b->isEditable())
                b->setEditText(text);
        }
    }

private slots:
    void allPagesInOneFile()
    {
        QWidget window;
        auto* warning = new QLabel(&window);
        appState().warning = warning;
        QList<Page*> pages { new TFrameUmrechnung(&window), new TFrameSpaltweiten(&window),
                             new TFrameGewicht(&window), new TFrameVerpackung(&window) };
        TestSupport::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        const QString file = dir.filePath("Umlaute äöü.tsr");

        QList<QStringList> saved;
        for (Page* page : pages) {
            // The seed is three characters from position 5 of the page's object name, so the pages
            // get different values and one page cannot pass by reading another page's entry.
            setAll(page, page->objectName().mid(5, 3));
            saved << texts(page);
            dialogs.queueFileName(file);
            page->get<QPushButton>("BtnSave")->click();
        }
        auto* verpackung = static_cast<TFrameVerpackung*>(pages.last());
        verpackung->get<QRadioButton>("RBbehandelt")->setChecked(true);
        verpackung->get<QCheckBox>("Füße")->setChecked(true);
        dialogs.queueFileName(file);
        verpackung->get<QPushButton>("BtnSave")->click();
        // The second save of Verpackung finds its entry already in the file. The one logged dialog
        // is the question whether to replace it, and the four first saves logged none.
        QCOMPARE(dialogs.log().size(), 1); // only the repeated page asked to be replaced
        dialogs.clearLog();

        for (Page* page : pages)
            setAll(page, "x");
        // The radio button and check box are set against the saved state, so opening the file has
        // to restore them.
        verpackung->get<QRadioButton>("RBunbehandelt")->setChecked(true);
        verpackung->get<QCheckBox>("Füße")->setChecked(false);
        for (Page* page : pages) {
            dialogs.queueFileName(file);
            page->get<QPushButton>("BtnOpen")->click();
        }
        for (int i = 0; i < pages.size(); ++i)
            QCOMPARE(texts(pages[i]), saved[i]);
        QVERIFY(verpackung->get<QRadioButton>("RBbehandelt")->isChecked());
        QVERIFY(verpackung->get<QCheckBox>("Füße")->isChecked());
        // Opening asks nothing, even though each page opens the same file.
        QVERIFY(dialogs.log().isEmpty());
    }
};

QTEST_MAIN(TestConversionFile)
#include "TestConversionFile.moc"
