#include "maintenance/Repair.h"

#include "maintenance/Installation.h"
#include "maintenance/net/Download.h"
#include "reports/document/Letterhead.h"
#include "shell/core/Folders.h"
#include "shell/widgets/Dialogs.h"

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace Tessaro {

namespace {

    const QString kQuestionAtEnd = QStringLiteral("Alle Dateien heruntergeladen, Tessaro starten?");

    // The installation's own data0 names the server for every user, also when the user's copy of
    // it is older than the setting or missing altogether.
    Settings::RepairServer configuredServer()
    {
        Settings::RepairServer server = Settings::repairServer();
        if (server.root.trimmed().isEmpty())
            server = Settings::repairServerIn(Folders::installFolder() + QStringLiteral("data/data0"));
        return server;
    }

} // namespace

RepairWorker::RepairWorker(const QStringList& entries, QObject* parent)
    : QObject(parent)
    , m_entries(entries)
    , m_download(new Net::Download(this))
{
    connect(m_download, &Net::Download::progress, this, &RepairWorker::progress);
    connect(m_download, &Net::Download::finished, this, &RepairWorker::arrived);
}

void RepairWorker::start()
{
    if (m_running)
        return;
    m_running = true;
    m_failure.clear();
    m_requested.clear();
    m_missing = Installation::repairFromInstallation(m_entries, Installation::missingFiles(m_entries));
    m_next = 0;
    m_server = configuredServer();
    next();
}

void RepairWorker::next()
{
    if (m_next >= m_missing.size()) {
        finish(true);
        return;
    }
    const QString& entry = m_entries[m_missing[m_next]];
    emit fileStarted(Installation::displayName(entry));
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
    Net::Download::Options options;
    options.caFile = m_server.caFile;
    options.user = m_server.user;
    options.password = m_server.password;
    options.headers = {
        { "Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8" },
        { "User-Agent", "Mozilla/3.0 (compatible; Indy Library)" },
    };
    m_requested.append(entry);
    m_download->start(url, options);
}

void RepairWorker::arrived()
{
    const QString& entry = m_entries[m_missing[m_next]];
    const QString name = Installation::serverPath(entry);
    if (m_download->status() != Net::Download::Status::Ok) {
        fail(QStringLiteral("Datei konnte nicht heruntergeladen werden: ") + name + u'\n'
             + m_download->errorText());
        return;
    }
    QString why;
    if (!Installation::writeNewFile(Installation::localPath(entry), m_download->data(),
                                    Installation::permissionsFor(entry), &why)) {
        fail(why);
        return;
    }
    emit fileDone();
    ++m_next;
    next();
}

void RepairWorker::fail(const QString& message)
{
    m_failure = message;
    finish(false);
}

void RepairWorker::finish(bool ok)
{
    m_running = false;
    emit finished(ok);
}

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
    m_bar->setRange(0, 1);
    m_bar->setValue(0);

    connect(m_worker, &RepairWorker::fileStarted, this, &TFormRepair::fileStarted);
    connect(m_worker, &RepairWorker::progress, this, &TFormRepair::IdHTTP1Work);
    connect(m_worker, &RepairWorker::fileDone, this, &TFormRepair::IdHTTP1WorkEnd);
    connect(m_worker, &RepairWorker::finished, this, &TFormRepair::workerFinished);
}

void TFormRepair::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_started) {
        m_started = true;
        FormShow();
    }
}

void TFormRepair::FormShow()
{
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    // After the window is up, so its questions never come from inside the show.
    QTimer::singleShot(0, m_worker, &RepairWorker::start);
}

void TFormRepair::fileStarted(const QString& name)
{
    m_file->setText(QStringLiteral("Download: ") + name);
    m_bar->setRange(0, 1);
    m_bar->setValue(0);
}

void TFormRepair::IdHTTP1Work(qint64 received, qint64 total)
{
    // The downloads are capped well below what an int holds.
    if (total > 0)
        m_bar->setRange(0, int(std::min<qint64>(total, std::numeric_limits<int>::max())));
    m_bar->setValue(int(std::min<qint64>(received, m_bar->maximum())));
}

void TFormRepair::IdHTTP1WorkEnd()
{
    m_bar->setValue(m_bar->maximum());
}

void TFormRepair::workerFinished(bool ok)
{
    if (!ok) {
        Dialogs::inform(m_worker->failure());
    } else if (Dialogs::ask(kQuestionAtEnd, Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes
               && !Installation::startProgram(QStringLiteral("tessaro"), { Folders::baseFolder() })) {
        Dialogs::inform(QStringLiteral("Tessaro kann nicht gestartet werden."));
    }
    close();
}

} // namespace Tessaro
