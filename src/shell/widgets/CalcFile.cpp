/*
 * Saves and loads a page's field values as one entry of a .tsr calculation file, a ZIP archive
 * with one entry per page. Saving turns the page's components into SavedFieldRecords, encodes
 * them, optionally passes them through reverseStream and writes the entry through Zip::writeEntry.
 * Loading reads the whole archive, locates the page's entry and plays its values back onto the
 * components. An entry is taken under its own name (the file's base name with the page's
 * extension) or else by extension, but only when each of its records names this page. Restoring
 * runs with the page's restoring flag set and ends by calling Restored().
 */
#include "shell/widgets/CalcFile.h"

#include "shell/core/Cp1252.h"
#include "shell/core/Numbers.h"
#include "shell/core/ReadFile.h"
#include "shell/core/ReverseStream.h"
#include "shell/core/SavedField.h"
#include "shell/core/Zip.h"
#include "shell/widgets/Clickable.h"
#include "shell/widgets/Dialogs.h"
#include "shell/widgets/FieldChecks.h"
#include "shell/widgets/Page.h"
#include "shell/widgets/PageInfo.h"
#include "shell/widgets/WarningLine.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

namespace Tessaro {

namespace {

    QString entryMessage(const QString& pageName, const char* ending)
    {
        // The page's file caption goes in quotes, followed by ending read as UTF-8.
        return QStringLiteral("Datensatz für Menüpunkt \"") + pageCaption(pageName) + QLatin1Char('"')
            + QString::fromUtf8(ending);
    }

    enum class Kind
    {
        Other,
        Edit,
        Label,
        Combo,
        Check,
        Radio
    };

    Kind kindOf(const QObject* c)
    {
        // Classes are compared exactly, not by inheritance: a subclass of QLineEdit counts as
        // Other, and only ClickLabel is let in as a label by name.
        const QMetaObject* m = c->metaObject();
        if (m == &QLineEdit::staticMetaObject)
            return Kind::Edit;
        // A caption that takes clicks (a tab caption) is still a plain label to the file.
        if (m == &QLabel::staticMetaObject || m == &ClickLabel::staticMetaObject)
            return Kind::Label;
        if (m == &QComboBox::staticMetaObject)
            return Kind::Combo;
        if (m == &QCheckBox::staticMetaObject)
            return Kind::Check;
        if (m == &QRadioButton::staticMetaObject)
            return Kind::Radio;
        return Kind::Other;
    }

    QString checkedText(const QAbstractButton* b)
    {
        // "1" and "0" are the values restore compares against.
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }

    QList<SavedFieldRecord> recordsOf(const Page* page)
    {
        QList<SavedFieldRecord> records;
        records.reserve(page->components().size());
        // Each component yields one record, a component of kind Other too with empty name and
        // value, so the records follow the page's component order one to one.
        for (const QObject* c : page->components()) {
            SavedFieldRecord r;
            r.page = page->objectName();
            const Kind kind = kindOf(c);
            if (kind != Kind::Other)
                r.name = c->objectName();
            switch (kind) {
            case Kind::Edit:
                r.value = static_cast<const QLineEdit*>(c)->text();
                break;
            case Kind::Label:
                r.value = static_cast<const QLabel*>(c)->text();
                break;
            case Kind::Combo:
                r.value = static_cast<const QComboBox*>(c)->currentText();
                break;
            case Kind::Check:
            case Kind::Radio:
                r.value = checkedText(static_cast<const QAbstractButton*>(c));
                break;
            case Kind::Other:
                break;
            }
            records.append(r);
        }
        return records;
    }

