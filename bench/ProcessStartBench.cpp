// The executable itself, started as a player or a script starts it: process
// start, dynamic linking, the engine, the title's first frame and the
// shut-down, each iteration a fresh process on a first-run data folder.
//   headless: `brindlecove --backend null --frames 1` (target under 100 ms)
//   window:   `--backend window --frames 1` (target under 300 ms), with an
//             empty sound cache (cold) or one the previous run filled (warm);
//             skipped without a display (run under `xvfb-run -a`).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the game with `args` and `extraEnv`; its exit status, or -1.
int Run(std::vector<std::string> args, const std::vector<std::string>& extraEnv) {
    args.insert(args.begin(), BRINDLECOVE_EXECUTABLE);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore(extraEnv);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    for (std::string& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path Fresh(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void BM_HeadlessProcess(benchmark::State& state) {
    fs::path data = Fresh("brindlecove-bench-proc-data");
    fs::path cache = Fresh("brindlecove-bench-proc-cache");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        state.ResumeTiming();
        int rc = Run({"--backend", "null", "--frames", "1", "--data-dir", data.string()},
                     {"XDG_CACHE_HOME=" + cache.string()});
        if (rc != 0) {
            state.SkipWithError("the game did not exit cleanly");
            break;
        }
    }
    fs::remove_all(data);
    fs::remove_all(cache);
}
BENCHMARK(BM_HeadlessProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// Arg 0: the game's sound cache emptied before every start; 1: the cache the
// previous start left.
void BM_WindowProcessToFirstFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    const bool warm = state.range(0) == 1;
    fs::path data = Fresh("brindlecove-bench-win-data");
    fs::path cache = Fresh("brindlecove-bench-win-cache");
    std::vector<std::string> args{"--backend", "window", "--frames", "1", "--data-dir", data.string()};
    std::vector<std::string> env{"XDG_CACHE_HOME=" + cache.string()};
    // One untimed start first, so the graphics driver's own caches in the same
    // folder are there for every timed one.
    Run(args, env);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        if (!warm) fs::remove_all(cache / "brindlecove");
        state.ResumeTiming();
        if (Run(args, env) != 0) {
            state.SkipWithError("the game did not exit cleanly");
            break;
        }
    }
    fs::remove_all(data);
    fs::remove_all(cache);
}
BENCHMARK(BM_WindowProcessToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
