#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslError>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace Tessaro::Net {

// Fetches one https:// address into memory, asynchronously on the thread that owns the object.
//
// The server must present a certificate that the system's trust store (or the extra CA file of
// Options) vouches for, for the host name of the address; TLS 1.2 is the least accepted. Plain
// http:// and certificate errors are refused, never ignored. Redirects are followed only within
// the same scheme, host and port, so credentials never travel to another server.
//
//   auto* d = new Download(this);
//   connect(d, &Download::progress, ...);   // (received, total); total is -1 while unknown
//   connect(d, &Download::finished, ...);   // then status(), data(), errorText()
//   d->start(url, options);
//   d->abort();                             // at any time; finished follows with Aborted
//
// finished is emitted exactly once per start, always from the event loop (also when start refuses
// the address or the transfer is aborted), so its receiver may start the next transfer or delete the
// Download. One transfer at a time: a start while one runs is ignored.
class Download : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        // A PEM file with further CA certificates (a company CA) trusted beside the system's.
        QString caFile;
        // HTTP Basic authentication when user is not empty. Neither appears in an error text.
        QString user;
        QString password;
        // More received (or announced) than this ends the transfer with TooLarge.
        qint64 maxSize = 64 * 1024 * 1024;
        // No data for this long ends the transfer as failed.
        int stallTimeoutMs = 30000;
        // A server that trickles keeps the stall timer from ever firing: the whole transfer must
        // also end within its size at this rate (bytes a second), but never needs to end sooner
        // than minimumDeadlineMs. While the size is unknown, maxSize stands in for it.
        qint64 minimumRate = 32 * 1024;
        int minimumDeadlineMs = 120000;
        // Extra request headers (Accept, User-Agent, ...).
        QList<QPair<QByteArray, QByteArray>> headers;
    };

    enum class Status
    {
        Idle,
        Running,
        Ok,
        Aborted,
        TooLarge,
        Failed // refused address, TLS or certificate error, HTTP error, no connection
    };

    explicit Download(QObject* parent = nullptr);
    ~Download() override;

    void start(const QUrl& url, const Options& options);
    void abort();

    Status status() const { return m_status; }
    bool isRunning() const { return m_status == Status::Running; }
    // The body after Ok; empty otherwise.
    QByteArray data() const { return m_data; }
    // A German sentence for the user after any other end, naming the address; empty after Ok.
    QString errorText() const { return m_error; }
    // The same without the address: what went wrong.
    QString reason() const { return m_reason; }

signals:
    void progress(qint64 received, qint64 total);
    void finished();

private:
    void onReadyRead();
    void onProgress(qint64 received, qint64 total);
    void onFinished();
    void onSslErrors(const QList<QSslError>& errors);
    void armDeadline(qint64 size);
    void deadlinePassed();
    QString failureReason(const QNetworkReply* reply) const;
    void fail(Status status, const QString& reason);
    void end(Status status, const QString& reason);

    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    Options m_options;
    Status m_status = Status::Idle;
    QByteArray m_data;
    QString m_error;
    QString m_reason;
    QString m_address; // for messages, without user information
    QList<QSslError> m_sslErrors;
    QTimer* m_deadline;
    QElapsedTimer m_started;
    qint64 m_deadlineSize = -1;
};

} // namespace Tessaro::Net
