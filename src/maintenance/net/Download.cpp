/*
 * Fetches one https address into memory through a QNetworkAccessManager the object owns. start
 * checks the address and the optional CA file, builds a TLS configuration and a request, and
 * connects the reply's signals. Body bytes arrive through onReadyRead and onFinished, both checked
 * against maxSize, while onProgress refuses oversized announcements and re-arms the overall
 * deadline once the size is known. Every end passes through end(): directly from start and
 * onFinished, or through fail(), which first detaches and aborts a live reply. end fixes status
 * and texts and queues finished.
 */
#include "maintenance/net/Download.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace Tessaro::Net {

namespace {

    // Qt's own texts are English; the user reads German, so every end gets a sentence of ours.
    QString certificateReason(const QList<QSslError>& errors, const QString& host)
    {
        // The first pass looks for errors about the server's own certificate, and the first such
        // error in list order wins.
        for (const QSslError& e : errors) {
            switch (e.error()) {
            case QSslError::HostNameMismatch:
                return QStringLiteral("Das Zertifikat des Servers gilt nicht für %1").arg(host);
            case QSslError::SelfSignedCertificate:
                return QStringLiteral("Der Server zeigt ein selbst signiertes Zertifikat");
            case QSslError::CertificateExpired:
                return QStringLiteral("Das Zertifikat des Servers ist abgelaufen");
            case QSslError::CertificateNotYetValid:
                return QStringLiteral("Das Zertifikat des Servers ist noch nicht gültig");
            case QSslError::CertificateRevoked:
                return QStringLiteral("Das Zertifikat des Servers ist widerrufen");
            default:
                break;
            }
        }
        // Issuer and chain problems get their sentence only when the first pass found nothing, so
        // a list holding both HostNameMismatch and UnableToGetLocalIssuerCertificate reports the
        // host mismatch.
        for (const QSslError& e : errors) {
            switch (e.error()) {
            case QSslError::SelfSignedCertificateInChain:
            case QSslError::UnableToGetLocalIssuerCertificate:
            case QSslError::UnableToGetIssuerCertificate:
            case QSslError::UnableToVerifyFirstCertificate:
            case QSslError::CertificateUntrusted:
                return QStringLiteral("Das Zertifikat des Servers stammt von einer nicht vertrauenswürdigen "
                                      "Zertifizierungsstelle");
            default:
                break;
            }
        }
        // For error kinds that neither pass names.
        return QStringLiteral("Das Zertifikat des Servers ist ungültig");
    }

    QString tooLarge(qint64 limit)
    {
        return QStringLiteral("Die Datei ist größer als erlaubt (%1 Bytes)").arg(limit);
    }

} // namespace

// The manager and the timer are children of this object, so they are deleted with it.
Download::Download(QObject* parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
    , m_deadline(new QTimer(this))
{
    // No cookies, no cache: each transfer stands alone.
    m_manager->setCookieJar(nullptr);
    // Single-shot, because armDeadline restarts it with the time still left rather than running a
    // repeating interval.
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, &Download::deadlinePassed);
}

