#pragma once

#include "shell/core/Settings.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace Tessaro {

namespace Net {
    class Download;
}

// Brings a damaged installation back: first from the installation's own copies, then the rest
// one file after another from the repair server, each written into place as it arrives. The first
// failure ends the run with a message that names the file.
class RepairWorker : public QObject
{
    Q_OBJECT
public:
    explicit RepairWorker(const QStringList& entries, QObject* parent = nullptr);

    void start();
    // Ends the run at once; the files written so far stay, each one whole.
    void abort();
    bool isRunning() const { return m_running; }
    bool wasAborted() const { return m_aborted; }
    // After a failed run: what went wrong, naming the file.
    QString failure() const { return m_failure; }
    // The entries the server was asked for, in order.
    const QStringList& requested() const { return m_requested; }

    // Why a downloaded file cannot be what the entry names (an HTML login page instead of a
    // template, an empty answer); empty when it can be.
    static QString unfitReason(const QString& entry, const QByteArray& bytes);

    // The least time a file may take, and the least rate it must reach beyond that.
    static void setPaceForTesting(int minimumDeadlineMs, qint64 minimumRate);

signals:
    void fileStarted(const QString& name);
    void progress(qint64 received, qint64 total);
    void fileDone();
    void finished(bool ok);

private:
    void next();
    void arrived();
    void fail(const QString& message);
    void finish(bool ok);

    QStringList m_entries;
    QList<int> m_missing;
    qsizetype m_next = 0;
    Settings::RepairServer m_server;
    Net::Download* m_download;
    QString m_failure;
    QStringList m_requested;
    bool m_running = false;
    bool m_aborted = false;
};

// The repair window of the repair tool: downloads exactly the missing files, shows them one by one,
// and offers to start the program when all are there.
class TFormRepair : public QWidget
{
    Q_OBJECT
public:
    explicit TFormRepair(const QStringList& entries, QWidget* parent = nullptr);

    RepairWorker* worker() const { return m_worker; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormShow();
    void fileStarted(const QString& name);
    void IdHTTP1Work(qint64 received, qint64 total);
    void IdHTTP1WorkEnd();
    void workerFinished(bool ok);
    void BtnAbbrechenClick();

    RepairWorker* m_worker;
    QLabel* m_file = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_abort = nullptr;
    bool m_started = false;
};

} // namespace Tessaro
