/*
 * Repairs an installation's missing files. RepairWorker first lets the installation's own copies
 * cover what they can. It then downloads the remaining entries one at a time, checks each file's
 * content against what its path requires, and writes it into place before the next one starts.
 * TFormRepair shows the run in a small fixed window, starts the worker after the window is first
 * shown, follows its signals with a label and a bar, and closes when the worker reports its end.
 * next and arrived share m_next, the position in the list of entries still missing; the first
 * failure stops the run and keeps its message for failure().
 */
#include "maintenance/Repair.h"

#include "maintenance/Installation.h"
#include "maintenance/net/Download.h"
#include "reports/document/Letterhead.h"
#include "shell/core/Folders.h"
#include "shell/core/IniFile.h"
#include "shell/widgets/Dialogs.h"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace Tessaro {

namespace {

    // Asked only after a run that ended without failure or abort.
    const QString kQuestionAtEnd = QStringLiteral("Alle Dateien heruntergeladen, Tessaro starten?");

    // The installation's own data0 names the server for every user, also when the user's copy of
    // it is older than the setting or missing altogether.
    Settings::RepairServer configuredServer()
    {
        // The user's own setting is used when it names a root; otherwise the installation's
        // data/data0 is read.
        Settings::RepairServer server = Settings::repairServer();
        if (server.root.trimmed().isEmpty())
            server = Settings::repairServerIn(Folders::installFolder() + QStringLiteral("data/data0"));
        return server;
    }

    // These start from the download defaults, so only setPaceForTesting changes them; each file
    // uses the values in force when it is started.
    int g_minimumDeadlineMs = Net::Download::Options().minimumDeadlineMs;
    qint64 g_minimumRate = Net::Download::Options().minimumRate;

    bool looksLikeWebPage(const QByteArray& bytes)
    {
        // Only the first 512 bytes are examined, trimmed and lower-cased, so a page that begins
        // with whitespace or an upper-case tag is still recognised.
        const QByteArray head = bytes.left(512).trimmed().toLower();
        return head.startsWith('<') && (head.contains("<html") || head.contains("<!doctype html"));
    }

    // Sections and key=value lines only, as data0 and data1 are written; a web page or a binary
    // file is none.
    bool isSettingsText(const QByteArray& bytes)
    {
        // A NUL character marks a binary file.
        const QString text = IniFile::decodeText(bytes);
        if (text.contains(QChar(0)))
            return false;
        bool section = false;
        // Blank and comment lines are skipped; '[]' is not a section, because the size test needs
        // at least one character between the brackets.
        for (const QString& line : text.split(u'\n')) {
            const QString t = line.trimmed();
            if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#'))
                continue;
            if (t.startsWith(u'[') && t.endsWith(u']') && t.size() > 2) {
                section = true;
                continue;
            }
            // A key line must come after a section and have '=' after at least one character, so
            // 'x=1' before any section or '=1' anywhere is rejected.
            if (!section || t.indexOf(u'=') <= 0)
                return false;
        }
        // Empty text, or text holding only comments and blank lines, has no section and is
        // rejected.
        return section;
    }

    bool isRtf(const QByteArray& bytes)
    {
        return bytes.startsWith("{\\rtf");
    }

    // An executable or shared-object ELF file; the programs are built position-independent.
    bool isElfProgram(const QByteArray& bytes)
    {
        // Fewer than 20 bytes cannot hold the type field read below.
        if (bytes.size() < 20
            || !bytes.startsWith("\x7f"
                                 "ELF"))
            return false;
        const auto byte = [&](int i) { return quint8(bytes[i]); };
        // Byte 5 of the ELF header gives the byte order, 1 meaning little-endian; bytes 16 and 17
        // hold the file type, where 2 is an executable and 3 a shared object, the form a
        // position-independent program takes.
        const bool little = byte(5) == 1;
        const int type = little ? byte(16) | byte(17) << 8 : byte(16) << 8 | byte(17);
        return type == 2 || type == 3;
    }

} // namespace