Download::~Download()
{
    // Disconnecting before abort keeps the reply's signals from reaching an object being
    // destroyed, so no finished is emitted from here.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void Download::start(const QUrl& url, const Options& options)
{
    // A start while a transfer runs is dropped without any finished signal of its own.
    if (isRunning())
        return;
    m_options = options;
    m_data.clear();
    m_error.clear();
    m_reason.clear();
    m_sslErrors.clear();
    m_status = Status::Running;
    // Set before the checks below, so even a refused address is named in the error text end()
    // builds.
    m_address = url.toDisplayString(QUrl::RemoveUserInfo);

    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        end(Status::Failed, QStringLiteral("Nur sichere Adressen (https://) werden geladen"));
        return;
    }
    // Credentials in the address would show up in every message that names it.
    if (!url.userInfo().isEmpty()) {
        end(Status::Failed, QStringLiteral("Die Adresse darf keine Zugangsdaten enthalten"));
        return;
    }

    // VerifyPeer makes a certificate error fatal, because onSslErrors only records errors and
    // never ignores them.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!options.caFile.isEmpty()) {
        const QFileInfo ca(options.caFile);
        if (!ca.isFile()) {
            end(Status::Failed, QStringLiteral("Die CA-Datei %1 fehlt").arg(options.caFile));
            return;
        }
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(options.caFile, QSsl::Pem);
        if (extra.isEmpty()) {
            end(Status::Failed,
                QStringLiteral("Die CA-Datei %1 enthält kein lesbares Zertifikat").arg(options.caFile));
            return;
        }
        // Naming CA certificates ends the loading of the system's on demand, so both go in.
        tls.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
    }

    // A connection kept from an earlier transfer would keep that transfer's trust settings.
    m_manager->clearConnectionCache();
    m_manager->clearAccessCache();

    QNetworkRequest request(url);
    request.setSslConfiguration(tls);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Qt aborts the reply when no bytes move for this long, and failureReason words the resulting
    // error as a timeout.
    request.setTransferTimeout(options.stallTimeoutMs);
    for (const auto& [name, value] : options.headers)
        request.setRawHeader(name, value);
    // Basic credentials are built by hand as base64 of user:password in UTF-8. For user "a" and
    // password "b" the header is "Basic YTpi".
    if (!options.user.isEmpty()) {
        const QByteArray pair = options.user.toUtf8() + ':' + options.password.toUtf8();
        request.setRawHeader("Authorization", "Basic " + pair.toBase64());
    }

    // m_reply is a QPointer, so it turns null if the reply is deleted elsewhere, and each slot
    // checks it before use.
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &Download::onReadyRead);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &Download::onProgress);
    connect(m_reply, &QNetworkReply::finished, this, &Download::onFinished);
    connect(m_reply, &QNetworkReply::sslErrors, this, &Download::onSslErrors);
    // The deadline counts from the request, and armDeadline subtracts the time already spent.
    m_started.start();
    // -1 marks the size as unknown, so the first real total reported by onProgress re-arms the
    // timer.
    m_deadlineSize = -1;
    armDeadline(-1);
}

void Download::armDeadline(qint64 size)
{
    // Uses the announced size, or maxSize while no size is known.
    const qint64 expected = size >= 0 ? size : m_options.maxSize;
    // Progress repeats the same total many times, and only a new total restarts the timer.
    if (size >= 0 && size == m_deadlineSize)
        return;
    m_deadlineSize = size;
    // The rate division is split into quotient and remainder so that expected * 1000 cannot
    // overflow. With the defaults and an unknown size: 67108864 / 32768 = 2048, which gives
    // 2048000 ms and beats the 120000 ms minimum. A known 1 MiB total gives 32000 ms, so the
    // minimum of 120000 ms holds.
    qint64 ms = m_options.minimumDeadlineMs;
    if (m_options.minimumRate > 0)
        ms = std::max<qint64>(ms,
                              expected / m_options.minimumRate * 1000
                                  + expected % m_options.minimumRate * 1000 / m_options.minimumRate);
    // With a 120000 ms deadline re-armed after 50 s, 70000 ms are left. A deadline already past
    // gives 0 and fires on the next turn of the event loop. The value is clamped to fit QTimer's
    // int.
    const qint64 left = std::max<qint64>(0, ms - m_started.elapsed());
    m_deadline->start(int(std::min<qint64>(left, std::numeric_limits<int>::max())));
}

void Download::deadlinePassed()
{
    // end stops the timer, but a timeout already queued can still arrive after the transfer has
    // ended.
    if (!isRunning())
        return;
    // The seconds are rounded to the nearest whole second, so 120400 ms reads as 120 s.
    fail(Status::Failed,
         QStringLiteral("Der Server liefert zu langsam (nach %1 s nicht vollständig)")
             .arg((m_started.elapsed() + 500) / 1000));
}

void Download::abort()
{
    if (isRunning())
        fail(Status::Aborted, QStringLiteral("Download abgebrochen"));
}

void Download::onReadyRead()
{
    if (!m_reply)
        return;
    const QByteArray chunk = m_reply->readAll();
    // The check comes before the append, so m_data never holds more than maxSize bytes.
    if (m_data.size() + chunk.size() > m_options.maxSize) {
        fail(Status::TooLarge, tooLarge(m_options.maxSize));
        return;
    }
    m_data.append(chunk);
}

void Download::onProgress(qint64 received, qint64 total)
{
    // This refuses an announced total above the limit before the body arrives. The received check
    // covers a total that is still unknown (-1).
    if (total > m_options.maxSize || received > m_options.maxSize) {
        fail(Status::TooLarge, tooLarge(m_options.maxSize));
        return;
    }
    // total is -1, or 0, while the server has not announced a length.
    if (total > 0)
        armDeadline(total);
    // This is emitted only after the checks, so no progress follows a TooLarge end.
    emit progress(received, total);
}

