/*
 * Exercises the calculation file, a zip archive in which each page keeps one entry of fixed-size
 * field records, by driving real pages through their BtnSave and BtnOpen buttons. File names and
 * dialog answers come from a ScriptedDialogs queue. Warnings are read off a hidden label
 * registered in appState. The pages live for the whole run while each test gets a fresh temporary
 * folder and dialog script, so a test sets every field it later compares. libzip reads the stored
 * entries back byte for byte, and external tools (unzip, zip, python3, mkfifo) check that other
 * programs accept the archives and that archives from other programs load.
 */
#include "TestPaths.h"
#include "TestSupport.h"
#include "calculators/conversion/Volumenstrom.h"
#include "shell/core/ReverseStream.h"
#include "shell/core/SavedField.h"
#include "shell/core/Zip.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/CalcFile.h"
#include "shell/widgets/Clickable.h"
#include "shell/widgets/Page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <zip.h>

using namespace Tessaro;
using namespace Qt::StringLiterals;

namespace {

// Adds nothing to QLineEdit but, through Q_OBJECT, has a class name of its own;
// eachKindSavedAndRestored expects a field of this class to be neither written nor changed by
// loading, although it is a QLineEdit by inheritance.
class DerivedEdit : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};

// One control of every kind the calculation file knows, plus kinds it must leave alone.
class TFrameProbe : public Page
{
    Q_OBJECT
public:
    // The page name "FrameProbe" is what every record of this page carries as its page, and each
    // object name below is the key a record is stored under.
    TFrameProbe()
        : Page(u"FrameProbe"_s)
    {
        edit = make<QLineEdit>(u"nEdit"_s);
        varLabel = make<QLabel>(u"varLabel1"_s);
        varLabel->setText(u"Vorgabe"_s);
        fixedLabel = make<QLabel>(u"Label5"_s);
        fixedLabel->setText(u"Fest"_s);
        // A clickable caption: its text is written to the file like any label's, but loading
        // leaves it as it is.
        tabCaption = make<ClickLabel>(u"Tab10Label"_s);
        tabCaption->setText(u"rund"_s);
        // Editable combo box: its edit text is saved and restored, unlike the fixed-list combo box
        // cPick, whose text is written but whose index loading leaves alone.
        editable = make<QComboBox>(u"cEditable"_s);
        editable->setEditable(true);
        editable->addItems({ u"eins"_s, u"zwei"_s });
        pick = make<QComboBox>(u"cPick"_s);
        pick->addItems({ u"A"_s, u"B"_s, u"C"_s });
        check = make<QCheckBox>(u"chkMode"_s);
        // Disabled on purpose: loading still sets it and still emits its clicked signal.
        disabledCheck = make<QCheckBox>(u"chkLocked"_s);
        disabledCheck->setEnabled(false);
        radioA = make<QRadioButton>(u"rbA"_s);
        radioB = make<QRadioButton>(u"rbB"_s);
        // rbA starts checked, so a file that says rbB must move the choice and click only rbB.
        radioA->setChecked(true);
        derived = make<DerivedEdit>(u"nDerived"_s);
        // Neither the spin box nor the buttons are written as values; they still take a record
        // slot with an empty name.
        make<QDoubleSpinBox>(u"nSpin"_s);
        // save() and open() in the test look these two buttons up by name and click them, so the
        // page must have both.
        make<QPushButton>(u"BtnSave"_s);
        make<QPushButton>(u"BtnOpen"_s);
        wireStandardButtons();
        // clicked is emitted by click() and by user input, not by setChecked, so the test's own
        // setChecked calls never reach clicks; only what loading does as a click shows up there.
        for (QAbstractButton* b :
             { static_cast<QAbstractButton*>(check), static_cast<QAbstractButton*>(disabledCheck),
               static_cast<QAbstractButton*>(radioA), static_cast<QAbstractButton*>(radioB) })
            connect(b, &QAbstractButton::clicked, this, [this, b] { clicks.append(b->objectName()); });
    }

    // Creates the widget with the page as parent, passes it through own, and sets the object name
    // that the file uses as the record's field name.
    template<class T> T* make(const QString& name)
    {
        auto* w = own(new T(this));
        w->setObjectName(name);
        return w;
    }

    QLineEdit* edit;
    QLabel* varLabel;
    QLabel* fixedLabel;
    ClickLabel* tabCaption;
    QComboBox* editable;
    QComboBox* pick;
    QCheckBox* check;
    QCheckBox* disabledCheck;
    QRadioButton* radioA;
    QRadioButton* radioB;
    DerivedEdit* derived;
    // Object names of clicked buttons in emission order; tests clear it right before the open they
    // want to observe.
    QStringList clicks;
};

// Object names of the Volumenstrom page's line edits, in the order fillVolumenstrom numbers them
// and goldenFileStillLoads lists its expected texts; nVSmax is always index 0, so seed "v" gives
// it "v0".
const char* const kVolumenstromFields[]
    = { "nVSmax",   "nVSmin", "nDichte", "pDruckMax", "pDruckMin", "pTempMax",
        "pTempMin", "pVS",    "pDichte", "pVSwc",     "pDichtewc" };

// Returns an empty array when the file can't be opened, so a file that was never created compares
// equal to an empty expectation, as in the missing-folder case of failedSaveKeepsFile.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate makes the file hold exactly these bytes even when a longer file was there before.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// One archive entry as stored; the defaulted equality compares name, compressed bytes, CRC and
// method together, so any re-compression or rename of an entry makes two entries differ.
struct RawEntry
{
    QString name;
    QByteArray compressed;
    quint32 crc = 0;
    quint16 method = 0;
    bool operator==(const RawEntry&) const = default;
};

