#pragma once

#include "shell/core/SavedField.h"
#include "shell/widgets/Dialogs.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QObject;

namespace Tessaro {

class Page;

// Handler of every page's BtnSave and BtnOpen.
void saveOpenCalculation(QObject* sender);

// The file dialog's request for a calculation file, to open (mustExist) or to save.
Dialogs::FileRequest calculationFileRequest(bool mustExist);

// A calculation file is always saved with the extension .tsr: its entries are named by putting the
// page's extension in its place. A name chosen with another extension gets .tsr instead of it; a
// last part that holds no letter ("Auftrag 1.5") is no extension and keeps .tsr behind it.
QString calculationFileName(const QString& chosen);
bool hasCalculationSuffix(const QString& fileName);

// Save or load one page's controls into or from a calculation file; problems are shown to the user.
bool savePage(Page* page, const QString& fileName);
bool loadPage(Page* page, const QString& fileName);
// The second half of loading: the page's entry, its byte substitution undone, put back into the
// page; false when a record is malformed.
bool restorePage(Page* page, const QByteArray& stream);

// A page's controls as a calculation file keeps them, and back, whole and without a file; for work
// that borrows a page and must leave it as the user had it.
QList<SavedFieldRecord> pageRecords(const Page* page);
void restorePageRecords(Page* page, const QList<SavedFieldRecord>& records);

// The ZIP layer as the pages use it. An entry is written under the file's name with the page's
// extension in place of .tsr; it is found by that name, else by the page's extension whatever the
// base name (a copied or renamed file), and is taken only when its records are the page's own.
enum class EntryWrite
{
    Written,
    Cancelled,
    Failed
};
EntryWrite writePageEntry(const QByteArray& stream, const QString& pageName, const QString& fileName,
                          bool substitute);
enum class EntryRead
{
    Ok,
    Unreadable,
    NoEntry,
    Foreign // an entry by the page's name holds another page's records
};
EntryRead readPageEntry(QByteArray& stream, const QString& pageName, const QString& fileName,
                        bool substitute);

QString entryExtension(const QString& pageName);
QString pageCaption(const QString& pageName);
QString entryName(const QString& fileName, const QString& pageName);
// The entries of the file that hold a calculation of the page, the one it opens first; false when
// the file cannot be read.
bool pagesInFile(const QString& fileName, const QStringList& pageNames, QStringList& found);

// An entry never expands beyond this when read.
constexpr qint64 kMaxEntrySize = 16 * 1024 * 1024;

} // namespace Tessaro
