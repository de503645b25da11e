#include "HttpsTestServer.h"
#include "maintenance/net/Download.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

using Tessaro::Net::Download;
using Status = Download::Status;

Q_DECLARE_METATYPE(Download::Status)

class TestDownload : public QObject
{
    Q_OBJECT

    HttpsTestServer m_server;
    QString m_folder; // this test's folder below the served one, as a path of the address
    QByteArray m_big;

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
        QCOMPARE(progress.last().at(0).toLongLong(), qint64(m_big.size()));
        QCOMPARE(progress.last().at(1).toLongLong(), qint64(m_big.size()));
    }

    void refused_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("caFile");
        QTest::addColumn<qint64>("maxSize");
        QTest::addColumn<Status>("expected");
        const QString ca = m_server.caFile();
        const qint64 plenty = 1 << 20;
        QTest::newRow("certificate of another CA")
            << url("WRONG_PORT", "small.txt").toString() << ca << plenty << Status::Failed;
        QTest::newRow("test CA not trusted without the CA file")
            << url("PORT", "small.txt").toString() << QString() << plenty << Status::Failed;
        QTest::newRow("plain http") << url("PORT", "small.txt").toString().replace("https:", "http:") << ca
                                    << plenty << Status::Failed;
        QTest::newRow("user information in the address")
            << url("PORT", "small.txt").toString().replace("https://", "https://tessaro:geheim@") << ca
            << plenty << Status::Failed;
        QTest::newRow("nothing listens")
            << HttpsTestServer::downRoot() + "/small.txt" << ca << plenty << Status::Failed;
        QTest::newRow("no such file")
            << url("PORT", "missing.txt").toString() << ca << plenty << Status::Failed;
        QTest::newRow("unreadable CA file") << url("PORT", "small.txt").toString()
                                            << m_server.www() + "/no-ca.pem" << plenty << Status::Failed;
        QTest::newRow("larger than allowed")
            << url("PORT", "big.bin").toString() << ca << qint64(10 * 1024) << Status::TooLarge;
    }
    void refused()
    {
        QFETCH(QString, address);
        QFETCH(QString, caFile);
        QFETCH(qint64, maxSize);
        QFETCH(Status, expected);
        Download d;
        Download::Options o;
        o.caFile = caFile;
        o.maxSize = maxSize;
        run(d, QUrl(address), o);
        QCOMPARE(d.status(), expected);
        QVERIFY(d.data().isEmpty());
        QVERIFY(!d.errorText().isEmpty());
        QVERIFY(!d.errorText().contains("geheim"));
    }

    // Trust given for one transfer does not carry over to the next of the same Download.
    void trustIsPerTransfer()
    {
        Download d;
        run(d, url("PORT", "small.txt"), trusting());
        QCOMPARE(d.status(), Status::Ok);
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
        d.start(url("PORT", "big.bin"), trusting());
        QVERIFY(finished.wait(20000));
        QTest::qWait(100);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(d.data(), QByteArray("main=2,96\n"));
    }
};

QTEST_GUILESS_MAIN(TestDownload)
#include "TestDownload.moc"
