#include "maintenance/net/Download.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>

namespace Tessaro::Net {

Download::Download(QObject* parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
    // No cookies, no cache: each transfer stands alone.
    m_manager->setCookieJar(nullptr);
}

Download::~Download()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void Download::start(const QUrl& url, const Options& options)
{
    if (isRunning())
        return;
    m_options = options;
    m_data.clear();
    m_error.clear();
    m_status = Status::Running;
    m_host = url.host();

    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        end(Status::Failed,
            QStringLiteral("Nur sichere Adressen (https://) werden geladen: %1")
                .arg(url.toDisplayString(QUrl::RemoveUserInfo)));
        return;
    }
    // Credentials in the address would show up in every message that names it.
    if (!url.userInfo().isEmpty()) {
        end(Status::Failed,
            QStringLiteral("Die Adresse darf keine Zugangsdaten enthalten: %1")
                .arg(url.toDisplayString(QUrl::RemoveUserInfo)));
        return;
    }

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!options.caFile.isEmpty()) {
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
    request.setTransferTimeout(options.stallTimeoutMs);
    for (const auto& [name, value] : options.headers)
        request.setRawHeader(name, value);
    if (!options.user.isEmpty()) {
        const QByteArray pair = options.user.toUtf8() + ':' + options.password.toUtf8();
        request.setRawHeader("Authorization", "Basic " + pair.toBase64());
    }

    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &Download::onReadyRead);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &Download::onProgress);
    connect(m_reply, &QNetworkReply::finished, this, &Download::onFinished);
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
    if (m_data.size() + chunk.size() > m_options.maxSize) {
        fail(Status::TooLarge,
             QStringLiteral("Die Datei von %1 ist größer als erlaubt (%2 Bytes)")
                 .arg(m_host)
                 .arg(m_options.maxSize));
        return;
    }
    m_data.append(chunk);
}

void Download::onProgress(qint64 received, qint64 total)
{
    if (total > m_options.maxSize || received > m_options.maxSize) {
        fail(Status::TooLarge,
             QStringLiteral("Die Datei von %1 ist größer als erlaubt (%2 Bytes)")
                 .arg(m_host)
                 .arg(m_options.maxSize));
        return;
    }
    emit progress(received, total);
}

void Download::onFinished()
{
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    m_reply = nullptr;
    reply->deleteLater();
    reply->disconnect(this);

    if (reply->error() == QNetworkReply::NoError) {
        const QByteArray rest = reply->readAll();
        if (m_data.size() + rest.size() > m_options.maxSize) {
            end(Status::TooLarge,
                QStringLiteral("Die Datei von %1 ist größer als erlaubt (%2 Bytes)")
                    .arg(m_host)
                    .arg(m_options.maxSize));
            return;
        }
        m_data.append(rest);
        end(Status::Ok, QString());
        return;
    }
    m_data.clear();
    // The address has no user information, and the password travels only in a header, so Qt's
    // text may be shown as it is.
    const QString what = reply->error() == QNetworkReply::OperationCanceledError
        ? QStringLiteral("keine Antwort (Zeitüberschreitung)")
        : reply->errorString();
    end(Status::Failed,
        QStringLiteral("Download von %1 fehlgeschlagen: %2")
            .arg(reply->url().toDisplayString(QUrl::RemoveUserInfo), what));
}

void Download::fail(Status status, const QString& text)
{
    if (QNetworkReply* reply = m_reply) {
        m_reply = nullptr;
        // Abort emits the reply's signals at once; they must not reach us any more.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_data.clear();
    end(status, text);
}

void Download::end(Status status, const QString& text)
{
    m_status = status;
    m_error = text;
    if (status != Status::Ok)
        m_data.clear();
    // Always from the event loop: a receiver may start again or delete us, and the call that
    // led here (abort from a progress handler, start itself) is still on the stack.
    QMetaObject::invokeMethod(this, &Download::finished, Qt::QueuedConnection);
}

} // namespace Tessaro::Net
