/*
 * Tests Download against the HTTPS test server that the ctest fixture starts; HttpsTestServer
 * reads its ports, CA file and served folder. initTestCase puts a 10-byte text and 1 MiB of random
 * bytes into a folder the server serves, or skips the whole class if the fixture did not run. Each
 * port behaves differently: another CA, self-signed, wrong host, TLS 1.0, slow, trickling, or with
 * login. Most tests call run(), which starts one transfer and waits for its single finished signal
 * before checking the status, the data and the German error and reason texts.
 */
#include "HttpsTestServer.h"
#include "maintenance/net/Download.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

using Tessaro::Net::Download;
using Status = Download::Status;

// Needed so Status can be a QTest data column.
Q_DECLARE_METATYPE(Download::Status)

class TestDownload : public QObject
{
    Q_OBJECT

    HttpsTestServer m_server;
    QString m_folder; // this test's folder below the served one, as a path of the address
    // 1 MiB of random bytes, served as big.bin; it is larger than every size limit the tests set
    // below 1 MiB.
    QByteArray m_big;

    // The server serves www(), so a file written here is reachable at root() + m_folder + name.
    void put(const QString& name, const QByteArray& data)
    {
        QFile f(m_server.www() + m_folder + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QUrl url(const char* port, const QString& name) const
    {
        return QUrl(m_server.root(port) + m_folder + name);
    }
    // Trust in the test CA only; every other option keeps its default.
    Download::Options trusting() const
    {
        Download::Options o;
        o.caFile = m_server.caFile();
        return o;
    }
    // Runs one transfer to its end; finished must come exactly once.
    static void run(Download& d, const QUrl& url, const Download::Options& options)
    {
        QSignalSpy finished(&d, &Download::finished);
        d.start(url, options);
        QVERIFY(finished.wait(20000));
        // The extra 50 ms gives a second, wrong finished signal time to arrive and be counted.
        QTest::qWait(50);
        QCOMPARE(finished.count(), 1);
    }

private slots:
    void initTestCase()
    {
        if (!m_server.load())
            QSKIP("the HTTPS test server is not running (run through ctest)");
        m_folder = QStringLiteral("/download/");
        QVERIFY(QDir().mkpath(m_server.www() + m_folder));
        // 1024 × 1024 = 1048576 bytes.
        m_big.resize(1024 * 1024);
        for (char& c : m_big)
            c = char(QRandomGenerator::global()->generate());
        put(QStringLiteral("small.txt"), "main=2,96\n");
        put(QStringLiteral("big.bin"), m_big);
    }

    void fetchesWithProgress()
    {
        Download d;
        QSignalSpy progress(&d, &Download::progress);
        run(d, url("PORT", QStringLiteral("big.bin")), trusting());
        QCOMPARE(d.status(), Status::Ok);
        QVERIFY(d.errorText().isEmpty());
        QCOMPARE(d.data(), m_big);
        QVERIFY(!progress.isEmpty());
        // The last progress signal reports the received and the total byte counts, both 1048576.
        QCOMPARE(progress.last().at(0).toLongLong(), qint64(m_big.size()));
        QCOMPARE(progress.last().at(1).toLongLong(), qint64(m_big.size()));
    }

    void refused_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("caFile");
        QTest::addColumn<qint64>("maxSize");
        QTest::addColumn<Status>("expected");
        QTest::addColumn<QString>("reason"); // the German reason, in part
        const QString ca = m_server.caFile();
        // 1 << 20 = 1048576 bytes, enough for big.bin; only the last row lowers the limit.
        const qint64 plenty = 1 << 20;
        QTest::newRow("certificate of another CA") << url("WRONG_PORT", "small.txt").toString() << ca
                                                   << plenty << Status::Failed << "nicht vertrauenswürdigen";
        QTest::newRow("test CA not trusted without the CA file")
            << url("PORT", "small.txt").toString() << QString() << plenty << Status::Failed
            << "nicht vertrauenswürdigen";
        QTest::newRow("self-signed certificate")
            << url("SELF_SIGNED_PORT", "small.txt").toString() << ca << plenty << Status::Failed
            << "selbst signiertes Zertifikat";
        QTest::newRow("certificate for another host")
            << url("WRONG_HOST_PORT", "small.txt").toString() << ca << plenty << Status::Failed
            << "gilt nicht für 127.0.0.1";
        QTest::newRow("TLS 1.0 only") << url("TLS10_PORT", "small.txt").toString() << ca << plenty
                                      << Status::Failed << "TLS 1.2 oder neuer";
        QTest::newRow("plain http") << url("PORT", "small.txt").toString().replace("https:", "http:") << ca
                                    << plenty << Status::Failed << "Nur sichere Adressen";
        // The password "geheim" is put into the address; the test body checks that it never
        // appears in the error text.
        QTest::newRow("user information in the address")
            << url("PORT", "small.txt").toString().replace("https://", "https://tessaro:geheim@") << ca
            << plenty << Status::Failed << "keine Zugangsdaten";
        QTest::newRow("nothing listens") << HttpsTestServer::downRoot() + "/small.txt" << ca << plenty
                                         << Status::Failed << "keine Verbindung an";
        QTest::newRow("no such file") << url("PORT", "missing.txt").toString() << ca << plenty
                                      << Status::Failed << "nicht auf dem Server (HTTP 404)";
        // A CA path that does not exist.
        QTest::newRow("missing CA file")
            << url("PORT", "small.txt").toString() << m_server.www() + "/no-ca.pem" << plenty
            << Status::Failed << "no-ca.pem fehlt";
        // A file that exists but holds only text, so no certificate can be read from it.
        QTest::newRow("CA file without a certificate")
            << url("PORT", "small.txt").toString() << m_server.www() + m_folder + "small.txt" << plenty
            << Status::Failed << "kein lesbares Zertifikat";
        // 10 × 1024 = 10240 bytes, far below big.bin's 1048576, so the status is TooLarge rather
        // than Failed.
        QTest::newRow("larger than allowed") << url("PORT", "big.bin").toString() << ca << qint64(10 * 1024)
                                             << Status::TooLarge << "größer als erlaubt";
    }
    // Every refusal must leave the data empty and put the expected text into both errorText() and
    // reason().
    void refused()
    {
        QFETCH(QString, address);
        QFETCH(QString, caFile);
        QFETCH(qint64, maxSize);
        QFETCH(Status, expected);
        QFETCH(QString, reason);
        Download d;
        Download::Options o;
        o.caFile = caFile;
        o.maxSize = maxSize;
        run(d, QUrl(address), o);
        QCOMPARE(d.status(), expected);
        QVERIFY(d.data().isEmpty());
        QVERIFY2(d.errorText().contains(reason), qPrintable(d.errorText()));
        QVERIFY2(d.reason().contains(reason), qPrintable(d.reason()));
        QVERIFY(!d.errorText().contains("geheim"));
        // Qt's own texts are English; none reaches the user.
        for (const char* english :
             { "SSL", "handshake", "Connection", "certificate", "Host", "failed", "Error" })
            QVERIFY2(!d.errorText().contains(QLatin1String(english)), qPrintable(d.errorText()));
    }

    // A server that sends a byte now and then never lets the stall timer fire; the deadline for
    // the whole file ends it all the same.
    void tricklingServerIsGivenUp()
    {
        Download d;
        Download::Options o = trusting();
        // A floor of 1500 ms and a rate of 1048576 bytes per second for the trickling port.
        o.minimumDeadlineMs = 1500;
        o.minimumRate = 1024 * 1024;
        run(d, url("TRICKLE_PORT", "small.txt"), o);
        QCOMPARE(d.status(), Status::Failed);
        QVERIFY(d.data().isEmpty());
        QVERIFY2(d.reason().contains("zu langsam"), qPrintable(d.reason()));
    }

    // The deadline grows with the size the server announces: a large file at a good pace is no
    // trickle.
    void deadlineScalesWithTheSize()
    {
        Download d;
        Download::Options o = trusting();
        // A floor of 1 ms and a rate of 1 byte per second, against the slow port.
        o.minimumDeadlineMs = 1;
        o.minimumRate = 1;
        run(d, url("SLOW_PORT", "small.txt"), o);
        QCOMPARE(d.status(), Status::Ok);
        QCOMPARE(d.data(), QByteArray("main=2,96\n"));
    }

    // Trust given for one transfer does not carry over to the next of the same Download.
    void trustIsPerTransfer()
    {
        Download d;
        run(d, url("PORT", "small.txt"), trusting());
        QCOMPARE(d.status(), Status::Ok);
        // Default options carry no CA file, so the test CA is not trusted and the second transfer
        // fails.
        run(d, url("PORT", "small.txt"), Download::Options());
        QCOMPARE(d.status(), Status::Failed);
    }

    void abortDuringSlowTransfer()
    {
        Download d;
        QSignalSpy finished(&d, &Download::finished);
        bool aborted = false;
        // As the update's abort button does: at the next progress event.
        connect(&d, &Download::progress, &d, [&](qint64 received, qint64) {
            if (received > 0 && !aborted) {
                aborted = true;
                d.abort();
            }
        });
        QElapsedTimer timer;
        timer.start();
        d.start(url("SLOW_PORT", "big.bin"), trusting());
        QVERIFY(finished.wait(20000));
        QTest::qWait(100);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(d.status(), Status::Aborted);
        QVERIFY(d.data().isEmpty());
        // The whole file would take several seconds at the server's rate.
        QVERIFY2(timer.elapsed() < 8000, qPrintable(QString::number(timer.elapsed())));
    }

    // Three transfers of one Download: no login, the right user with a random wrong password, then
    // the right password. The wrong password must not show up in the error text.
    void basicAuthentication()
    {
        const QUrl address = url("AUTH_PORT", "small.txt");
        Download d;
        Download::Options o = trusting();
        run(d, address, o);
        QCOMPARE(d.status(), Status::Failed);

        o.user = m_server.authUser();
        o.password = QStringLiteral("falsch-%1").arg(QRandomGenerator::global()->generate());
        run(d, address, o);
        QCOMPARE(d.status(), Status::Failed);
        QVERIFY(!d.errorText().contains(o.password));

        o.password = m_server.authPassword();
        run(d, address, o);
        QCOMPARE(d.status(), Status::Ok);
        QCOMPARE(d.data(), QByteArray("main=2,96\n"));
    }

    void startWhileRunningIsIgnored()
    {
        Download d;
        QSignalSpy finished(&d, &Download::finished);
        d.start(url("SLOW_PORT", "small.txt"), trusting());
        // Issued while the first transfer is still running; only the first file may arrive, with
        // one finished signal.
        d.start(url("PORT", "big.bin"), trusting());
        QVERIFY(finished.wait(20000));
        QTest::qWait(100);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(d.data(), QByteArray("main=2,96\n"));
    }
};

QTEST_GUILESS_MAIN(TestDownload)
#include "TestDownload.moc"