// Files in the home part are checked by path: settings, templates, template backups and databases,
// with any other path passing as it is. All other files must be a script starting with '#!' when
// named .sh, and otherwise an ELF program. On a mismatch, a page that looks like HTML is reported
// first, then the message for the kind of file expected.
QString RepairWorker::unfitReason(const QString& entry, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QStringLiteral("Die Datei ist leer.");
    const QString path = Installation::serverPath(entry);
    const bool home = entry.startsWith(Installation::HomePath);
    if (!home) {
        if (path.endsWith(QStringLiteral(".sh")))
            return bytes.startsWith("#!") ? QString() : QStringLiteral("Die Datei ist kein Skript.");
        if (isElfProgram(bytes))
            return {};
    } else if (path == QStringLiteral("data/data0") || path == QStringLiteral("data/data1")) {
        if (isSettingsText(bytes))
            return {};
    } else if (path.startsWith(QStringLiteral("Masken/"))) {
        if (isRtf(bytes))
            return {};
    } else if (path.startsWith(QStringLiteral("data/")) && path.endsWith(QStringLiteral(".data"))) {
        // A template's backup is the template byte for byte from its end.
        QByteArray reversed = bytes.right(16);
        std::reverse(reversed.begin(), reversed.end());
        if (isRtf(reversed))
            return {};
    } else if (path.endsWith(QStringLiteral(".sqlite"))) {
        if (Installation::startsAsDatabase(bytes))
            return {};
    } else {
        // Any other file of the home part is accepted without a check.
        return {};
    }
    if (looksLikeWebPage(bytes))
        return QStringLiteral("Der Server hat eine Webseite statt der Datei geschickt (Anmeldeseite?).");
    // Outside the home part, scripts have already returned above, so the remaining expectation is
    // a program.
    if (!home)
        return QStringLiteral("Die Datei ist kein Programm für dieses System.");
    if (path.startsWith(QStringLiteral("Masken/")))
        return QStringLiteral("Die Datei ist keine RTF-Vorlage.");
    if (path.endsWith(QStringLiteral(".data")))
        return QStringLiteral("Die Datei ist keine Sicherung einer Vorlage.");
    if (path.endsWith(QStringLiteral(".sqlite")))
        return QStringLiteral("Die Datei ist keine Datenbank.");
    return QStringLiteral("Die Datei ist keine Einstellungsdatei.");
}

// Changes the pace for files started afterwards; next copies these values into every request.
void RepairWorker::setPaceForTesting(int minimumDeadlineMs, qint64 minimumRate)
{
    g_minimumDeadlineMs = minimumDeadlineMs;
    g_minimumRate = minimumRate;
}

RepairWorker::RepairWorker(const QStringList& entries, QObject* parent)
    : QObject(parent)
    , m_entries(entries)
    , m_download(new Net::Download(this))
{
    // The download's progress passes straight through to the window.
    connect(m_download, &Net::Download::progress, this, &RepairWorker::progress);
    connect(m_download, &Net::Download::finished, this, &RepairWorker::arrived);
}

void RepairWorker::start()
{
    // Ignored while a run is going; a fresh start clears the failure, the request list and the
    // abort flag of any previous run.
    if (m_running)
        return;
    m_running = true;
    m_aborted = false;
    m_failure.clear();
    m_requested.clear();
    // The result holds indices into m_entries of the files left for the server; next and arrived
    // read the current entry as m_entries[m_missing[m_next]].
    m_missing = Installation::repairFromInstallation(m_entries, Installation::missingFiles(m_entries));
    m_next = 0;
    // The server is read once per run, so every file of a run comes from the same place.
    m_server = configuredServer();
    next();
}

