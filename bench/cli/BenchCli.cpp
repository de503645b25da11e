// Runs tessaro-cli as a whole process, as a script would, and prints wall time and peak memory,
// each beside a bare Qt window process measured in the same run.
//   bench_cli [RUNS]
// It saves its own order of five pages first; the report case prints the Mechanik entry to PDF,
// the export case the whole order into one PDF.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Sample
{
    double ms = 0;
    double peakMb = 0;
    int status = -1;
};

Sample runOnce(const std::vector<std::string>& args, const std::string& home,
               const char* program = TESSARO_CLI)
{
    Sample s;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        // tessaro-cli chooses offscreen itself; the bare window needs to be told.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    s.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    s.peakMb = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    s.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return s;
}

struct Figures
{
    double medianMs = -1; // negative when the command failed
    double peakMb = 0;
};

// Median and peak over the runs; the goal, where one is given, is checked on the median.
Figures measure(const char* title, const std::vector<std::string>& args, const std::string& home, int runs,
                double goalMs, double goalMb, const char* program = TESSARO_CLI)
{
    std::vector<Sample> samples;
    for (int i = 0; i < runs; ++i)
        samples.push_back(runOnce(args, home, program));
    if (samples.front().status != 0) {
        std::printf("%-28s skipped: tessaro-cli exited with %d\n", title, samples.front().status);
        return {};
    }
    std::vector<double> ms;
    double peak = 0;
    for (const Sample& s : samples) {
        ms.push_back(s.ms);
        peak = std::max(peak, s.peakMb);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-28s runs %d  wall ms min %.1f median %.1f max %.1f  peak %.1f MB", title, runs, ms.front(),
                ms[ms.size() / 2], ms.back(), peak);
    if (goalMs > 0)
        std::printf("  (goal < %.0f ms, < %.0f MB: %s)", goalMs, goalMb,
                    ms[ms.size() / 2] < goalMs && peak < goalMb ? "met" : "missed");
    std::printf("\n");
    return { ms[ms.size() / 2], peak };
}

const std::vector<std::vector<std::string>> kOrder {
    { "FrameVolumenstrom", "set:nVSmax=1000", "set:nVSmin=800", "set:nDichte=1,29", "set:pDruckMax=5",
      "set:pDruckMin=3", "set:pTempMax=80", "set:pTempMin=20", "click:BtnBerechnen" },
    { "FrameMechanik", "set:nOProfil=V 150", "set:nOWerkstoff=1.4571", "set:nSProfil=T 300",
      "set:nSWerkstoff=1.4301", "set:nASS=24", "set:nASR=3", "set:nBSR=10", "set:nAD1=219,1",
      "set:nAD2=219,1", "set:nLaenge=1000", "set:nSW=0,5", "set:nTemp=120", "set:nDruck=6",
      "click:BtnBerechnen" },
    { "FrameMengen", "set:O_Werkstoff=1.4571", "set:O_Profil=V 150", "set:Spaltweite=0,5",
      "set:S_Werkstoff=1.4301", "set:S_Profil=T 300", "set:Anzahl=24", "set:Innen=200,5",
      "set:Schnittlaenge=1500", "set:Filter_pro_S=3", "set:Anzahl_S=4", "set:Zuschlag=10",
      "click:BtnBerechnen" },
    { "FrameHydraulik", "set:O_Profil=V 150", "set:S_Profil=T 300", "set:Anzahl=24", "set:Volumenstrom=850",
      "set:Dichte=998,2", "set:ADklein=219,1", "set:ADgroß=219,1", "set:Laenge=1000", "set:Spaltweite=0,5",
      "click:BtnBerechnen" },
    { "FrameMechanikAllg", "click:Tab30Label", "set:T3KFAD=300", "set:T3KFWS=3", "set:T3Werkstoff=1.4404",
      "set:T3Druck=16", "set:T3Temp=200", "click:BtnBerechnen" },
};

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::string homeTemplate = (std::filesystem::temp_directory_path() / "bench_cli_XXXXXX").string();
    const char* home = mkdtemp(homeTemplate.data());
    if (!home) {
        std::perror("mkdtemp");
        return 1;
    }
    // The first run sets up the per-user folders; it is not measured.
    runOnce({ "run", "FrameVolumenstrom" }, home);
    const std::string order = std::string(home) + "/Auftrag.tsr";
    for (const std::vector<std::string>& page : kOrder) {
        std::vector<std::string> args { "run" };
        args.insert(args.end(), page.begin(), page.end());
        args.push_back("save:" + order);
        if (runOnce(args, home).status != 0)
            std::printf("could not save %s into the order\n", page.front().c_str());
    }

    const Figures bare = measure("bare Qt window", {}, home, runs, 0, 0, BARE_WINDOW);
    const Figures run = measure("run Volumenstrom",
                                { "run", "FrameVolumenstrom", "set:nVSmax=1000", "set:nVSmin=800",
                                  "set:nDichte=1,29", "set:pDruckMax=5", "set:pDruckMin=3", "set:pTempMax=80",
                                  "set:pTempMin=20", "enter:pTempMin" },
                                home, runs, bare.medianMs * 2.5, 60);
    const std::string pdf = std::string(home) + "/Mechanik.pdf";
    const Figures report
        = measure("report Mechanik to PDF", { "report", "FrameMechanik", "open:" + order, "--pdf", pdf },
                  home, runs, bare.medianMs * 3.5, 60);
    // An order costs one start-up and about 60 ms per report on top.
    const double goal = report.medianMs > 0 ? report.medianMs + 60.0 * double(kOrder.size()) : 0;
    measure("export 5 entries to PDF", { "export", order, "--pdf", std::string(home) + "/Auftrag.pdf" }, home,
            runs, goal, 100);
    if (bare.medianMs > 0 && run.medianMs > 0 && report.medianMs > 0)
        std::printf("ratios to the bare window: run %.2f (goal 2.5), report %.2f (goal 3.5)\n",
                    run.medianMs / bare.medianMs, report.medianMs / bare.medianMs);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return 0;
}
