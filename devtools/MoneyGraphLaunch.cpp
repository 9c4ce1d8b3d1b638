/*
 * Picks an economy log by file name, keeps its path in one shared string and loads the graph
 * scene. OpenMoneyGraphOnNewestLog runs these steps in order, saving waiting rows before it
 * searches the folder.
 */
#include "devtools/MoneyGraphLaunch.h"

#include <filesystem>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "services/AnalyticsLogger.h"

namespace devtools {
namespace {
std::string gLogPath;
}

void SetMoneyGraphLog(const std::string& path) { gLogPath = path; }
const std::string& MoneyGraphLog() { return gLogPath; }

std::string NewestMoneyLog(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string newest;
    std::string newestName;
    // A missing folder sets ec and the loop never starts; a failure midway ends it with the best
    // match so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // The stamp in the name (yyyyMMdd_HHmmss) sorts as the time it names.
        if (!name.starts_with("money_log_") || !name.ends_with(".csv") || !it->is_regular_file(ec)) continue;
        if (newest.empty() || name > newestName) {
            newestName = name;
            newest = it->path().string();
        }
    }
    return newest;
}

bool OpenMoneyGraphOnNewestLog() {
    // The session's own log holds up to a minute of rows in memory.
    if (AnalyticsLogger* logger = AnalyticsLogger::Instance()) logger->SaveLog();
    engine::Engine& engine = engine::Engine::Instance();
    std::string newest = NewestMoneyLog(engine.DataDir());
    if (newest.empty()) {
        engine::Log::Error("No money log (money_log_*.csv) found in " + engine.DataDir());
        return false;
    }
    // Stored before the scene load, so the path is in place when the new scene asks for it.
    SetMoneyGraphLog(newest);
    engine.Scenes().LoadScene(kMoneyGraphScene);
    return true;
}

}  // namespace devtools
