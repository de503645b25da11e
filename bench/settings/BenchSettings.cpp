// Reading and writing a template catalogue of many entries; prints the times.
//   bench_settings [entries]   (default 100000)
#include "shell/core/Folders.h"
#include "shell/core/Settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace Tessaro;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Number of entries from the command line, 100,000 when none is given.
    const int entries = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir home;
    // The temporary folder is set as XDG_DATA_HOME before Folders::computePaths runs, so the
    // catalogue stays away from the user's own data folder.
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    Folders::computePaths();
    QDir().mkpath(Folders::dataFolder());

    // Entries named "Vorlage 1" to "Vorlage N", all for the Mechanik page, each with its own file
    // name.
    QList<Settings::MaskEntry> list;
    for (int i = 1; i <= entries; ++i)
        list.append({ QStringLiteral("Vorlage %1").arg(i), QStringLiteral("Mechanik"),
                      QStringLiteral("Mechanik %1.rtf").arg(i) });
    QElapsedTimer t;
    t.start();
    if (!Settings::setMasks(list))
        return 1;
    // restart returns the elapsed milliseconds and starts again, so each phase is timed on its
    // own.
    const qint64 write = t.restart();
    const QList<Settings::MaskEntry> read = Settings::masks();
    const qint64 readAll = t.restart();
    const Settings::MaskEntry last = Settings::mask(entries);
    const qint64 readOne = t.elapsed();
    std::printf("%d catalogue entries: write %lld ms, read all %lld ms, read the last %lld ms%s\n", entries,
                static_cast<long long>(write), static_cast<long long>(readAll),
                static_cast<long long>(readOne),
                read.size() == entries && last == list.last() ? "" : "  (MISMATCH)");
    return 0;
}