// Entries as stored, compressed bytes included, in directory order.
QList<RawEntry> rawEntries(const QString& path)
{
    QList<RawEntry> out;
    int err = 0;
    // Read-only open; an unreadable or missing archive gives an empty list instead of failing
    // here.
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!za)
        return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        RawEntry e { QString::fromUtf8(st.name), {}, st.crc, st.comp_method };
        // Sized by the compressed size, because the entry is read raw below.
        QByteArray buf(qsizetype(st.comp_size), '\0');
        // ZIP_FL_COMPRESSED yields the stored bytes without inflating them, which lets a test
        // prove a rewrite copied an entry instead of recompressing it.
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), ZIP_FL_COMPRESSED);
        if (f) {
            zip_fread(f, buf.data(), zip_uint64_t(buf.size()));
            zip_fclose(f);
        }
        e.compressed = buf;
        out.append(e);
    }
    // Closes without writing anything back to the archive.
    zip_discard(za);
    return out;
}

// Entry names in central directory order, which is how tests check both which entries exist and
// where a rewrite put them.
QStringList archiveNames(const QString& path)
{
    QStringList names;
    for (const RawEntry& e : rawEntries(path))
        names.append(e.name);
    return names;
}

struct ToolRun
{
    // Stays -1 when the tool did not finish within the time limit, could not start, or crashed.
    int exitCode = -1;
    QString output;
};

// Stdout and stderr are merged so the output shown on a failed check holds the tool's complaint;
// workDir lets zip store a bare entry name instead of a path.
ToolRun runTool(const QString& program, const QStringList& args, const QString& workDir = {})
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(program, args);
    ToolRun r;
    // Waits up to 60 seconds; a program that can't be started also ends here with exit code -1.
    if (!p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.output = QString::fromUtf8(p.readAll());
    return r;
}

} // namespace

class TestCalcFile : public QObject
{
    Q_OBJECT

    QLabel* m_warning = nullptr;
    // Both pages sit under one window that is never shown, created once in initTestCase.
    TFrameVolumenstrom* m_vstrom = nullptr;
    TFrameProbe* m_probe = nullptr;
    // Recreated in init for each test, so queued names, answers and the message log never carry
    // over.
    TestSupport::ScriptedDialogs* m_dialogs = nullptr;
    // Deleting it in cleanup removes the folder with every file a test wrote.
    QTemporaryDir* m_dir = nullptr;

    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Finds the Volumenstrom page's line edit by object name.
    QLineEdit* vfield(const char* name) const { return m_vstrom->get<QLineEdit>(QString::fromLatin1(name)); }

    // Gives each field seed plus its index, e.g. seed "w" gives nVSmax "w0" and the eleventh field
    // "w10", so every field differs from every other and from another seed.
    void fillVolumenstrom(const QString& seed)
    {
        int i = 0;
        for (const char* name : kVolumenstromFields)
            vfield(name)->setText(seed + QString::number(i++));
    }
    QStringList volumenstromTexts() const
    {
        QStringList texts;
        for (const char* name : kVolumenstromFields)
            texts.append(vfield(name)->text());
        return texts;
    }

    // The file name has to be queued before the click, because the click opens the file dialog
    // that takes it.
    void save(Page* page, const QString& file)
    {
        m_dialogs->queueFileName(file);
        page->get<QPushButton>(u"BtnSave"_s)->click();
    }
    void open(Page* page, const QString& file)
    {
        m_dialogs->queueFileName(file);
        page->get<QPushButton>(u"BtnOpen"_s)->click();
    }
    // isVisibleTo checks the label's hidden flag against its parent, which works although the
    // window is never shown; a hidden label counts as no warning even if it still holds an old
    // text.
    QString warning() const
    {
        return m_warning->isVisibleTo(m_warning->parentWidget()) ? m_warning->text() : QString();
    }

    // Saves the probe page's edit with the given text and returns what comes back.
    QString roundTrip(QWidget* field, const QString& text)
    {
        // The field is a QLineEdit or else taken to be a QLabel, the two kinds the code-page rows
        // use.
        auto setText = [field](const QString& t) {
            if (auto* e = qobject_cast<QLineEdit*>(field))
                e->setText(t);
            else
                static_cast<QLabel*>(field)->setText(t);
        };
        auto getText = [field] {
            if (auto* e = qobject_cast<QLineEdit*>(field))
                return e->text();
            return static_cast<QLabel*>(field)->text();
        };
        // Removing the file first means the save finds no record to replace and so raises no
        // question.
        const QString file = path(u"roundtrip.tsr"_s);
        QFile::remove(file);
        setText(text);
        save(m_probe, file);
        // A different text before opening makes a restored value visible as a change.
        setText(u"anders"_s);
        open(m_probe, file);
        return getText();
    }

private slots:
    // Registering the label in appState is what lets pages show their warnings where warning()
    // reads them.
    void initTestCase()
    {
        auto* window = new QWidget;
        m_warning = new QLabel(window);
        m_warning->hide();
        appState().warning = m_warning;
        m_vstrom = new TFrameVolumenstrom(window);
        // Created without a parent, since Page's constructor takes only the page name, then placed
        // under the shared window.
        m_probe = new TFrameProbe;
        m_probe->setParent(window);
    }