    // A user's click: the state changes and the page's clicked handlers run. A check box reports
    // every change, a radio button only being chosen. QAbstractButton::click() would ignore a
    // disabled button, so the state is set directly and clicked is raised for it.
    void setCheckedAsClick(QAbstractButton* b, bool checked, bool isRadio)
    {
        // A button already in the wanted state raises no clicked signal.
        if (b->isChecked() == checked)
            return;
        if (!checked && isRadio) {
            // An exclusive group refuses to uncheck its chosen button; a saved file may still say so.
            QButtonGroup* group = b->group();
            const bool groupExclusive = group && group->exclusive();
            const bool autoExclusive = b->autoExclusive();
            if (groupExclusive)
                group->setExclusive(false);
            // The button's own autoExclusive is lifted as well; both settings are put back
            // afterwards, and no clicked is raised, since a radio button reports only being
            // chosen.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(autoExclusive);
            if (groupExclusive)
                group->setExclusive(true);
            return;
        }
        b->setChecked(checked);
        // clicked is raised even for a disabled button, so the page's handlers run as if the user
        // had clicked it.
        Q_EMIT b->clicked(checked);
    }

    void restore(Page* page, const QList<SavedFieldRecord>& records)
    {
        // Records are grouped by name and applied in file order, so for a field saved more than
        // once the last value stays.
        QHash<QString, QStringList> valuesByName;
        for (const SavedFieldRecord& r : records)
            valuesByName[r.name].append(r.value);

        // The list is copied: a click handler may change the page while it is being restored.
        const QList<QObject*> components = page->components();
        for (QObject* c : components) {
            const Kind kind = kindOf(c);
            if (kind == Kind::Other)
                continue;
            const auto found = valuesByName.constFind(c->objectName());
            if (found == valuesByName.cend())
                continue;
            for (const QString& value : *found) {
                switch (kind) {
                case Kind::Edit: {
                    // A result holds what a calculation wrote; a file may say anything, and a text
                    // such as "NaN" would stand on the page as if computed.
                    auto* edit = static_cast<QLineEdit*>(c);
                    // An editable field takes any value; a read-only one takes only what
                    // isResultText accepts and is emptied otherwise.
                    edit->setText(edit->isReadOnly() && !isResultText(value) ? QString() : value);
                    break;
                }
                case Kind::Label:
                    // Only labels whose names begin with "var" take a saved text; every other
                    // caption keeps its own.
                    if (c->objectName().startsWith(QLatin1String("var")))
                        static_cast<QLabel*>(c)->setText(value);
                    break;
                case Kind::Combo:
                    // A pick-only list keeps its choice.
                    if (auto* combo = static_cast<QComboBox*>(c); combo->isEditable())
                        combo->setEditText(value);
                    break;
                case Kind::Check:
                    // Any value other than "1" unchecks the box.
                    setCheckedAsClick(static_cast<QAbstractButton*>(c), value == QLatin1String("1"), false);
                    break;
                case Kind::Radio:
                    setCheckedAsClick(static_cast<QAbstractButton*>(c), value == QLatin1String("1"), true);
                    break;
                case Kind::Other:
                    break;
                }
            }
        }
    }

    // Every record of the entry names the page it was saved from. An empty entry belongs to the page
    // whose name it carries, but is no reason to take an entry found by its extension alone.
    bool heldBy(const QByteArray& stream, const QString& pageName, bool byName)
    {
        // With no records, byName decides: an empty entry found under its own name counts as the
        // page's, one found by its extension does not.
        const QList<SavedFieldRecord> records = SavedFields::decode(stream).records;
        if (records.isEmpty())
            return byName;
        for (const SavedFieldRecord& r : records)
            if (r.page != pageName)
                return false;
        return true;
    }

    bool endsWithExtension(const QString& name, const QStringList& extensions)
    {
        // Extensions are compared case-insensitively against the end of the name.
        for (const QString& e : extensions)
            if (name.endsWith(e, Qt::CaseInsensitive))
                return true;
        return false;
    }

    struct Located
    {
        EntryRead status = EntryRead::NoEntry;
        QString entry;
        QByteArray stream;
    };

