#pragma once
// An engine on an empty save of its own: a fresh temporary data folder, removed
// with the engine when the benchmark is done.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "engine/app/Engine.h"

namespace bench {

class TempEngine {
public:
    // `tag` names the folder; a zero `seed` leaves the engine seeded from the clock.
    explicit TempEngine(const std::string& tag, std::uint32_t seed = 0)
        : dir_(std::filesystem::temp_directory_path() /
               ("brindlecove-" + tag + "-" + std::to_string(std::random_device{}()))) {
        engine::EngineOptions options;
        options.dataDir = dir_.string();
        options.randomSeed = seed;
        engine_ = std::make_unique<engine::Engine>(std::move(options));
    }
    ~TempEngine() {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempEngine(const TempEngine&) = delete;
    TempEngine& operator=(const TempEngine&) = delete;

    engine::Engine& operator*() { return *engine_; }
    engine::Engine* operator->() { return engine_.get(); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace bench