void RepairWorker::next()
{
    // Past the last index the run ends with success; with nothing missing, this happens at once.
    if (m_next >= m_missing.size()) {
        finish(true);
        return;
    }
    const QString& entry = m_entries[m_missing[m_next]];
    emit fileStarted(Installation::displayName(entry));
    // An entry with no local path has no place inside the installation, so the run fails before
    // anything is fetched.
    if (Installation::localPath(entry).isEmpty()) {
        fail(QStringLiteral("Die Datei liegt außerhalb der Installation und wird nicht geladen: ") + entry);
        return;
    }
    const QString name = Installation::serverPath(entry);
    if (m_server.root.trimmed().isEmpty()) {
        fail(QStringLiteral("Datei konnte nicht heruntergeladen werden: ") + name
             + QStringLiteral("\nEs ist kein Downloadserver eingestellt."));
        return;
    }
    const QUrl url = Installation::downloadUrl(m_server.root, entry);
    if (!url.isValid()) {
        fail(QStringLiteral("Datei konnte nicht heruntergeladen werden: ") + name
             + QStringLiteral("\nDie Adresse des Downloadservers ist keine https-Adresse."));
        return;
    }
    // Each request carries the server's own certificate file and login along with the pace limits.
    Net::Download::Options options;
    options.caFile = m_server.caFile;
    options.user = m_server.user;
    options.password = m_server.password;
    options.minimumDeadlineMs = g_minimumDeadlineMs;
    options.minimumRate = g_minimumRate;
    options.headers = {
        { "Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8" },
        { "User-Agent", "Mozilla/3.0 (compatible; Indy Library)" },
    };
    // Recorded before the transfer starts, so requested() also lists a file whose download then
    // failed.
    m_requested.append(entry);
    m_download->start(url, options);
}

void RepairWorker::arrived()
{
    // m_next has not moved since next started this transfer, so it still names the file that
    // arrived.
    const QString& entry = m_entries[m_missing[m_next]];
    const QString name = Installation::serverPath(entry);
    // An abort takes precedence over whatever status the transfer ended with.
    if (m_aborted) {
        fail(QStringLiteral("Reparatur abgebrochen"));
        return;
    }
    if (m_download->status() != Net::Download::Status::Ok) {
        fail(QStringLiteral("Datei konnte nicht heruntergeladen werden: ") + name + u'\n'
             + m_download->errorText());
        return;
    }
    // Checked before it takes the place of the missing file: once there, the installation check
    // takes it for the real one.
    const QString unfit = unfitReason(entry, m_download->data());
    if (!unfit.isEmpty()) {
        fail(QStringLiteral("Die Datei vom Server ist unbrauchbar: ") + name + u'\n' + unfit);
        return;
    }
    QString why;
    const QString target = Installation::localPath(entry);
    // Only a damaged database is ever there: the check counts it as missing.
    if (entry.endsWith(QStringLiteral("/Datenbanken/tessaro.sqlite")) && !Installation::setAside(target)) {
        fail(QStringLiteral("Datei kann nicht ersetzt werden: ") + target);
        return;
    }
    // Written with the permissions the entry requires; on failure why carries the reason.
    if (!Installation::writeNewFile(Installation::localPath(entry), m_download->data(),
                                    Installation::permissionsFor(entry), &why)) {
        fail(why);
        return;
    }
    emit fileDone();
    // The run moves on only after a file is written; next then starts the following download or
    // ends the run.
    ++m_next;
    next();
}

void RepairWorker::abort()
{
    // A second abort, or one outside a run, does nothing, so closeEvent can call it without
    // checking.
    if (!m_running || m_aborted)
        return;
    m_aborted = true;
    m_download->abort();
}

void RepairWorker::fail(const QString& message)
{
    // The message is stored before finished is emitted, so a handler can read failure().
    m_failure = message;
    finish(false);
}

void RepairWorker::finish(bool ok)
{
    // m_running is cleared before the signal, so a handler already sees the run as over.
    m_running = false;
    emit finished(ok);
}

