/*
 * Runs the program's self-update as a chain of steps that share one reused download object. start
 * fetches the version document, and versionFetched and versionKnown check it and ask the user.
 * packageFetched takes the package, unpack extracts it on a worker thread, and unpacked moves it
 * into the update folder and offers a restart. The constructor routes each finished download by
 * m_phase, so a transfer that ends in Idle or Unpack is ignored. m_stop, set by abort, is tested
 * at every step, and each path ends in finish, which clears m_running and emits finished.
 */
#include "maintenance/ProgramUpdate.h"

#include "maintenance/UpdateCheck.h"
#include "maintenance/UpdateHandOver.h"
#include "maintenance/net/Download.h"
#include "shell/core/Folders.h"
#include "shell/core/Settings.h"
#include "shell/core/Version.h"
#include "shell/core/Zip.h"
#include "shell/widgets/Dialogs.h"
#include "shell/widgets/WarningLine.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

namespace Tessaro {

namespace {

    // Bytes in one mebibyte; the limits below are counted in it.
    constexpr qint64 kMiB = 1024 * 1024;
    // A version document is a few lines; anything near this is not one.
    constexpr qint64 kDocumentLimit = 64 * 1024;
    // Mutable only so setLimitsForTesting can change them; 256 MiB is 268435456 bytes, which still
    // fits an int, as showProgress relies on.
    qint64 g_packageLimit = 256 * kMiB;
    // Ceiling handed to the extraction for what the package may unpack to.
    qint64 g_unpackedLimit = 1024 * kMiB;

    // Builds the transfer options for both downloads of a search; only the size ceiling differs,
    // kDocumentLimit for the version document and g_packageLimit for the package, and the
    // certificate file is read from the settings on each call.
    Net::Download::Options options(qint64 limit)
    {
        Net::Download::Options o;
        o.caFile = Settings::updateCaFile();
        o.maxSize = limit;
        // Fixed request headers that present the client as a common desktop browser.
        o.headers = {
            { "Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8" },
            { "User-Agent",
              "Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:78.0) Gecko/20100101 Firefox/78.0" },
        };
        return o;
    }

    // Turns a failed extraction into the status line text; write failures fall to the generic
    // text, which names the entry that failed, and Ok never reaches here because unpacked only
    // calls this for a failure.
    QString unpackFailure(const Zip::ExtractResult& r)
    {
        switch (r.status) {
        case Zip::ExtractStatus::UnsafeName:
            return QStringLiteral("Updatepaket abgelehnt: unsicherer Pfad \"%1\"").arg(r.entry);
        case Zip::ExtractStatus::TooLarge:
            return QStringLiteral("Updatepaket abgelehnt: entpackt größer als erlaubt");
        case Zip::ExtractStatus::NotArchive:
        case Zip::ExtractStatus::Corrupt:
            return QStringLiteral("Updatepaket beschädigt");
        case Zip::ExtractStatus::WriteFailed:
        case Zip::ExtractStatus::Ok:
            break;
        }
        return QStringLiteral("Update konnte nicht entpackt werden: %1").arg(r.entry);
    }

