/*
 * Builds the engine once, on the first call to Instance, and hands the same one to every later
 * input, so a target has to undo what it changes in the pack, the preferences or the managers. The
 * constructor's order matters: the scratch folder and the content copy come first because the
 * engine options point into them, and the game hooks, managers and stats follow once the engine
 * exists.
 */
#pragma once
// What both fuzz targets stand on: one quiet headless engine for the whole
// run, on a temporary data folder and a copy of the content pack that the
// targets may overwrite, with the persistent managers in its world.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "app/GameWiring.h"
#include "app/PersistentManagers.h"
#include "core/PlayerStats.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/prefs/PreferencesStore.h"

namespace fuzz {

class Host {
public:
    static Host& Instance() {
        static Host host;
        return host;
    }

    engine::Engine& Engine() { return *engine_; }
    const std::filesystem::path& Scratch() const { return scratch_; }
    const std::filesystem::path& Pack() const { return pack_; }

    // Binary mode keeps the bytes exactly as given, and truncation drops a longer earlier text.
    // The stream is a temporary, so it is flushed and closed by the end of the statement and a
    // loader may open the file right after.
    static void Write(const std::filesystem::path& path, std::string_view bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    Host() {
        engine::Log::SetQuiet(true);
        std::error_code ec;
        // mkdtemp writes the chosen name over the trailing X characters, so this has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/brindlecove-fuzz-XXXXXX";
        scratch_ = mkdtemp(pattern);
        pack_ = scratch_ / "content";
        std::filesystem::copy(BRINDLECOVE_SOURCE_CONTENT_DIR, pack_, std::filesystem::copy_options::recursive, ec);
        engine::EngineOptions options;
        options.dataDir = (scratch_ / "data").string();
        options.contentDir = pack_.string();
        options.randomSeed = 1;
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        engine_->Prefs().SetSyncOnSave(false);
        brindlecove::WireGameHooks();
        brindlecove::EnsurePersistentManagers();
        engine::World::Instance().CreateObject("PlayerStats")->AddComponent<PlayerStats>();
        engine_->StepFrames(2);
        std::atexit([] { Instance().Clean(); });
    }
    void Clean() {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(scratch_, ec);
    }

    std::filesystem::path scratch_, pack_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace fuzz