// Builds the fixed 500 by 210 layout by hand and connects the worker; the run itself waits for the
// first show.
TFormRepair::TFormRepair(const QStringList& entries, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_worker(new RepairWorker(entries, this))
{
    setObjectName(QStringLiteral("FormRepair"));
    setWindowTitle(QStringLiteral("Tessaro!"));
    setFixedSize(500, 210);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    // The letterhead is scaled to the window's 500-pixel width, and its height by the same factor;
    // the name drawn on it follows Settings::secondHead().
    const qreal scale = 500.0 / LetterheadSize.width();
    const QString company = Settings::secondHead() ? QStringLiteral("Talmor") : QStringLiteral("Korvane");
    picture->setPixmap(QPixmap::fromImage(drawLetterhead(company, scale)));
    picture->setGeometry(0, 0, 500, qRound(LetterheadSize.height() * scale));

    auto* title = new QLabel(QStringLiteral("Programmdateien werden heruntergeladen"), this);
    title->setObjectName(QStringLiteral("Label1"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setGeometry(20, 75, 460, 20);

    m_file = new QLabel(this);
    m_file->setObjectName(QStringLiteral("Label2"));
    m_file->setGeometry(20, 105, 460, 20);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setGeometry(20, 145, 460, 20);
    // A range of 0 to 1 shows an empty bar until a transfer reports its size.
    m_bar->setRange(0, 1);
    m_bar->setValue(0);

    m_abort = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_abort->setObjectName(QStringLiteral("BtnAbbrechen"));
    m_abort->setGeometry(380, 175, 100, 25);
    connect(m_abort, &QPushButton::clicked, this, &TFormRepair::BtnAbbrechenClick);

    connect(m_worker, &RepairWorker::fileStarted, this, &TFormRepair::fileStarted);
    connect(m_worker, &RepairWorker::progress, this, &TFormRepair::IdHTTP1Work);
    connect(m_worker, &RepairWorker::fileDone, this, &TFormRepair::IdHTTP1WorkEnd);
    connect(m_worker, &RepairWorker::finished, this, &TFormRepair::workerFinished);
}

void TFormRepair::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Show events come again after the window was hidden or minimised; the flag lets only the
    // first one start the run.
    if (!m_started) {
        m_started = true;
        FormShow();
    }
}

void TFormRepair::FormShow()
{
    // Centres the window on the available area of its screen, when it has one.
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    // After the window is up, so its questions never come from inside the show.
    QTimer::singleShot(0, m_worker, &RepairWorker::start);
}

void TFormRepair::fileStarted(const QString& name)
{
    m_file->setText(QStringLiteral("Download: ") + name);
    // Each file starts with an empty bar, since its size is not known yet.
    m_bar->setRange(0, 1);
    m_bar->setValue(0);
}

void TFormRepair::IdHTTP1Work(qint64 received, qint64 total)
{
    // The downloads are capped well below what an int holds.
    if (total > 0)
        m_bar->setRange(0, int(std::min<qint64>(total, std::numeric_limits<int>::max())));
    // The value is clamped to the maximum: with the size unknown the range stays 0 to 1, so 5000
    // bytes received show as 1, a full bar.
    m_bar->setValue(int(std::min<qint64>(received, m_bar->maximum())));
}

void TFormRepair::IdHTTP1WorkEnd()
{
    m_bar->setValue(m_bar->maximum());
}

void TFormRepair::BtnAbbrechenClick()
{
    // Disabled at once, so a second click cannot come in while the transfer winds down.
    m_abort->setEnabled(false);
    if (m_worker->isRunning())
        m_worker->abort(); // the window closes once the transfer has ended
    else
        close();
}

void TFormRepair::closeEvent(QCloseEvent* e)
{
    // Closing the window is no reason to let a transfer run on unseen.
    m_worker->abort();
    QWidget::closeEvent(e);
}

void TFormRepair::workerFinished(bool ok)
{
    m_abort->setEnabled(false);
    if (m_worker->wasAborted()) {
        // The user's own choice needs no message; what is still missing is asked for at the next start.
    } else if (!ok) {
        Dialogs::inform(m_worker->failure());
    } else if (Dialogs::ask(kQuestionAtEnd, Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes
               && !Installation::startProgram(QStringLiteral("tessaro"), { Folders::baseFolder() })) {
        Dialogs::inform(QStringLiteral("Tessaro kann nicht gestartet werden."));
    }
    // Every end of a run closes the window; the worker has stopped by now, so the abort in
    // closeEvent does nothing.
    close();
}

} // namespace Tessaro
