#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;

namespace Tessaro {

namespace Net {
    class Download;
}

// The update search of the settings page: reads the server's version document, asks, downloads the
// package into memory, unpacks it into the base folder's "update" folder, asks again and hands over
// to the update script. Everything runs asynchronously on the user-interface thread except the
// unpacking, which runs in a thread of its own; the window never waits for the network.
class ProgramUpdate : public QObject
{
    Q_OBJECT
public:
    ProgramUpdate(QLabel* status, QProgressBar* progress, QPushButton* abortButton, QObject* parent);
    ~ProgramUpdate() override;

    // A search started by anything but the update button ends after the version check. A start
    // while a search runs is ignored.
    void start(bool byUpdateButton);
    // "Update abbrechen".
    void abort();
    bool isRunning() const { return m_running; }

    // The largest package accepted, and the most its entries may unpack to.
    static qint64 packageLimit();
    static qint64 unpackedLimit();
    static void setLimitsForTesting(qint64 package, qint64 unpacked);

signals:
    // Once a search has come to its end, whichever way.
    void finished();

private:
    void versionFetched();
    void versionKnown(const QByteArray& document);
    void packageFetched();
    void unpack(const QByteArray& package);
    void unpacked();
    void showProgress(qint64 received, qint64 total);
    void transferEnded();
    void setStatus(const QString& text);
    void finish(const QString& status);

    enum class Phase
    {
        Idle,
        Version,
        Package,
        Unpack
    };

    QLabel* m_status;
    QProgressBar* m_progress;
    QPushButton* m_abortButton;
    Net::Download* m_download;
    QThread* m_unpacker = nullptr;
    Phase m_phase = Phase::Idle;
    bool m_running = false;
    bool m_byUpdateButton = false;
    bool m_stop = false;
    QString m_server;
    QString m_remote;
    QString m_staging;
    struct UnpackOutcome;
    UnpackOutcome* m_outcome = nullptr;
};

} // namespace Tessaro
