#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "engine/log/Log.h"

int main(int argc, char** argv) {
    engine::Log::SetQuiet(true);
    // An engine made without a data folder of its own must not open, or
    // create, the player's real one.
    const std::filesystem::path defaultDataDir =
        std::filesystem::temp_directory_path() / ("brindlecove-bench-" + std::to_string(std::random_device{}()));
    setenv("BRINDLECOVE_DATA_DIR", defaultDataDir.c_str(), 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(defaultDataDir, ec);
    return 0;
}