    // A fresh folder each time, so files written by one test are never found by the next; the
    // warning is hidden so only this test's warnings count.
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        m_dialogs = new TestSupport::ScriptedDialogs;
        m_warning->hide();
    }

    void cleanup()
    {
        delete m_dialogs;
        delete m_dir;
    }

    // Transforms all 256 byte values in order, so the pinned output covers every input byte.
    void reverseStreamIsFixedAndUndoesItself()
    {
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        const QByteArray once = reverseStream(all);
        // Pinned: files already written depend on these bytes.
        QCOMPARE(once.left(16).toHex(), QByteArray("7717e9f7ec66c5581caa517b654cd9ae"));
        QCOMPARE(once.mid(240).toHex(), QByteArray("4716508a2f487503bca59a2c692a8826"));
        // Applying the transform twice restores the input, so the same function both writes and
        // reads an entry.
        QCOMPARE(reverseStream(once), all);
        QVERIFY(reverseStream(QByteArray()).isEmpty());
    }

    void goldenFileStillLoads()
    {
        // Written once by the program; must load as long as the format lives.
        const QString golden = QStringLiteral(TESSARO_TEST_DATA "/calcfile/Golden.tsr");
        QVERIFY(QFile::exists(golden));
        // Filled with other texts first, so each compared value can only have come from the file;
        // the expected list includes a 128-character field and an empty last field.
        fillVolumenstrom(u"x"_s);
        open(m_vstrom, golden);
        QCOMPARE(volumenstromTexts(),
                 QStringList({ u"1000"_s, u"800"_s, u"1,293"_s, u"5"_s, u"4"_s, u"40"_s, u"20"_s,
                               u"Grüße €"_s, u"?"_s, QString(u'x').repeated(128), QString() }));
        QCOMPARE(warning(), QString());
    }

    // The page with an extension stores its entry as the file's base name plus that extension, the
    // probe page as the bare base name; the order of names follows the order of the saves.
    void twoPagesShareOneFile()
    {
        const QString file = path(u"Projekt Müller.tsr"_s);
        fillVolumenstrom(u"v"_s);
        m_probe->edit->setText(u"probe"_s);
        save(m_vstrom, file);
        save(m_probe, file);
        QCOMPARE(archiveNames(file), QStringList({ u"Projekt Müller.vstrom"_s, u"Projekt Müller"_s }));

        const QStringList saved = volumenstromTexts();
        fillVolumenstrom(u"w"_s);
        m_probe->edit->setText(u"typed"_s);
        // Opening one page loads only its entry: the probe's typed text must survive a
        // Volumenstrom open and the other way round.
        open(m_vstrom, file);
        QCOMPARE(volumenstromTexts(), saved);
        QCOMPARE(m_probe->edit->text(), u"typed"_s);

        fillVolumenstrom(u"w"_s);
        open(m_probe, file);
        QCOMPARE(m_probe->edit->text(), u"probe"_s);
        QCOMPARE(vfield("nVSmax")->text(), u"w0"_s);
        // No dialog appeared at all, so neither save asked to replace the other page's entry.
        QVERIFY(m_dialogs->log().isEmpty());
    }

    // The file keeps 128 characters a field: a longer text is saved cut, and the user hears which.
    void tooLongTextIsNamed()
    {
        const QString file = path(u"Lang.tsr"_s);
        fillVolumenstrom(u"k"_s);
        // 129 characters, one over the limit.
        vfield("nDichte")->setText(QString(u'9').repeated(129));
        m_dialogs->clearLog();
        save(m_vstrom, file);
        // Exactly one message, naming the cut field in quotes.
        QCOMPARE(m_dialogs->log().size(), 1);
        QVERIFY2(m_dialogs->log().constFirst().text.contains(u"\"nDichte\""_s),
                 qPrintable(m_dialogs->log().constFirst().text));
        open(m_vstrom, file);
        QCOMPARE(vfield("nDichte")->text(), QString(u'9').repeated(128));

        // Exactly 128 characters fit without a word.
        vfield("nDichte")->setText(QString(u'9').repeated(128));
        m_dialogs->clearLog();
        // The file now holds a Volumenstrom record, so this save asks to replace it; Ok lets it go
        // on and the loop then checks that no message named the field.
        m_dialogs->queueAnswer(Dialogs::Answer::Ok);
        save(m_vstrom, file);
        for (const auto& r : m_dialogs->log())
            QVERIFY2(!r.text.contains(u"nDichte"_s), qPrintable(r.text));
    }

    void replacingAsksAndLeavesOtherEntries()
    {
        const QString file = path(u"a.tsr"_s);
        // A foreign entry first, so its stored bytes show whether a rewrite touched it.
        QVERIFY(Zip::writeEntry(file, u"notes.txt"_s, QByteArray(5000, 'n'), [] { return true; })
                == Zip::WriteStatus::Written);
        fillVolumenstrom(u"alt"_s);
        save(m_vstrom, file);
        m_probe->edit->setText(u"p"_s);
        save(m_probe, file);
        const QByteArray before = readAll(file);
        const QList<RawEntry> rawBefore = rawEntries(file);

        fillVolumenstrom(u"neu"_s);
        // Cancel must leave the archive byte for byte as it was and leave no temporary file beside
        // it, checked by listing hidden files too.
        m_dialogs->queueAnswer(Dialogs::Answer::Cancel);
        save(m_vstrom, file);
        QCOMPARE(m_dialogs->log().size(), 1);
        QCOMPARE(m_dialogs->log().at(0).text,
                 u"Datensatz für Menüpunkt \"Volumensstrom\" bereits vorhanden! Ersetzen?"_s);
        QCOMPARE(readAll(file), before);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList({ u"a.tsr"_s }));

        // With Ok the replaced entry is removed and its new version appended: order goes from
        // notes.txt, a.vstrom, a to notes.txt, a, a.vstrom, while the untouched entries keep their
        // exact stored bytes.
        m_dialogs->queueAnswer(Dialogs::Answer::Ok);
        save(m_vstrom, file);
        const QList<RawEntry> rawAfter = rawEntries(file);
        QCOMPARE(rawAfter.size(), 3);
        QCOMPARE(rawAfter.at(0), rawBefore.at(0));
        QCOMPARE(rawAfter.at(1), rawBefore.at(2));
        QCOMPARE(rawAfter.at(2).name, u"a.vstrom"_s);
        QCOMPARE(rawAfter.at(2).method, quint16(ZIP_CM_DEFLATE));

        fillVolumenstrom(u"x"_s);
        open(m_vstrom, file);
        QCOMPARE(vfield("nVSmax")->text(), u"neu0"_s);
        QVERIFY(warning().isEmpty());
    }

    // The entry name is the file name without folder, with ".tsr" in any letter case replaced by
    // the page's extension at every place, e.g. "a.tsr.b.tsr" for FrameGewicht gives
    // "a.gewicht.b.gewicht"; a page without an extension drops it, and a name without ".tsr" stays
    // as it is.
    void entryNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("entry");
        QTest::newRow("extension") << u"dir/Projekt.tsr"_s << u"FrameVolumenstrom"_s << u"Projekt.vstrom"_s;
        QTest::newRow("letter case") << u"Projekt.TsR"_s << u"FrameSpaltweiten"_s << u"Projekt.spaltweite"_s;
        QTest::newRow("every occurrence")
            << u"a.tsr.b.tsr"_s << u"FrameGewicht"_s << u"a.gewicht.b.gewicht"_s;
        QTest::newRow("page without extension") << u"Projekt.tsr"_s << u"FrameMechanikAllg"_s << u"Projekt"_s;
        QTest::newRow("file without .tsr") << u"a.dat"_s << u"FrameVolumenstrom"_s << u"a.dat"_s;
    }
    void entryNames()
    {
        QFETCH(QString, file);
        QFETCH(QString, page);
        QFETCH(QString, entry);
        QCOMPARE(entryName(file, page), entry);
    }

    // The dialog keeps a typed extension; the file is saved as .tsr all the same, so every page
    // gets an entry of its own and nothing asks to replace another page's.
    void savedAsTsr_data()
    {
        // The saved name keeps a ".tsr" in any case and otherwise replaces only the last extension
        // or appends ".tsr".
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("saved");
        QTest::newRow("another extension") << u"Projekt.dat"_s << u"Projekt.tsr"_s;
        QTest::newRow("extension in capitals kept") << u"Projekt.TSR"_s << u"Projekt.TSR"_s;
        QTest::newRow("no extension") << u"Projekt"_s << u"Projekt.tsr"_s;
        QTest::newRow("trailing point") << u"Projekt."_s << u"Projekt.tsr"_s;
        // "1.5" counts as no extension, so ".tsr" is appended instead of replacing ".5".
        QTest::newRow("a number is no extension") << u"Auftrag 1.5"_s << u"Auftrag 1.5.tsr"_s;
        QTest::newRow("only the last extension") << u"Auftrag.v2.dat"_s << u"Auftrag.v2.tsr"_s;
    }
    void savedAsTsr()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        fillVolumenstrom(u"v"_s);
        m_probe->edit->setText(u"probe"_s);
        save(m_vstrom, path(chosen));
        save(m_probe, path(chosen));
        // No replace question may appear, since each page has an entry of its own under the chosen
        // name.
        QVERIFY(m_dialogs->log().isEmpty());
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList({ saved }));
        // Drops the four characters ".tsr" or ".TSR" to get the base the entries are named after.
        const QString base = saved.left(saved.size() - 4);
        QCOMPARE(archiveNames(path(saved)), QStringList({ base + u".vstrom"_s, base }));

        fillVolumenstrom(u"w"_s);
        open(m_vstrom, path(saved));
        QCOMPARE(vfield("nVSmax")->text(), u"v0"_s);
        QCOMPARE(m_probe->edit->text(), u"probe"_s);
    }
    // An empty name from a cancelled dialog stays empty, a point in a folder name is no extension,
    // a bare ".tsr" is kept, and a non-ASCII extension is still replaced.
    void calculationFileNames_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("name");
        QTest::newRow("cancelled dialog") << QString() << QString();
        QTest::newRow("folder with a point") << u"/tmp/a.b/Projekt"_s << u"/tmp/a.b/Projekt.tsr"_s;
        QTest::newRow("hidden file") << u"dir/.tsr"_s << u"dir/.tsr"_s;
        QTest::newRow("umlaut extension") << u"Prüfung.größe"_s << u"Prüfung.tsr"_s;
    }
    void calculationFileNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, name);
        QCOMPARE(calculationFileName(chosen), name);
    }

    // A copied or renamed file keeps its entries under the old base name; they are found by the
    // page's extension (or, for a page without one, among the entries without a page's extension).
    void renamedFileOpensAndReplaces()
    {
        // A foreign entry first, so the later replace can be seen to leave it in front.
        const QString first = path(u"Auftrag1.tsr"_s);
        QVERIFY(Zip::writeEntry(first, u"notes.txt"_s, QByteArray("Notiz"), [] { return true; })
                == Zip::WriteStatus::Written);
        fillVolumenstrom(u"v"_s);
        m_probe->edit->setText(u"probe"_s);
        save(m_vstrom, first);
        save(m_probe, first);
        const QString second = path(u"Auftrag2.tsr"_s);
        // The copy's entries still carry the base name "Auftrag1", which the opens below have to
        // find under the name "Auftrag2.tsr".
        QVERIFY(QFile::copy(first, second));

        fillVolumenstrom(u"w"_s);
        m_probe->edit->setText(u"typed"_s);
        open(m_vstrom, second);
        open(m_probe, second);
        QCOMPARE(vfield("nVSmax")->text(), u"v0"_s);
        QCOMPARE(m_probe->edit->text(), u"probe"_s);
        QVERIFY(m_dialogs->log().isEmpty());
        QVERIFY(warning().isEmpty());

        // Saving the page into the copy replaces its record there, under the copy's name.
        fillVolumenstrom(u"n"_s);
        m_dialogs->queueAnswer(Dialogs::Answer::Ok);
        // The old Auftrag1.vstrom is replaced by Auftrag2.vstrom at the end, while the probe's
        // entry, found as the one without a page extension, keeps its old name.
        save(m_vstrom, second);
        QCOMPARE(m_dialogs->log().size(), 1);
        QCOMPARE(m_dialogs->log().at(0).text,
                 u"Datensatz für Menüpunkt \"Volumensstrom\" bereits vorhanden! Ersetzen?"_s);
        QCOMPARE(archiveNames(second), QStringList({ u"notes.txt"_s, u"Auftrag1"_s, u"Auftrag2.vstrom"_s }));
        fillVolumenstrom(u"x"_s);
        open(m_vstrom, second);
        QCOMPARE(vfield("nVSmax")->text(), u"n0"_s);
    }

    // A result field shows what a calculation wrote; a text no calculation writes stays out.
    void resultsRestored_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("shown");
        // Non-finite values and numbers beyond the range are not shown in a result field, which is
        // left empty.
        QTest::newRow("NaN") << u"NaN"_s << QString();
        QTest::newRow("inf") << u"inf"_s << QString();
        QTest::newRow("-INF") << u"-INF"_s << QString();
        QTest::newRow("beyond the range") << u"9E99999"_s << QString();
        QTest::newRow("formatted number") << u"1234,568"_s << u"1234,568"_s;
        QTest::newRow("text of the page") << u"erfüllt / fullfilled"_s << u"erfüllt / fullfilled"_s;
    }
    void resultsRestored()
    {
        QFETCH(QString, saved);
        QFETCH(QString, shown);
        const QString page = m_vstrom->objectName();
        // Builds the entry from records directly instead of saving the page, so values no save
        // would write can be stored.
        const QByteArray entry = SavedFields::encode({ { page, u"nVSmax"_s, u"NaN"_s },
                                                       { page, u"pVS"_s, saved },
                                                       { page, u"pDichte"_s, u"1,293"_s } });
        const QString file = path(u"Ergebnis.tsr"_s);
        QCOMPARE(writePageEntry(entry, page, file, true), EntryWrite::Written);
        open(m_vstrom, file);
        QCOMPARE(vfield("pVS")->text(), shown);
        QCOMPARE(vfield("pDichte")->text(), u"1,293"_s);
        // An input keeps what the file says: the user sees it and the calculation refuses it.
        QCOMPARE(vfield("nVSmax")->text(), u"NaN"_s);
        // Pressing the page's calculate button with a NaN input must raise a warning and must not
        // overwrite the result field.
        m_vstrom->get<QPushButton>(u"BtnBerechnen"_s)->click();
        QVERIFY(!warning().isEmpty());
        QCOMPARE(vfield("pVS")->text(), shown);
    }

    void textsInTheCodePage_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // 100 a followed by 100 b, so a cut at 128 keeps all a and 28 b.
        const QString longText = QString(u'a').repeated(100) + QString(u'b').repeated(100);
        QTest::newRow("200 characters") << u"nEdit"_s << longText << longText.left(128);
        QTest::newRow("label cut too") << u"varLabel1"_s << longText << longText.left(128);
        // €, ä and ß come back unchanged, while Ω and a character outside the BMP each become one
        // "?", even though the latter takes two UTF-16 units.
        QTest::newRow("euro and umlaut") << u"nEdit"_s << u"€ä ß"_s << u"€ä ß"_s;
        QTest::newRow("omega") << u"nEdit"_s << u"Ω"_s << u"?"_s;
        QTest::newRow("outside the BMP counts once") << u"nEdit"_s << u"a😀b"_s << u"a?b"_s;
        // An empty text is stored and returned as empty.
        QTest::newRow("empty") << u"nEdit"_s << QString() << QString();
    }
    void textsInTheCodePage()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(roundTrip(m_probe->get<QWidget>(field), text), expected);
    }

    void eachKindSavedAndRestored()
    {
        TFrameProbe& p = *m_probe;
        const QString file = path(u"kinds.tsr"_s);
        p.edit->setText(u"1,5"_s);
        p.varLabel->setText(u"gespeichert"_s);
        p.fixedLabel->setText(u"gespeichert"_s);
        p.tabCaption->setText(u"eckig"_s);
        p.editable->setEditText(u"frei"_s);
        p.pick->setCurrentIndex(2);
        p.check->setChecked(true);
        p.disabledCheck->setChecked(true);
        p.radioB->setChecked(true);
        p.derived->setText(u"abgeleitet"_s);
        // Every kind is set away from its starting value before saving, so the records show which
        // kinds were written.
        save(m_probe, file);

        QByteArray entry;
        // Reads the page's entry back in the form SavedFields::decode takes.
        QCOMPARE(readPageEntry(entry, p.objectName(), file, true), EntryRead::Ok);
        // One fixed-size record per component of the page, including the ones that are not saved.
        QCOMPARE(entry.size(), p.components().size() * SavedFields::kRecordSize);
        QHash<QString, QString> byName;
        for (const SavedFieldRecord& r : SavedFields::decode(entry).records) {
            QCOMPARE(r.page, u"FrameProbe"_s);
            // Records of unsaved components have an empty name and must carry an empty value.
            if (!r.name.isEmpty())
                byName.insert(r.name, r.value);
            else
                QVERIFY(r.value.isEmpty());
        }
        QCOMPARE(byName.value(u"Label5"_s), u"gespeichert"_s);
        // A clickable caption is a label like any other.
        QCOMPARE(byName.value(u"Tab10Label"_s), u"eckig"_s);
        QCOMPARE(byName.value(u"cPick"_s), u"C"_s);
        // Radio buttons are stored as "0" or "1".
        QCOMPARE(byName.value(u"rbA"_s), u"0"_s);
        QCOMPARE(byName.value(u"rbB"_s), u"1"_s);
        QVERIFY(!byName.contains(u"nDerived"_s));
        QVERIFY(!byName.contains(u"nSpin"_s));
        QVERIFY(!byName.contains(u"BtnSave"_s));

        // Each field is put back to its starting value, or another value, so the open must change
        // whatever it restores.
        p.varLabel->setText(u"Vorgabe"_s);
        p.fixedLabel->setText(u"Fest"_s);
        p.tabCaption->setText(u"rund"_s);
        p.pick->setCurrentIndex(0);
        p.check->setChecked(false);
        p.disabledCheck->setChecked(false);
        p.radioA->setChecked(true);
        p.derived->setText(u"getippt"_s);
        p.clicks.clear();
        open(m_probe, file);

        QCOMPARE(p.edit->text(), u"1,5"_s);
        QCOMPARE(p.varLabel->text(), u"gespeichert"_s);
        // Label5, Tab10Label and cPick were written with new values but loading leaves them as
        // they are, whereas varLabel1 is restored.
        QCOMPARE(p.fixedLabel->text(), u"Fest"_s);
        QCOMPARE(p.tabCaption->text(), u"rund"_s);
        QCOMPARE(p.editable->currentText(), u"frei"_s);
        QCOMPARE(p.pick->currentIndex(), 0);
        QVERIFY(p.check->isChecked());
        QVERIFY(p.disabledCheck->isChecked());
        QVERIFY(p.radioB->isChecked());
        QVERIFY(!p.radioA->isChecked());
        // The DerivedEdit keeps the text typed after saving, since it has no record.
        QCOMPARE(p.derived->text(), u"getippt"_s);
        // As a user's clicks: each button that changed, a radio button only when chosen.
        QCOMPARE(p.clicks, QStringList({ u"chkMode"_s, u"chkLocked"_s, u"rbB"_s }));

        // Loading the same state again changes nothing, so nothing is clicked.
        p.clicks.clear();
        open(m_probe, file);
        QVERIFY(p.clicks.isEmpty());
    }

    void handMadeEntries_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("editText");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("message");
        // Builds one FrameProbe record from Latin-1 strings.
        auto rec = [](const char* name, const char* value) {
            return SavedFieldRecord { u"FrameProbe"_s, QString::fromLatin1(name),
                                      QString::fromLatin1(value) };
        };
        // nEdit appears twice, with chkMode between them; the later "2" must win over the earlier
        // "1".
        const QByteArray twice
            = SavedFields::encode({ rec("nEdit", "1"), rec("chkMode", "1"), rec("nEdit", "2") });
        QTest::newRow("last record wins") << twice << u"2"_s << u"1"_s << QString();
        // 386 bytes of 0x7f are appended after the records, and the outcome must equal the row
        // above.
        QTest::newRow("remainder ignored")
            << twice + QByteArray(386, '\x7f') << u"2"_s << u"1"_s << QString();
        QByteArray badLength = twice;
        // Overwrites the byte right after the first field of the second record with 129: the first
        // record's nEdit "1" still loads, chkMode and the later records do not, and the load
        // warns.
        badLength[SavedFields::kRecordSize + SavedFields::kFieldSize] = char(129);
        QTest::newRow("length byte above 128") << badLength << u"1"_s << u"0"_s << u"Fehler beim Laden"_s;
        // An empty entry loads without a warning and leaves the edit empty, not with the text
        // typed before opening.
        QTest::newRow("empty entry") << QByteArray() << QString() << u"0"_s << QString();
    }
    void handMadeEntries()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QString, editText);
        QFETCH(QString, checked);
        QFETCH(QString, message);
        const QString file = path(u"hand.tsr"_s);
        // Writes the entry as the probe page's own, bypassing the page's save.
        QCOMPARE(writePageEntry(entry, u"FrameProbe"_s, file, true), EntryWrite::Written);
        // Values that differ from every row's expectation, so a record that took effect always
        // shows.
        m_probe->edit->setText(u"typed"_s);
        m_probe->check->setChecked(false);
        open(m_probe, file);
        QCOMPARE(m_probe->edit->text(), editText);
        QCOMPARE(m_probe->check->isChecked() ? u"1"_s : u"0"_s, checked);
        QCOMPARE(warning(), message);
    }

    void failedOpenKeepsInputs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("box");
        // Unreadable files give a warning under the page, while a missing or foreign record gives
        // a message box instead; a FIFO or folder gives both.
        const QString unreadable = u"Fehler beim Lesen der Datei"_s;
        QTest::newRow("missing file") << u"missing"_s << unreadable << QString();
        QTest::newRow("not an archive") << u"text"_s << unreadable << QString();
        QTest::newRow("truncated archive") << u"truncated"_s << unreadable << QString();
        QTest::newRow("corrupt entry data") << u"corrupt"_s << unreadable << QString();
        // The entry's uncompressed size is one over kMaxEntrySize.
        QTest::newRow("entry above 16 MiB") << u"huge"_s << unreadable << QString();
        QTest::newRow("no entry for the page")
            << u"other"_s << QString() << u"Datensatz für Menüpunkt \"Volumensstrom\" nicht vorhanden"_s;
        // The entry is found by its name but its records name another page, so it must not be
        // loaded.
        const QString foreign
            = u"Der Datensatz für Menüpunkt \"Volumenstrom\" in \"bad.tsr\" gehört zu einem "
              "anderen Menüpunkt und wird nicht geladen."_s;
        QTest::newRow("another page's records under the page's name") << u"foreign"_s << QString() << foreign;
        QTest::newRow("another page's records in a renamed file") << u"renamed"_s << QString() << foreign;
        QTest::newRow("FIFO") << u"fifo"_s << unreadable << u"\"%1\" ist keine gewöhnliche Datei"_s;
        QTest::newRow("folder") << u"folder"_s << unreadable << u"\"%1\" ist keine gewöhnliche Datei"_s;
    }
    void failedOpenKeepsInputs()
    {
        QFETCH(QString, kind);
        QFETCH(QString, warning);
        QFETCH(QString, box);
        const QString file = path(u"bad.tsr"_s);
        fillVolumenstrom(u"s"_s);
        if (kind == u"text") {
            writeFile(file, "Dies ist keine Rechnung.\n");
        } else if (kind == u"huge") {
            // kMaxEntrySize + 1 zero bytes compress to under 1 MiB, so the limit has to apply to
            // the inflated size, not the file size.
            QCOMPARE(writePageEntry(QByteArray(kMaxEntrySize + 1, '\0'), m_vstrom->objectName(), file, false),
                     EntryWrite::Written);
            QVERIFY(QFileInfo(file).size() < 1024 * 1024);
        } else if (kind == u"other") {
            save(m_probe, file);
        } else if (kind == u"foreign" || kind == u"renamed") {
            // A probe record, transformed like a real entry, stored under the name the
            // Volumenstrom page looks for: the file's base name, or another base as in a renamed
            // file.
            const QByteArray probe = SavedFields::encode({ { m_probe->objectName(), u"nEdit"_s, u"1"_s } });
            const QString entry = kind == u"foreign" ? u"bad.vstrom"_s : u"Alt.vstrom"_s;
            QVERIFY(Zip::writeEntry(file, entry, reverseStream(probe), [] { return true; })
                    == Zip::WriteStatus::Written);
        } else if (kind == u"fifo") {
            QCOMPARE(runTool(u"mkfifo"_s, { file }).exitCode, 0);
        } else if (kind == u"folder") {
            // A folder carrying the file's name.
            QVERIFY(QDir().mkpath(file));
        } else if (kind != u"missing") {
            // Truncated and corrupt archives start from a real save of this page.
            save(m_vstrom, file);
            QByteArray bytes = readAll(file);
            if (kind == u"truncated") {
                // Half the archive, which leaves it unreadable as a zip.
                bytes.truncate(bytes.size() / 2);
            } else {
                // Inside the deflated data, which starts after the 30-byte local header and the name.
                for (int i = 0; i < 40; ++i)
                    bytes[30 + 8 + 10 + i] = char(0xff - i);
            }
            // Overwrites the file with the damaged bytes.
            writeFile(file, bytes);
        }
        // Filled only now, after any setup save, so an open that loaded anything would change
        // these texts.
        fillVolumenstrom(u"typed"_s);
        const QStringList typed = volumenstromTexts();
        open(m_vstrom, file);
        QCOMPARE(volumenstromTexts(), typed);
        QCOMPARE(this->warning(), warning);
        // The last message box shown, or empty when none was.
        const QString shown = m_dialogs->log().isEmpty() ? QString() : m_dialogs->log().constLast().text;
        if (box.contains(u"%1"_s))
            QVERIFY2(shown.startsWith(box.arg(QDir::toNativeSeparators(file))), qPrintable(shown));
        else
            QCOMPARE(shown, box);
    }

    void failedSaveKeepsFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not an archive") << u"text"_s;
        QTest::newRow("read-only file") << u"readonly"_s;
        QTest::newRow("missing folder") << u"nofolder"_s;
    }
    void failedSaveKeepsFile()
    {
        QFETCH(QString, kind);
        QString file = path(u"keep.tsr"_s);
        QByteArray before;
        if (kind == u"nofolder") {
            // A folder that does not exist, so there is no earlier file and its folder lists no
            // files.
            file = path(u"fehlt/keep.tsr"_s);
        } else if (kind == u"text") {
            before = "Eine Notiz, keine Rechnung.\n";
            writeFile(file, before);
        } else {
            save(m_probe, file);
            before = readAll(file);
            // Makes the saved archive read-only; the check below skips the test where the process
            // can open it for writing anyway.
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            if (QFile probe(file); probe.open(QIODevice::ReadWrite))
                QSKIP("running with rights that ignore file permissions");
        }
        // Every kind must fail with the same warning and leave the file and folder as they were.
        save(m_vstrom, file);
        QCOMPARE(warning(), u"Fehler beim Speichern"_s);
        QCOMPARE(readAll(file), before);
        // One file where there was one before and none where there was none, so a failed save
        // leaves no temporary file behind.
        QCOMPARE(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(),
                 before.isEmpty() ? 0 : 1);
    }

    void standardToolsAcceptOurArchives()
    {
        const QString file = path(u"Prüfung äö.tsr"_s);
        fillVolumenstrom(u"z"_s);
        save(m_vstrom, file);
        save(m_probe, file);
        // unzip -t checks every entry's data and CRC.
        const ToolRun unzip = runTool(u"unzip"_s, { u"-t"_s, file });
        QVERIFY2(unzip.exitCode == 0, qPrintable(unzip.output));
        const ToolRun py = runTool(u"python3"_s,
                                   { u"-c"_s, uR"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.testzip() is None
    for i in z.infolist():
        print(i.filename, i.compress_type, bool(i.flag_bits & 0x800))
)"_s,
                                     file });
        QVERIFY2(py.exitCode == 0, qPrintable(py.output));
        // Method 8 is deflate, and flag bit 0x800 marks UTF-8 names, so both umlaut names must be
        // read as UTF-8 by Python's zipfile.
        QCOMPARE(py.output, u"Prüfung äö.vstrom 8 True\nPrüfung äö 8 True\n"_s);
    }

    void foreignArchivesLoad_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::newRow("Info-ZIP zip") << u"zip"_s;
        QTest::newRow("zipfile, UTF-8 flag") << u"utf8"_s;
        QTest::newRow("zipfile, code page 437 name") << u"cp437"_s;
        QTest::newRow("zipfile, stored") << u"stored"_s;
    }
    // The entry is built exactly as a save would, from the page's own texts, then written by
    // another tool.
    void foreignArchivesLoad()
    {
        QFETCH(QString, tool);
        const QString entry = u"Größe.vstrom"_s;
        const QString file = path(u"Größe.tsr"_s);
        fillVolumenstrom(u"f"_s);
        const QStringList saved = volumenstromTexts();
        QList<SavedFieldRecord> records;
        for (const char* name : kVolumenstromFields)
            records.append({ m_vstrom->objectName(), QString::fromLatin1(name), vfield(name)->text() });
        const QString entryFile = path(u"entry.bin"_s);
        // The encoded records go through reverseStream, which is the stored form of an entry.
        writeFile(entryFile, reverseStream(SavedFields::encode(records)));

        ToolRun run;
        if (tool == u"zip") {
            // Info-ZIP's zip stores the file under its own name, so the entry file is renamed to
            // the entry name and zipped from the temporary folder; -X leaves out extra file
            // attributes.
            QVERIFY(QFile::rename(entryFile, path(entry)));
            run = runTool(u"zip"_s, { u"-q"_s, u"-X"_s, file, entry }, m_dir->path());
        } else {
            // Python's zipfile writes a second entry first, with the UTF-8 flag, with a code page
            // 437 name, or uncompressed, depending on the row.
            run = runTool(u"python3"_s,
                          { u"-c"_s, uR"(
import sys, zipfile
mode, archive, name, data = sys.argv[1], sys.argv[2], sys.argv[3], open(sys.argv[4], 'rb').read()
if mode == 'cp437':
    # zipfile would fall back to UTF-8 with the flag; an old writer stores code page 437 without it.
    zipfile.ZipInfo._encodeFilenameFlags = lambda self: (self.filename.encode('cp437'), self.flag_bits)
method = zipfile.ZIP_STORED if mode == 'stored' else zipfile.ZIP_DEFLATED
with zipfile.ZipFile(archive, 'w', method) as z:
    z.writestr('andere.txt', b'x')
    z.writestr(name, data)
)"_s,
                            tool, file, entry, entryFile });
        }
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));

        fillVolumenstrom(u"typed"_s);
        open(m_vstrom, file);
        // The foreign archive must load without warning into the same texts that were encoded.
        QCOMPARE(volumenstromTexts(), saved);
        QVERIFY(warning().isEmpty());

        // Adding a page keeps what the other tool wrote.
        const QList<RawEntry> before = rawEntries(file);
        save(m_probe, file);
        const QList<RawEntry> after = rawEntries(file);
        // Saving another page must leave every entry the other tool wrote byte for byte in front,
        // with the new entry appended.
        QCOMPARE(after.mid(0, before.size()), before);
        // The archive must still pass unzip's test after the rewrite.
        QCOMPARE(runTool(u"unzip"_s, { u"-tq"_s, file }).exitCode, 0);
    }
};

// QTEST_MAIN creates the application the widgets need and runs every private slot as a test.
QTEST_MAIN(TestCalcFile)
#include "TestCalcFile.moc"
