// ballorder_process_bench: whole-program figures of the game binary, each run as a child process
// (no shell): sim_speed_x (game seconds per wall second of a headless autoplay run, the game
// seconds taken from a traced run of the same seed, which replays the same frames),
// peak_rss_mb_headless (that run's peak resident memory), offscreen_rss_growth (peak resident
// memory after 6000 offscreen frames over that after 60) and, when an X display is given,
// idle_window_cpu_pct (CPU of a settled window, in percent of one core). Prints `name: value` lines.
//   ballorder_process_bench [--binary PATH] [--levels N] [--runs N] [--display :N]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <csignal>

// Run hands this to its children unchanged, while IdleWindowCpuPercent builds a copy with another
// DISPLAY.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Wall time runs from just before the spawn until the child is reaped, so it includes the
// program's start and exit.
struct ChildRun {
    double WallSeconds = 0.0;
    double PeakRssMb = 0.0;
};

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "ballorder-bench-XXXXXX").string();
        // mkdtemp replaces the X's inside the buffer itself, so afterwards pattern holds the real
        // folder name.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path = pattern;
    }
    ~TempFolder() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do, least of all while another exception unwinds.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    // A copy would remove the same folder a second time, while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& Path() const { return path; }

private:
    fs::path path;
};

// Runs the program to its end with stdout discarded and stderr into errorLog.
ChildRun Run(const std::vector<std::string>& arguments, const fs::path& errorLog) {
    std::vector<char*> argv;
    // These pointers borrow from arguments, which must stay unchanged until the spawn. The cast
    // only suits the C signature, as posix_spawn does not write to the strings.
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // File actions apply in the child only, so this program's own stdout carries nothing but its
    // figures.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    // argv[0] is taken as a path, with no search through PATH. Failure comes back as the return
    // value, not in errno, hence strerror(spawned) below.
    int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(spawned));
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child. RUSAGE_CHILDREN would give the largest peak of all
    // children so far, and a later, smaller run would inherit it. A signal may interrupt the wait,
    // so EINTR tries again.
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) throw std::runtime_error(std::string("wait4: ") + std::strerror(errno));
    }
    auto end = std::chrono::steady_clock::now();
    // A child killed by a signal counts as failed too. The message shows the raw wait status, in
    // which exit code 1 reads as 256, followed by the child's stderr.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ifstream log(errorLog);
        std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        throw std::runtime_error(arguments[0] + " failed (status " + std::to_string(status) + "): " + text);
    }
    // ru_maxrss is in kilobytes on Linux.
    return {std::chrono::duration<double>(end - start).count(), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// The game time of the trace's last line.
double LastGameTime(const fs::path& trace) {
    std::ifstream in(trace);
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        // Blank lines are passed over, so a trailing one does not hide the last record.
        if (!line.empty()) last = line;
    }
    if (last.empty()) throw std::runtime_error("empty trace " + trace.string());
    return nlohmann::json::parse(last).at("t").get<double>();
}

// The traced run and the timed runs both start from this list. Keep it shared: the game seconds of
// one are divided by the wall seconds of the other.
std::vector<std::string> Arguments(const std::string& binary, int levels, const fs::path& dataDir) {
    return {binary, "--headless", "--autoplay", "--levels", std::to_string(levels), "--seed", "1",
            "--data-dir", dataDir.string()};
}

std::vector<std::string> OffscreenArguments(const std::string& binary, int frames, const fs::path& dataDir) {
    return {binary, "--offscreen", "--frames", std::to_string(frames), "--seed", "1", "--data-dir",
            dataDir.string()};
}

