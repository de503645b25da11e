// Prints how fast the data form reads: single values per second, a Mechanik-sized calculation
// (twelve lookups) and the two start-up lists, against the embedded database and over TLS to a
// loopback MariaDB test server. Uses the server of TESSARO_TEST_SERVER_DIR when set, otherwise
// starts and stops one of its own.
#include "refdata/RefData.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

using namespace Tessaro;

namespace {

// Reads the whole file as UTF-8 and trims it; a file that cannot be opened gives an empty string.
QString readSmall(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// Builds the connection settings from a server folder: host and port from the HOST= and PORT=
// lines of server.env, the password from its own file, and the certificate, key and CA files by
// fixed names. Any other line is ignored, and a missing key leaves that field at its RefDataConfig
// default.
RefDataConfig serverConfig(const QString& dir)
{
    RefDataConfig c;
    for (const QString& line : readSmall(dir + QStringLiteral("/server.env")).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("HOST=")))
            c.host = line.mid(5);
        else if (line.startsWith(QLatin1String("PORT=")))
            c.port = line.mid(5).toInt();
    }
    c.password = readSmall(dir + QStringLiteral("/password"));
    c.certFile = dir + QStringLiteral("/client-cert.pem");
    c.keyFile = dir + QStringLiteral("/client-key.pem");
    c.caFile = dir + QStringLiteral("/ca.pem");
    return c;
}

// Output of the script goes straight to this process's channels; the call succeeds only if the
// script finishes within 180 s and exits with 0.
bool script(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral(TESSARO_MARIADB_SCRIPT), args);
    return p.waitForFinished(180000) && p.exitCode() == 0;
}

// The lookup loop cycles through these five keys, so consecutive lookups read different rows.
const QStringList profiles = { QStringLiteral("V 75"), QStringLiteral("V 150"), QStringLiteral("T 250"),
                               QStringLiteral("R 300"), QStringLiteral("I 400") };

// Configures the shared instance for one source, then times the two lists, the single lookups and
// the calculations, in that order.
void measure(const char* name, const RefDataConfig& config)
{
    RefData& db = RefData::instance();
    db.configure(config);
    const QString p = QStringLiteral("profile");
    const QString w = QStringLiteral("werkstoffe");

    // Start-up lists, connection included.
    QElapsedTimer t;
    // The lists are the first statements after configure, so their time includes opening the
    // connection.
    t.start();
    const qsizetype n = db.SQLgetList(p, QStringLiteral("Profil")).size()
        + db.SQLgetList(w, QStringLiteral("Werkstoff")).size();
    const double listsMs = t.nsecsElapsed() / 1e6;
    // Two empty lists are taken to mean the source could not be reached, and the remaining timings
    // are skipped.
    if (n == 0) {
        std::printf("%-10s unreachable\n", name);
        return;
    }

    // With i % 5, each of the five profiles is looked up 400 times; 2,000 lookups in 0.5 s print
    // as 4,000 per second.
    const int lookups = 2000;
    // The sum keeps the results in use and is printed only as 1 or 0.
    Real sum = 0;
    t.restart();
    for (int i = 0; i < lookups; ++i)
        sum += db.SQLgetFloat(p, QStringLiteral("Breite"), QStringLiteral("Profil"),
                              profiles[i % profiles.size()]);
    const double perSecond = lookups / (t.nsecsElapsed() / 1e9);

    // Mechanik reads six values of each of two profiles and materials, roughly.
    const int calcs = 100;
    t.restart();
    for (int i = 0; i < calcs; ++i) {
        for (const char* col : { "Breite", "Höhe", "lx", "Fläche", "Schwerpunkt", "ly" })
            sum += db.SQLgetFloat(p, QString::fromUtf8(col), QStringLiteral("Profil"),
                                  QStringLiteral("V 150"));
        for (const char* col :
             { "Dichte", "EModul", "Zugfestigkeit", "Dehngrenze50", "Dehngrenze100", "Dehngrenze200" })
            sum += db.SQLgetFloat(w, QString::fromUtf8(col), QStringLiteral("Werkstoff"),
                                  QStringLiteral("1.4571"));
    }
    // Total time divided by the 100 calculations of twelve lookups each.
    const double calcMs = t.nsecsElapsed() / 1e6 / calcs;

    std::printf("%-10s lookups/s %9.0f   12-lookup calculation %7.3f ms   start-up lists %7.3f ms  (%d)\n",
                name, perSecond, calcMs, listsMs, sum > 0);
    // Closes the connection before the next call configures the instance for another source.
    db.close();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the busy cursor is part of every statement

    RefDataConfig embedded;
    embedded.sqliteFile = QStringLiteral(TESSARO_BENCH_SQLITE);
    measure("embedded", embedded);

    // A server folder named in the environment is used as it is; without one, a server is started
    // in a temporary folder.
    QString dir = qEnvironmentVariable("TESSARO_TEST_SERVER_DIR");
    QTemporaryDir tmp;
    // Remembers whether the server was started here, so only that server is stopped at the end.
    const bool own = dir.isEmpty();
    if (own) {
        dir = tmp.filePath(QStringLiteral("server"));
        if (!script({ QStringLiteral("start"), dir, QStringLiteral(TESSARO_REFDATA_DIR) })) {
            std::printf("tls        test server did not start\n");
            return 1;
        }
    }
    measure("tls", serverConfig(dir));
    if (own)
        script({ QStringLiteral("stop"), dir });
    return 0;
}