    // Replaces a waiting update by the new one in two renames, so the next start never finds half
    // a package: a half-unpacked update would be copied over the installation.
    bool putInPlace(const QString& staging)
    {
        const QString target = UpdateHandOver::updateFolder();
        QString old;
        // With an update already waiting, it is first moved into a fresh temporary folder beside
        // the base folder, so the target name is free for the rename below.
        if (QFileInfo::exists(target)) {
            QTemporaryDir aside(Folders::baseFolder() + QStringLiteral(".update-old-XXXXXX"));
            if (!aside.isValid())
                return false;
            old = aside.path() + QStringLiteral("/update");
            if (!QDir().rename(target, old))
                return false;
            // Kept from here on, because the moved update now lives inside it; old is cut back to
            // the folder itself so that removing it takes both.
            aside.setAutoRemove(false);
            old = aside.path();
        }
        const bool placed = QDir().rename(staging, target);
        // On success the previous update is discarded; on failure it is renamed back, so a failed
        // placement does not lose the update that was waiting.
        if (!old.isEmpty()) {
            if (placed)
                QDir(old).removeRecursively();
            else
                QDir().rename(old + QStringLiteral("/update"), target);
        }
        return placed;
    }

} // namespace

// Heap box the unpacking thread writes its result into; the thread holds only this pointer, never
// the ProgramUpdate.
struct ProgramUpdate::UnpackOutcome
{
    Zip::ExtractResult result;
};

qint64 ProgramUpdate::packageLimit()
{
    return g_packageLimit;
}

qint64 ProgramUpdate::unpackedLimit()
{
    return g_unpackedLimit;
}

// Changes the ceilings for searches started afterwards; an extraction already running keeps the
// limit it captured in unpack.
void ProgramUpdate::setLimitsForTesting(qint64 package, qint64 unpacked)
{
    g_packageLimit = package;
    g_unpackedLimit = unpacked;
}

ProgramUpdate::ProgramUpdate(QLabel* status, QProgressBar* progress, QPushButton* abortButton,
                             QObject* parent)
    : QObject(parent)
    , m_status(status)
    , m_progress(progress)
    , m_abortButton(abortButton)
    , m_download(new Net::Download(this))
{
    connect(m_download, &Net::Download::progress, this, &ProgramUpdate::showProgress);
    // One download object serves both transfers, so its finish is routed by the phase set before
    // each start; in Idle or Unpack a late finish does nothing.
    connect(m_download, &Net::Download::finished, this, [this] {
        if (m_phase == Phase::Version)
            versionFetched();
        else if (m_phase == Phase::Package)
            packageFetched();
    });
}

ProgramUpdate::~ProgramUpdate()
{
    // The thread's lambda writes into m_outcome, so the thread must have ended before m_outcome is
    // freed.
    if (m_unpacker) {
        m_unpacker->wait();
        delete m_unpacker;
    }
    delete m_outcome;
    // Non-empty only while an extraction has not yet been handled by unpacked, so an updater torn
    // down mid-unpack leaves no staging folder behind.
    if (!m_staging.isEmpty())
        QDir(m_staging).removeRecursively();
}

void ProgramUpdate::start(bool byUpdateButton)
{
    // A second call during a search returns before touching any state, so the running search keeps
    // its flags.
    if (m_running)
        return;
    m_running = true;
    m_byUpdateButton = byUpdateButton;
    // Reset for the new search; every later step tests it.
    m_stop = false;
    m_remote.clear();
    setStatus(QStringLiteral("Version prüfen"));
    m_abortButton->setEnabled(true);
    // Read anew for each search; versionKnown reuses it for the package address, so both downloads
    // go to the same server even if the setting changes meanwhile.
    m_server = Settings::updateServer();
    m_phase = Phase::Version;
    m_progress->setValue(0);
    // A blank or whitespace-only server ends the search here; transferEnded fills the bar and
    // disables the abort button before finish sets the message.
    if (m_server.trimmed().isEmpty()) {
        transferEnded();
        finish(QStringLiteral("Kein Updateserver eingestellt"));
        return;
    }
    m_download->start(UpdateCheck::versionUrl(m_server), options(kDocumentLimit));
}

void ProgramUpdate::abort()
{
    // Outside a search, or after a first abort, nothing happens, so the abort message and bar
    // reset occur once.
    if (!m_running || m_stop)
        return;
    m_stop = true;
    // At once rather than at the transfer's next progress event: a connection that stalls sends
    // none, and the abort must still take.
    m_download->abort();
    setStatus(QStringLiteral("Update abgebrochen"));
    m_abortButton->setEnabled(false);
    m_progress->setValue(0);
}

void ProgramUpdate::showProgress(qint64 received, qint64 total)
{
    // After an abort, late progress events are dropped so the bar stays at zero.
    if (m_stop)
        return;
    // Sizes stay far below what an int holds: the package limit sees to it.
    m_progress->setMaximum(total > 0 ? int(total) : 0);
    m_progress->setValue(int(received));
}

void ProgramUpdate::transferEnded()
{
    if (!m_stop) {
        // A bar with maximum 0 (total unknown) is raised to 1 first, so setting the value to the
        // maximum shows it full; after an abort the bar keeps its reset value.
        m_progress->setMaximum(qMax(m_progress->maximum(), 1));
        m_progress->setValue(m_progress->maximum());
    }
    m_abortButton->setEnabled(false);
}

void ProgramUpdate::versionFetched()
{
    transferEnded();
    if (m_stop) {
        finish(QStringLiteral("Update abgebrochen"));
        return;
    }
    if (m_download->status() != Net::Download::Status::Ok) {
        // The reason, not a guess: a certificate or an address to correct looks nothing like a
        // missing connection.
        showWarning(true, QStringLiteral("Updateprüfung fehlgeschlagen: ") + m_download->reason());
        // The status line gets the short error text, while the warning line carries the full
        // reason.
        finish(m_download->errorText());
        return;
    }
    versionKnown(m_download->data());
}

void ProgramUpdate::versionKnown(const QByteArray& document)
{
    // A search not started by the update button stops after the check and leaves the status line
    // as it stands; an abort gives the abort message instead.
    if (m_stop || !m_byUpdateButton) {
        finish(m_stop ? QStringLiteral("Update abgebrochen") : m_status->text());
        return;
    }
    // An empty, invalid or not-newer version each ends the search with its own message, tested in
    // that order.
    m_remote = UpdateCheck::remoteVersion(document);
    if (m_remote.isEmpty()) {
        finish(QStringLiteral("Der Updateserver nennt keine Version"));
        return;
    }
    if (!UpdateCheck::isValidVersion(m_remote)) {
        // Only the first 40 characters of the server's answer are shown, so a stray page cannot
        // flood the status line.
        finish(QStringLiteral("Ungültige Versionsangabe vom Updateserver: ") + m_remote.left(40));
        return;
    }
    if (!UpdateCheck::isNewer(m_remote, QString::fromLatin1(kProgramVersion))) {
        finish(QStringLiteral("Keine neue Version"));
        return;
    }
    // m_stop is tested again after the answer, so an abort that came in while the question was
    // open is honoured.
    if (Dialogs::ask(UpdateCheck::question(m_remote), Dialogs::Buttons::OkCancel) != Dialogs::Answer::Ok
        || m_stop) {
        finish(QStringLiteral("Update abgebrochen"));
        return;
    }
    // Enabled again because transferEnded disabled it when the version document arrived.
    m_abortButton->setEnabled(true);
    setStatus(QStringLiteral("Downloade neue Tessaro Version"));
    m_phase = Phase::Package;
    m_progress->setValue(0);
    // The package address is built from the same server and the version just accepted.
    m_download->start(UpdateCheck::packageUrl(m_server, m_remote), options(g_packageLimit));
}

void ProgramUpdate::packageFetched()
{
    transferEnded();
    // A transfer that ended as Aborted counts as a user abort even when m_stop is not set; the bar
    // is reset because transferEnded has just filled it.
    if (m_stop || m_download->status() == Net::Download::Status::Aborted) {
        m_progress->setValue(0);
        finish(QStringLiteral("Update abgebrochen"));
        return;
    }
    if (m_download->status() != Net::Download::Status::Ok) {
        finish(m_download->errorText());
        return;
    }
    setStatus(QStringLiteral("Entpacke neue Tessaro Version"));
    unpack(m_download->data());
}

void ProgramUpdate::unpack(const QByteArray& package)
{
    // From here on, the constructor's routing ignores any finish of the download.
    m_phase = Phase::Unpack;
    // Unpacked beside its place and renamed into it once complete.
    QTemporaryDir staging(Folders::baseFolder() + QStringLiteral(".update-XXXXXX"));
    if (!QDir().mkpath(Folders::baseFolder()) || !staging.isValid()) {
        finish(QStringLiteral("Update konnte nicht entpackt werden: %1").arg(Folders::baseFolder()));
        return;
    }
    // Kept past this function: the folder now belongs to m_staging and is removed by unpacked or
    // by the destructor.
    staging.setAutoRemove(false);
    m_staging = staging.path();
    m_outcome = new UnpackOutcome;
    UnpackOutcome* outcome = m_outcome;
    // The lambda gets its own copies of the data, folder and limit plus the outcome pointer, so
    // the thread never reaches into this object.
    const QString folder = m_staging;
    const qint64 limit = g_unpackedLimit;
    m_unpacker = QThread::create([package, folder, limit, outcome] {
        outcome->result = Zip::extractAllFromMemory(package, folder, limit);
    });
    // The thread emits finished from itself; since this object lives on the user-interface thread,
    // the slot is queued and runs there.
    connect(m_unpacker, &QThread::finished, this, &ProgramUpdate::unpacked);
    m_unpacker->start();
}

void ProgramUpdate::unpacked()
{
    // deleteLater rather than delete, as the thread object is still emitting the signal that led
    // here.
    m_unpacker->deleteLater();
    m_unpacker = nullptr;
    // The result is copied out before the box is freed, and m_staging is cleared so the destructor
    // will not remove a folder that is about to be placed.
    const Zip::ExtractResult result = m_outcome->result;
    delete m_outcome;
    m_outcome = nullptr;
    const QString staging = m_staging;
    m_staging.clear();

    // After an abort even a completed extraction is discarded; the staging folder is removed in
    // either case.
    if (m_stop || result.status != Zip::ExtractStatus::Ok) {
        QDir(staging).removeRecursively();
        finish(m_stop ? QStringLiteral("Update abgebrochen") : unpackFailure(result));
        return;
    }
    // putInPlace moves the staging folder only on success, so on failure it is removed here.
    if (!putInPlace(staging)) {
        QDir(staging).removeRecursively();
        finish(QStringLiteral("Update konnte nicht entpackt werden: %1").arg(UpdateHandOver::updateFolder()));
        return;
    }
    const bool now = Dialogs::ask(QStringLiteral("Tessaro wird beim nächsten Programmstart aktualisiert.\n"
                                                 "Jetzt Tessaro schließen und aktualisieren?"),
                                  Dialogs::Buttons::YesNo)
        == Dialogs::Answer::Yes;
    // finish runs before any close, so finished is emitted and the status set whatever the answer.
    finish(QStringLiteral("Update abgeschlossen"));
    // Without a running script the update still waits for the next start, which tries again.
    if (now && UpdateHandOver::start())
        m_status->window()->close();
}

void ProgramUpdate::setStatus(const QString& text)
{
    // The tooltip repeats the text, so a message too long for the label can still be read in full.
    m_status->setText(text);
    m_status->setToolTip(text);
}

void ProgramUpdate::finish(const QString& status)
{
    setStatus(status);
    // Every end of a search comes through here, leaving the object ready for the next start.
    m_abortButton->setEnabled(false);
    m_running = false;
    m_phase = Phase::Idle;
    emit finished();
}

} // namespace Tessaro
