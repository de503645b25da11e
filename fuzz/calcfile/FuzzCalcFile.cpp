// Opens arbitrary bytes as a calculation file on the real pages and calculates, as "Öffnen" and then
// "Berechnen" on each tab panel do. Two kinds of input:
// - a ZIP archive ("PK" first): every entry whose extension names a page goes through the reader,
//   the byte substitution and the records into that page;
// - anything else is one entry's records as a page writes them, before the substitution, put into
//   the page the first record names. The archive's checksums and compression would turn nearly
//   every change of a field into a damaged entry; here the fuzzer changes the fields themselves.
#include "app/Pages.h"
#include "app/catalogue/PageCatalog.h"
#include "refdata/RefData.h"
#include "shell/core/ReverseStream.h"
#include "shell/core/SavedField.h"
#include "shell/core/Zip.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/CalcFile.h"
#include "shell/widgets/DatabaseLists.h"
#include "shell/widgets/Dialogs.h"
#include "shell/widgets/Page.h"
#include "shell/widgets/Tabs.h"
#include "shell/widgets/WarningLine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QSet>
#include <cstdint>
#include <cstdlib>
#include <zip.h>

using namespace Tessaro;

namespace {

// A file with more pages adds nothing the fuzzer could not reach with fewer, only time.
constexpr int kMaxPagesPerInput = 4;

struct World
{
    QWidget window;
    Dialogs::ScriptedSession dialogs;
    QHash<QString, Page*> pageByExtension;
    QSet<Page*> pages;
    QSet<Page*> fixFirst;
};
World* g_world = nullptr;

QStringList entryNames(const QByteArray& archive)
{
    QStringList names;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source
        = zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!zip) {
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        return names;
    }
    const zip_int64_t n = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < n && names.size() < kMaxPagesPerInput; ++i)
        if (const char* name = zip_get_name(zip, zip_uint64_t(i), 0))
            names.append(QString::fromUtf8(name));
    zip_discard(zip);
    zip_error_fini(&error);
    return names;
}

// As the main window's page button does: the page set right if it asks for it, shown alone, its
// lists filled.
void show(Page* page)
{
    static Page* shown = nullptr;
    if (shown == page)
        return;
    if (g_world->fixFirst.contains(page))
        page->Fix();
    if (shown)
        shown->hide();
    page->show();
    shown = page;
    fillProfileMaterialLists(page);
}

// What the event loop does between two clicks of a user: repaints, layouts, deferred deletes.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_world->dialogs.clearLog();
}

void calculateEveryPanel(Page* page)
{
    auto* calculate = page->findChild<QAbstractButton*>(QStringLiteral("BtnBerechnen"));
    if (!calculate)
        return;
    TabStrip* tabs = page->tabs();
    if (!tabs) {
        calculate->click();
        return;
    }
    for (int tab = 10; tab <= 90; tab += 10) {
        if (!tabs->panel(tab))
            continue;
        page->TabClick(tab);
        calculate->click();
    }
}

void openRecords(const QByteArray& stream)
{
    const SavedFields::Decoded decoded = SavedFields::decode(stream);
    if (decoded.records.isEmpty())
        return;
    Page* page = findPage(decoded.records.first().page);
    if (!g_world->pages.contains(page))
        return;
    show(page);
    showWarning(false);
    restorePage(page, stream);
    calculateEveryPanel(page);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt keeps argv; libFuzzer's own options are none of its business.
    static int argc = 1;
    static char name[] = "fuzz_calcfile";
    static char* argv[] = { name, nullptr };
    // Never destroyed: libFuzzer ends with exit(), and the pages and the database outlive it then.
    new QApplication(argc, argv);
    registerCatalogue();
    RefData::setStateListener(reportDatabaseState);
    RefData& db = RefData::instance();
    const QString sqlite = QStringLiteral(TESSARO_FUZZ_DATABASE);
    if (!QFile::exists(sqlite))
        qFatal("fuzz_calcfile: no reference database at %s; build tessaro_refdata_db", TESSARO_FUZZ_DATABASE);
    db.useEmbedded(sqlite);
    appState().profileList = db.SQLgetList(QStringLiteral("profile"), QStringLiteral("Profil"));
    appState().materialList = db.SQLgetList(QStringLiteral("werkstoffe"), QStringLiteral("Werkstoff"));

    g_world = new World;
    g_world->window.resize(840, 630);
    auto* warning = new QLabel(&g_world->window);
    warning->hide();
    appState().warning = warning;
    for (const PageDescriptor& e : pageDescriptors()) {
        Page* page = createPage(e.objectName, &g_world->window);
        if (!page || !page->findChild<QAbstractButton*>(QStringLiteral("BtnBerechnen")))
            continue;
        page->setGeometry(160, 130, 680, 500);
        page->hide();
        g_world->pages.insert(page);
        if (e.fixFirst)
            g_world->fixFirst.insert(page);
        g_world->pageByExtension.insert(e.fileExtension.toLower(), page);
    }
    g_world->window.show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray archive = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!archive.startsWith("PK")) {
        openRecords(archive);
        settle();
        return 0;
    }
    for (const QString& name : entryNames(archive)) {
        // A page without an extension of its own keeps its entry under the file's bare name.
        const qsizetype dot = name.lastIndexOf(u'.');
        Page* page = g_world->pageByExtension.value(dot < 0 ? QString() : name.mid(dot).toLower());
        if (!page)
            continue;
        const Zip::ReadResult r = Zip::readEntryFromMemory(archive, name, kMaxEntrySize);
        if (r.status != Zip::ReadStatus::Ok)
            continue;
        if (r.data.size() > kMaxEntrySize)
            __builtin_trap();
        show(page);
        showWarning(false);
        restorePage(page, reverseStream(r.data));
        calculateEveryPanel(page);
    }
    settle();
    return 0;
}
