// Runs tessaro-cli as a whole process, as a script would, and prints wall time and peak memory.
//   bench_cli [RUNS] [MECHANIK.tsr]
// The report case prints a saved Mechanik calculation to PDF; without a file it is skipped.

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

Sample runOnce(const std::vector<std::string>& args, const std::string& home)
{
    Sample s;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(TESSARO_CLI));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(TESSARO_CLI, argv.data());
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

void measure(const char* title, const std::vector<std::string>& args, const std::string& home, int runs,
             double goalMs, double goalMb)
{
    std::vector<Sample> samples;
    for (int i = 0; i < runs; ++i)
        samples.push_back(runOnce(args, home));
    if (samples.front().status != 0) {
        std::printf("%-28s skipped: tessaro-cli exited with %d\n", title, samples.front().status);
        return;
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
}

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

    measure("run Volumenstrom",
            { "run", "FrameVolumenstrom", "set:nVSmax=1000", "set:nVSmin=800", "set:nDichte=1,29",
              "set:pDruckMax=5", "set:pDruckMin=3", "set:pTempMax=80", "set:pTempMin=20", "enter:pTempMin" },
            home, runs, 300, 100);
    if (argc > 2) {
        const std::string pdf = std::string(home) + "/Mechanik.pdf";
        measure("report Mechanik to PDF",
                { "report", "FrameMechanik", std::string("open:") + argv[2], "--pdf", pdf }, home, runs, 0,
                0);
    } else {
        std::printf("%-28s skipped: pass a saved Mechanik calculation (.tsr) as the second argument\n",
                    "report Mechanik to PDF");
    }
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return 0;
}