    // The page's entry in an archive already read: by its own name first, then by the page's
    // extension (or, for a page without one, among the entries that carry no page's extension).
    Located locate(const QByteArray& archive, const QStringList& names, const QString& pageName,
                   const QString& fileName, bool substitute)
    {
        const QString own = entryName(fileName, pageName);
        const QString extension = entryExtension(pageName);
        const QStringList extensions = entryExtensions();
        QStringList candidates;
        // The own name goes first, so it wins over any entry matched by extension.
        if (names.contains(own))
            candidates.append(own);
        for (const QString& name : names) {
            // Folder entries and the own name, which is already listed, are skipped.
            if (name == own || name.endsWith(u'/'))
                continue;
            if (extension.isEmpty() ? !endsWithExtension(name, extensions)
                                    : name.endsWith(extension, Qt::CaseInsensitive))
                candidates.append(name);
        }
        Located result;
        bool unreadable = false;
        bool foreign = false;
        for (const QString& name : std::as_const(candidates)) {
            // Each candidate is read again from the archive's bytes, up to kMaxEntrySize.
            const Zip::ReadResult r = Zip::readEntryFromMemory(archive, name, kMaxEntrySize);
            if (r.status != Zip::ReadStatus::Ok) {
                unreadable = true;
                continue;
            }
            const QByteArray stream = substitute ? reverseStream(r.data) : r.data;
            if (!heldBy(stream, pageName, name == own)) {
                foreign = true;
                continue;
            }
            result.status = EntryRead::Ok;
            result.entry = name;
            result.stream = stream;
            return result;
        }
        // Only when no candidate fits does the status tell why, Unreadable before Foreign: one
        // corrupt candidate and one of another page give Unreadable.
        result.status = unreadable ? EntryRead::Unreadable
            : foreign              ? EntryRead::Foreign
                                   : EntryRead::NoEntry;
        return result;
    }

    struct Archive
    {
        bool ok = false;
        // error is filled only for a file that is not regular or is too large; other failures
        // leave it empty and callers show just the warning line.
        QString error; // the file itself refused, naming it
        QByteArray bytes;
        QStringList names;
    };

    Archive readArchive(const QString& fileName)
    {
        Archive a;
        const Files::ReadResult file = Files::readRegular(fileName, Files::kCalculationFileLimit);
        if (!file.ok()) {
            if (file.status == Files::ReadStatus::NotRegular || file.status == Files::ReadStatus::TooLarge)
                a.error = file.error;
            return a;
        }
        a.bytes = file.data;
        // ok is false when the bytes are not a ZIP archive, even though the file itself was read.
        a.ok = Zip::entryNames(a.bytes, a.names);
        return a;
    }