double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The program name stands in parentheses and may itself hold spaces or a ')', so fields are
    // counted from the last ')'.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) throw std::runtime_error("cannot read the CPU time of the window");
    // Skips the ')' and the space after it, so the first field read is number 3.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14) user = std::stoull(field);
        if (index == 15) system = std::stoull(field);
    }
    // Both times are in clock ticks: at 100 ticks a second, 150 user and 50 system ticks make 2.0
    // seconds.
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The game in a real window with nobody playing: once its balls have settled, the share of one
// core it uses over a few seconds. On level 2: level 1's hint pulses until the player acts.
double IdleWindowCpuPercent(const std::string& binary, const std::string& display) {
    TempFolder folder;
    // Plays level 1 in the same data folder the window opens next, so the window finds that
    // progress stored.
    Run(Arguments(binary, 1, folder.Path()), folder.Path() / "level-1.log");
    std::vector<std::string> arguments{binary, "--data-dir", folder.Path().string()};
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The chosen display goes in first and the inherited DISPLAY is left out below, so the child
    // sees just one.
    std::vector<std::string> environment{"DISPLAY=" + display};
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "DISPLAY=", 8) != 0) environment.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) throw std::runtime_error("cannot start " + binary + ": " + std::strerror(spawned));
    constexpr double cSettle = 6.0, cMeasure = 4.0;
    std::this_thread::sleep_for(std::chrono::duration<double>(cSettle));
    // Stays negative unless a measurement was made, since a real share cannot be below zero.
    double percent = -1.0;
    int status = 0;
    // WNOHANG returns 0 while the child still runs. If it has already ended, this call reaps it
    // and fills status for the error message below.
    if (waitpid(child, &status, WNOHANG) == 0) {
        const double before = CpuSeconds(child);
        auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(cMeasure));
        const double after = CpuSeconds(child);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // For example, 0.2 CPU seconds over 4.0 wall seconds is 5 percent. The measured wall time
        // is used because a sleep may overrun.
        percent = 100.0 * (after - before) / wall;
        kill(child, SIGTERM);
    }
    // Waits for the window to exit before its data folder is removed. If the child was reaped
    // above, waitpid fails with ECHILD, which ends the loop and leaves status as it was.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (percent < 0.0) throw std::runtime_error("the window ended before it settled (status " + std::to_string(status) + ")");
    return percent;
}

int Main(int argc, char** argv) {
    std::string binary = BALLORDER_BINARY;
    int levels = 12;
    int runs = 5;
    std::string display;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Every flag takes a value, so a flag in last place gets the usage message, whatever its
        // name.
        if (i + 1 >= argc) throw std::invalid_argument("usage: ballorder_process_bench [--binary PATH] [--levels N] [--runs N] [--display :N]");
        if (flag == "--binary") {
            binary = argv[++i];
        } else if (flag == "--levels") {
            // atoi gives 0 for text that is not a number, which becomes 1 here.
            levels = std::max(1, std::atoi(argv[++i]));
        } else if (flag == "--display") {
            display = argv[++i];
        } else if (flag == "--runs") {
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            throw std::invalid_argument("unknown flag " + flag);
        }
    }

    double gameSeconds = 0.0;
    {
        // Tracing has a run of its own, so the cost of writing the trace stays out of the timed
        // runs.
        TempFolder folder;
        auto arguments = Arguments(binary, levels, folder.Path());
        arguments.push_back("--trace");
        arguments.push_back((folder.Path() / "trace.jsonl").string());
        Run(arguments, folder.Path() / "stderr.txt");
        gameSeconds = LastGameTime(folder.Path() / "trace.jsonl");
    }
    std::vector<double> walls;
    double peak = 0.0;
    for (int i = 0; i < runs; ++i) {
        TempFolder folder;  // a fresh store: each run starts at level 1
        ChildRun run = Run(Arguments(binary, levels, folder.Path()), folder.Path() / "stderr.txt");
        walls.push_back(run.WallSeconds);
        peak = std::max(peak, run.PeakRssMb);
    }
    std::sort(walls.begin(), walls.end());
    // With 5 runs this is the third fastest; an even count takes the upper of the two middle
    // values. runs is at least 1, so the index is valid.
    double wall = walls[walls.size() / 2];
    // 600 game seconds in a median of 3 wall seconds would print 200.000.
    std::printf("sim_speed_x: %.3f\n", gameSeconds / wall);
    std::printf("peak_rss_mb_headless: %.3f\n", peak);
    {
        // Separate folders keep the longer run from starting with anything the shorter one stored.
        TempFolder early, late;
        const double at60 = Run(OffscreenArguments(binary, 60, early.Path()), early.Path() / "stderr.txt").PeakRssMb;
        const double at6000 = Run(OffscreenArguments(binary, 6000, late.Path()), late.Path() / "stderr.txt").PeakRssMb;
        // A value near 1 means the peak hardly rose between 60 and 6000 frames; 300 MB over 200 MB
        // prints 1.500.
        std::printf("offscreen_rss_growth: %.3f\n", at6000 / at60);
        std::fprintf(stderr, "offscreen_peak_rss_mb_60: %.3f\noffscreen_peak_rss_mb_6000: %.3f\n", at60, at6000);
    }
    if (!display.empty()) std::printf("idle_window_cpu_pct: %.3f\n", IdleWindowCpuPercent(binary, display));
    std::fprintf(stderr, "headless_game_seconds: %.3f\nheadless_wall_seconds_median: %.3f\n", gameSeconds, wall);
    return 0;
}

}  // namespace

// Failures arrive here as exceptions and end in exit code 1. Figures printed before the failure
// still appear on stdout, so the exit code tells whether the set is complete.
int main(int argc, char** argv) {
    try {
        return Main(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "ballorder_process_bench: " << e.what() << "\n";
        return 1;
    }
}
