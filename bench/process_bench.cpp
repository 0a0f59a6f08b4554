// The game as a whole process, started and waited for as a player or a soak run starts it:
//
// - The Timer demo round headless (`--headless --scene timer2 --autoplay --seed 7 --frames
//   4500 --summary`: 75 s of play) as simulated seconds per second of the machine's time,
//   start-up, content checks, the autoplayer and the store's last save included. Its data
//   folder is made by an untimed first run and kept, as a player's is; `OnTmpfs` keeps it in
//   /dev/shm so that the disk's flush at exit is left out, `OnDisk` in the temporary folder.
// - In a window (any display; Xvfb works): the peak memory of 300 frames of the Timer round
//   beside that of orbivore-bare-window, a bare SDL window with the same renderer, and the
//   time from starting the process to its first presented frame (orbivore-first-frame-probe,
//   preloaded, notes it).
//
// Each is timed by the wall clock around posix_spawn and wait4, whose rusage gives the
// peak resident memory.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kTimerRoundSeconds = 4500 / 60.0;

struct Finished {
    bool ok = false;
    double seconds = 0;
    double peakMiB = 0;
    Clock::time_point started;
};

// Runs `args` with the environment plus `extra`, output thrown away.
Finished run(const std::vector<std::string>& args, const std::vector<std::string>& extra = {}) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment(extra);
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Finished finished;
    finished.started = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return finished;
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    finished.seconds = std::chrono::duration<double>(Clock::now() - finished.started).count();
    finished.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    finished.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return finished;
}

std::vector<std::string> timerRound(const fs::path& dataFolder) {
    return {ORBIVORE_EXECUTABLE, "--headless", "--scene",   "timer2",     "--autoplay",       "--seed", "7",
            "--frames",          "4500",       "--summary", "--data-dir", dataFolder.string()};
}

void timerRoundWholeProcess(benchmark::State& state, const fs::path& parent) {
    const fs::path dataFolder = parent / ("orbivore-bench-" + std::to_string(getpid()));
    fs::create_directories(dataFolder);
    if (!run(timerRound(dataFolder)).ok) {
        state.SkipWithError("the Timer round did not run: build orbivore first");
        fs::remove_all(dataFolder);
        return;
    }
    std::vector<double> seconds;
    for (auto _ : state) {
        const Finished finished = run(timerRound(dataFolder));
        if (!finished.ok) state.SkipWithError("the Timer round failed");
        state.SetIterationTime(finished.seconds);
        seconds.push_back(finished.seconds);
    }
    state.counters["simulatedPerReal"] =
        benchmark::Counter(kTimerRoundSeconds, benchmark::Counter::kIsIterationInvariantRate);
    // On a shared machine a few slow runs pull the mean up; the median and the best run say
    // what the round itself costs.
    if (!seconds.empty()) {
        std::sort(seconds.begin(), seconds.end());
        const double median = seconds[seconds.size() / 2];
        state.counters["median_ms"] = median * 1000;
        state.counters["best_ms"] = seconds.front() * 1000;
        state.counters["simulatedPerRealAtMedian"] = kTimerRoundSeconds / median;
    }
    fs::remove_all(dataFolder);
}

void TimerRoundWholeProcessOnTmpfs(benchmark::State& state) {
    timerRoundWholeProcess(state, fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path());
}
BENCHMARK(TimerRoundWholeProcessOnTmpfs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void TimerRoundWholeProcessOnDisk(benchmark::State& state) {
    timerRoundWholeProcess(state, fs::temp_directory_path());
}
BENCHMARK(TimerRoundWholeProcessOnDisk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

bool haveDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

void WindowPeakMemoryBesideBareWindow(benchmark::State& state) {
    if (!haveDisplay()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const fs::path dataFolder =
        fs::temp_directory_path() / ("orbivore-bench-window-" + std::to_string(getpid()));
    const std::vector<std::string> game{ORBIVORE_EXECUTABLE, "--scene", "timer2",     "--autoplay",
                                        "--frames",          "300",     "--data-dir", dataFolder.string()};
    const std::vector<std::string> bare{ORBIVORE_BARE_WINDOW, "--frames", "300"};
    double gameMiB = 0;
    double bareMiB = 0;
    for (auto _ : state) {
        const Finished played = run(game, {"SDL_AUDIODRIVER=dummy"});
        const Finished shown = run(bare, {"SDL_AUDIODRIVER=dummy"});
        if (!played.ok || !shown.ok) state.SkipWithError("the game or the bare window did not run");
        gameMiB = std::max(gameMiB, played.peakMiB);
        bareMiB = std::max(bareMiB, shown.peakMiB);
        state.SetIterationTime(played.seconds);
    }
    state.counters["gamePeakMiB"] = gameMiB;
    state.counters["barePeakMiB"] = bareMiB;
    state.counters["aboveBareMiB"] = gameMiB - bareMiB;
    fs::remove_all(dataFolder);
}
BENCHMARK(WindowPeakMemoryBesideBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void WindowFirstFrameAfterStart(benchmark::State& state) {
    if (!haveDisplay()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const fs::path dataFolder =
        fs::temp_directory_path() / ("orbivore-bench-first-" + std::to_string(getpid()));
    const fs::path noted = dataFolder / "first-frame";
    fs::create_directories(dataFolder);
    const std::vector<std::string> game{ORBIVORE_EXECUTABLE, "--frames", "2", "--data-dir",
                                        dataFolder.string()};
    const std::vector<std::string> environment{"SDL_AUDIODRIVER=dummy",
                                               std::string("LD_PRELOAD=") + ORBIVORE_FIRST_FRAME_PROBE,
                                               "ORBIVORE_FIRST_FRAME_FILE=" + noted.string()};
    double worst = 0;
    for (auto _ : state) {
        fs::remove(noted);
        const Finished finished = run(game, environment);
        double at = 0;
        std::ifstream(noted) >> at;
        if (!finished.ok || at == 0) {
            state.SkipWithError("the game showed no frame");
            break;
        }
        const double started = std::chrono::duration<double>(finished.started.time_since_epoch()).count();
        state.SetIterationTime(at - started);
        worst = std::max(worst, at - started);
    }
    state.counters["worst_s"] = worst;
    fs::remove_all(dataFolder);
}
BENCHMARK(WindowFirstFrameAfterStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