void Download::onSslErrors(const QList<QSslError>& errors)
{
    // Never ignored; kept only to say which it was once the reply fails.
    m_sslErrors = errors;
}

QString Download::failureReason(const QNetworkReply* reply) const
{
    // This is 0 when no HTTP response arrived, and the fallbacks below then put in a typical
    // status code.
    const int http = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    switch (reply->error()) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Der Server %1 nimmt an Port %2 keine Verbindung an")
            .arg(reply->url().host())
            .arg(reply->url().port(443));
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("Der Server hat die Verbindung vorzeitig beendet");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("Der Server %1 ist unbekannt").arg(reply->url().host());
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("keine Antwort (Zeitüberschreitung)");
    case QNetworkReply::SslHandshakeFailedError:
        // With recorded certificate errors, the handshake failure is blamed on the certificate.
        // Without them, it is reported as a protocol version mismatch.
        if (!m_sslErrors.isEmpty())
            return certificateReason(m_sslErrors, reply->url().host());
        return QStringLiteral(
            "Keine sichere Verbindung möglich (der Server spricht kein TLS 1.2 oder neuer)");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return QStringLiteral("Keine Netzwerkverbindung");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        return QStringLiteral("Der Proxy-Server ist nicht erreichbar");
    case QNetworkReply::AuthenticationRequiredError:
        return QStringLiteral("Anmeldung abgelehnt (Benutzer oder Passwort falsch)");
    case QNetworkReply::ContentAccessDenied:
        return QStringLiteral("Zugriff verweigert (HTTP %1)").arg(http ? http : 403);
    case QNetworkReply::ContentNotFoundError:
        return QStringLiteral("Die Datei liegt nicht auf dem Server (HTTP %1)").arg(http ? http : 404);
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("Der Server leitet auf eine andere Adresse um");
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure:
        return QStringLiteral("Der Server antwortet nicht wie ein Webserver");
    default:
        break;
    }
    // For the remaining errors an HTTP status of 400 or more is named, otherwise Qt's numeric
    // error code.
    if (http >= 400)
        return QStringLiteral("Der Server antwortet mit dem Fehler HTTP %1").arg(http);
    return QStringLiteral("Netzwerkfehler %1").arg(int(reply->error()));
}

void Download::onFinished()
{
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    // m_reply is cleared before any further step, so a later abort or deadline finds nothing to
    // abort. deleteLater keeps the reply readable for the rest of this method.
    m_reply = nullptr;
    reply->deleteLater();
    reply->disconnect(this);

    if (reply->error() == QNetworkReply::NoError) {
        // Bytes that no readyRead has delivered are read here and face the same size limit.
        const QByteArray rest = reply->readAll();
        if (m_data.size() + rest.size() > m_options.maxSize) {
            end(Status::TooLarge, tooLarge(m_options.maxSize));
            return;
        }
        m_data.append(rest);
        end(Status::Ok, QString());
        return;
    }
    // A failed reply may have delivered part of a body, and that part is dropped.
    m_data.clear();
    end(Status::Failed, failureReason(reply));
}

void Download::fail(Status status, const QString& reason)
{
    // fail is the end for transfers that this object stops itself while a reply may still be live.
    if (QNetworkReply* reply = m_reply) {
        m_reply = nullptr;
        // Abort emits the reply's signals at once; they must not reach us any more.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_data.clear();
    end(status, reason);
}

void Download::end(Status status, const QString& reason)
{
    // Stopping the timer first keeps deadlinePassed from failing a transfer that has already
    // ended.
    m_deadline->stop();
    m_status = status;
    m_reason = reason;
    // The address names the file; it has no user information, and the password travels only in a
    // header, so it never shows.
    m_error = status == Status::Ok ? QString()
        : status == Status::Aborted
        ? reason
        : QStringLiteral("Download von %1 fehlgeschlagen: %2").arg(m_address, reason);
    if (status != Status::Ok)
        m_data.clear();
    // Always from the event loop: a receiver may start again or delete us, and the call that
    // led here (abort from a progress handler, start itself) is still on the stack.
    QMetaObject::invokeMethod(this, &Download::finished, Qt::QueuedConnection);
}

} // namespace Tessaro::Net