    Page* pageOf(QObject* sender)
    {
        // The search starts at the sender's parent and returns the nearest Page above it.
        for (QObject* o = sender ? sender->parent() : nullptr; o; o = o->parent())
            if (auto* page = qobject_cast<Page*>(o))
                return page;
        return nullptr;
    }

} // namespace

Dialogs::FileRequest calculationFileRequest(bool mustExist)
{
    Dialogs::FileRequest r;
    r.defaultSuffix = QStringLiteral("tsr");
    r.filter = QStringLiteral("Tessaro Dateien (*.tsr)");
    r.mustExist = mustExist;
    r.kind = Dialogs::FileKind::Calculation;
    return r;
}

bool hasCalculationSuffix(const QString& fileName)
{
    // Only the last suffix counts, in any case: "Plan.TSR" matches, "Plan.tsr.bak" does not.
    return QFileInfo(fileName).suffix().compare(QLatin1String("tsr"), Qt::CaseInsensitive) == 0;
}

QString calculationFileName(const QString& chosen)
{
    // An empty name, as from a cancelled dialog, stays empty.
    if (chosen.isEmpty() || hasCalculationSuffix(chosen))
        return chosen;
    const QFileInfo info(chosen);
    const QString suffix = info.suffix();
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    QString base = chosen;
    // A suffix with a letter is replaced and one without is kept: "plan.txt" becomes "plan.tsr",
    // "plan.12" becomes "plan.12.tsr", "plan." becomes "plan.tsr" and ".profile", whose base is
    // empty, becomes ".profile.tsr".
    if (!suffix.isEmpty() && suffix.contains(letter) && !info.completeBaseName().isEmpty())
        base.chop(suffix.size() + 1);
    else if (base.endsWith(u'.'))
        base.chop(1);
    return base + QStringLiteral(".tsr");
}

QString entryExtension(const QString& pageName)
{
    const PageInfo* p = pageInfo(pageName);
    return p ? p->fileExtension : QString();
}

QString pageCaption(const QString& pageName)
{
    const PageInfo* p = pageInfo(pageName);
    return p ? p->fileCaption : QString();
}

QString entryName(const QString& fileName, const QString& pageName)
{
    QString name = QFileInfo(fileName).fileName();
    // The folder is dropped and each ".tsr" in the name, in any case, becomes the page's
    // extension; for a page without one, "Plan.tsr" becomes "Plan".
    return name.replace(QStringLiteral(".tsr"), entryExtension(pageName), Qt::CaseInsensitive);
}

EntryWrite writePageEntry(const QByteArray& stream, const QString& pageName, const QString& fileName,
                          bool substitute)
{
    // The data is transformed once here, and locate below undoes the same transformation when it
    // reads.
    const QByteArray data = substitute ? reverseStream(stream) : stream;
    const auto confirm = [&pageName] {
        return Dialogs::ask(entryMessage(pageName, " bereits vorhanden! Ersetzen?"),
                            Dialogs::Buttons::OkCancel)
            == Dialogs::Answer::Ok;
    };
    // The page's record kept under another base name (the file was copied or renamed) is the same
    // record: replacing it asks as for the own name, and the file keeps one entry for the page.
    QStringList same;
    // When the file is missing or not an archive, same stays empty and Zip::writeEntry creates or
    // fails on its own.
    if (const Archive archive = readArchive(fileName); archive.ok) {
        const Located found = locate(archive.bytes, archive.names, pageName, fileName, substitute);
        if (found.status == EntryRead::Ok && found.entry != entryName(fileName, pageName))
            same.append(found.entry);
    }
    // The entry is always written under the own name, so a record found under another name is
    // replaced by one with this file's base name.
    switch (Zip::writeEntry(fileName, entryName(fileName, pageName), data, confirm, same)) {
    case Zip::WriteStatus::Written:
        return EntryWrite::Written;
    case Zip::WriteStatus::Cancelled:
        return EntryWrite::Cancelled;
    case Zip::WriteStatus::Failed:
        break;
    }
    return EntryWrite::Failed;
}

EntryRead readPageEntry(QByteArray& stream, const QString& pageName, const QString& fileName, bool substitute)
{
    const Archive archive = readArchive(fileName);
    // A file that cannot be read or is no archive counts as Unreadable, and stream is left as it
    // was.
    if (!archive.ok)
        return EntryRead::Unreadable;
    Located found = locate(archive.bytes, archive.names, pageName, fileName, substitute);
    if (found.status == EntryRead::Ok)
        stream = std::move(found.stream);
    return found.status;
}

bool pagesInFile(const QString& fileName, const QStringList& pageNames, QStringList& found)
{
    found.clear();
    const Archive archive = readArchive(fileName);
    if (!archive.ok)
        return false;
    for (const QString& page : pageNames) {
        // The transformation is always undone here, as savePage and loadPage do.
        switch (locate(archive.bytes, archive.names, page, fileName, true).status) {
        case EntryRead::Ok:
            found.append(page);
            break;
        case EntryRead::Unreadable:
            // One unreadable entry makes the whole answer false with an empty list; pages of
            // another kind or without an entry are just left out.
            found.clear();
            return false;
        case EntryRead::NoEntry:
        case EntryRead::Foreign:
            break;
        }
    }
    return true;
}

bool savePage(Page* page, const QString& fileName)
{
    const QList<SavedFieldRecord> records = recordsOf(page);
    // The file keeps 128 characters a field; a longer text is cut, and the user is told which.
    for (const SavedFieldRecord& r : records) {
        // The length is counted in CP1252 bytes; the user is only told, and the save still goes
        // ahead.
        if (Cp1252::encode(r.value).size() > SavedFields::kMaxChars)
            Dialogs::inform(
                QStringLiteral("Der Text im Feld \"%1\" ist länger als %2 Zeichen und wird gekürzt "
                               "gespeichert.")
                    .arg(r.name)
                    .arg(SavedFields::kMaxChars));
    }
    const QByteArray stream = SavedFields::encode(records);
    switch (writePageEntry(stream, page->objectName(), fileName, true)) {
    case EntryWrite::Written:
        // The page takes the file name only once the entry has been written.
        page->setCalculationFile(fileName);
        return true;
    case EntryWrite::Cancelled:
        // A declined replacement counts as handled: no warning, and the page keeps its former file
        // name.
        return true;
    case EntryWrite::Failed:
        break;
    }
    showWarning(true, QStringLiteral("Fehler beim Speichern"));
    return false;
}

QList<SavedFieldRecord> pageRecords(const Page* page)
{
    return recordsOf(page);
}

void restorePageRecords(Page* page, const QList<SavedFieldRecord>& records)
{
    // The fields are cleared first, so values missing from the records do not keep what was there
    // before.
    clearFields(page, QString(), {});
    page->setRestoring(true);
    restore(page, records);
    page->setRestoring(false);
    // Restored() runs after the restoring flag is reset, once every value is in place.
    page->Restored();
}

bool loadPage(Page* page, const QString& fileName)
{
    const QString pageName = page->objectName();
    // The page is emptied only once there is something to put in its place.
    const Archive archive = readArchive(fileName);
    if (!archive.ok) {
        showWarning(true, QStringLiteral("Fehler beim Lesen der Datei"));
        if (!archive.error.isEmpty())
            Dialogs::inform(archive.error);
        return false;
    }
    const Located found = locate(archive.bytes, archive.names, pageName, fileName, true);
    switch (found.status) {
    case EntryRead::Ok:
        break;
    case EntryRead::Unreadable:
        showWarning(true, QStringLiteral("Fehler beim Lesen der Datei"));
        return false;
    case EntryRead::NoEntry:
        Dialogs::inform(entryMessage(pageName, " nicht vorhanden"));
        return false;
    case EntryRead::Foreign: {
        const PageInfo* info = pageInfo(pageName);
        // The page's own caption is shown when it has one, else its file caption.
        const QString caption = info && !info->caption.isEmpty() ? info->caption : pageCaption(pageName);
        Dialogs::inform(QStringLiteral("Der Datensatz für Menüpunkt \"%1\" in \"%2\" gehört zu einem anderen "
                                       "Menüpunkt und wird nicht geladen.")
                            .arg(caption, QFileInfo(fileName).fileName()));
        return false;
    }
    }
    // The file name is set before decoding, so a partly decoded entry still ties the page to this
    // file.
    page->setCalculationFile(fileName);
    return restorePage(page, found.stream);
}

bool restorePage(Page* page, const QByteArray& stream)
{
    const SavedFields::Decoded decoded = SavedFields::decode(stream);
    // Whatever records could be decoded are restored even when the stream was cut short; only then
    // is the error reported.
    restorePageRecords(page, decoded.records);
    if (!decoded.complete) {
        showWarning(true, QStringLiteral("Fehler beim Laden"));
        return false;
    }
    return true;
}

void saveOpenCalculation(QObject* sender)
{
    Page* page = pageOf(sender);
    if (!page)
        return;
    const QString action = sender->objectName();
    // The action comes from the sender's object name; any other name does nothing.
    if (action == QLatin1String("BtnSave")) {
        // The chosen name is forced to end in .tsr, while an opened file is taken as chosen.
        const QString fileName = calculationFileName(Dialogs::saveFileName(calculationFileRequest(false)));
        if (!fileName.isEmpty())
            savePage(page, fileName);
    } else if (action == QLatin1String("BtnOpen")) {
        const QString fileName = Dialogs::openFileName(calculationFileRequest(true));
        if (!fileName.isEmpty())
            loadPage(page, fileName);
    }
}

} // namespace Tessaro
