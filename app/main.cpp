/*
 * Turns the command line into a GameOptions and starts the game with it. Parsing writes straight
 * into the options, the folder options are then tested against the disk, and a screenshot from the
 * null backend is refused. Only after that are the money log, the day simulation and the start
 * zone set, all of them before RunGame, whose result becomes the exit code. Bad input caught here
 * ends with exit code 2 and a message, before the game has started.
 */
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "app/FishingSceneBuilder.h"
#include "app/Game.h"
#include "app/fishing/FishingSimulatorBuilder.h"
#include "devtools/MoneyGraphLaunch.h"

namespace {
namespace fs = std::filesystem;

constexpr long long kMaxFrames = std::numeric_limits<long long>::max();
constexpr double kMaxSeconds = 1e9;  // about 31 years of simulated time

// CLI11's own number checks accept "nan", wrap numbers too large for the type
// and print the largest double as 309 digits; these read the text themselves
// and name the range as a person would write it.
CLI::Validator FrameCount() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            long long value = -1;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // All of the text must be used up: '12x' stops at the x, 'nan' has no digits to read,
            // and a number beyond long long comes back as an error instead of wrapping. A minus
            // sign is read, so '-3' parses and is turned down by the last test.
            if (ec != std::errc() || end != text.data() + text.size() || value < 0)
                return "must be a whole number of frames from 0 to " + std::to_string(kMaxFrames) + ", not '" +
                       text + "'";
            // To CLI11 an empty string from a validator means the value is accepted; other text is
            // the error to show.
            return "";
        },
        "FRAMES");
}

CLI::Validator SecondsCount() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            char* end = nullptr;
            double value = std::strtod(text.c_str(), &end);
            // strtod is laxer than from_chars: it takes 'inf' and 'nan' and returns infinity on
            // overflow, hence the isfinite test. Empty text needs its own test, because end then
            // equals the end of the text although nothing was read. The limit itself, 1e9, passes.
            if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value < 0.0 ||
                value > kMaxSeconds)
                return "must be a number of seconds from 0 to 1000000000, not '" + text + "'";
            return "";
        },
        "SECONDS");
}

// A pack has every record the game cannot start without, as a file or a folder.
std::vector<std::string> MissingPackRecords(const fs::path& dir) {
    std::vector<std::string> missing;
    for (const char* name : {"Fish", "Zones", "Skills", "Achievements"}) {
        std::error_code ec;
        // A pack with Fish.json, a Zones folder and Skills.json yields just Achievements.json. The
        // error code keeps these calls from throwing, so a path that cannot be examined counts as
        // absent.
        if (!fs::is_regular_file(dir / (std::string(name) + ".json"), ec) && !fs::is_directory(dir / name, ec))
            missing.push_back(std::string(name) + ".json");
    }
    return missing;
}

// The folder options, checked before anything is read or written there; the
// reason when one cannot be used.
std::string CheckDataDir(const std::string& dir) {
    // Reached only if the option was given, so an empty name was passed explicitly, as happens
    // with an unset shell variable in quotes.
    if (dir.empty()) return "the folder name is empty (leave the option out to use the per-user folder)";
    std::error_code ec;
    fs::file_status status = fs::status(dir, ec);
    if (fs::exists(status) && !fs::is_directory(status)) return "'" + dir + "' is a file, not a folder";
    // Unlike the content check, this one makes the folder, parents included. create_directories
    // also returns false when there was nothing left to create, so only false together with an
    // error is a failure.
    if (!fs::exists(status) && !fs::create_directories(dir, ec) && ec)
        return "cannot create the folder '" + dir + "': " + ec.message();
    return "";
}

std::string CheckContentDir(const std::string& dir) {
    if (dir.empty()) return "the folder name is empty (leave the option out to use the game's own content)";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return "'" + dir + "' does not exist or is not a folder";
    std::vector<std::string> missing = MissingPackRecords(dir);
    // The 4 is the number of names in MissingPackRecords: a record added there has to be counted
    // here too, or a folder with no records would get the list below instead of this message.
    if (missing.size() == 4) return "'" + dir + "' holds no content pack (no Fish.json, Zones.json, Skills.json or Achievements.json)";
    if (!missing.empty()) {
        std::string list;
        for (const std::string& name : missing) list += (list.empty() ? "" : ", ") + name;
        return "'" + dir + "' is not a whole content pack: it lacks " + list;
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    brindlecove::GameOptions options;
    CLI::App cli{"Brindlecove: a cosy incremental fishing game"};
    // CLI11 keeps a reference to each bound variable and writes it during parse; an option left
    // out keeps the value it had before, which is how the defaults in GameOptions survive.
    cli.add_option("--backend", options.backend,
                   "Drawing backend: window, offscreen (software image, no display needed) or null (draws nothing)")
        ->check(CLI::IsMember({"window", "offscreen", "null"}));
    CLI::Option* dataDir =
        cli.add_option("--data-dir", options.dataDir, "Folder for saves and logs (default: $XDG_DATA_HOME/brindlecove)");
    CLI::Option* contentDir = cli.add_option("--content-dir", options.contentDir, "Folder of the data pack");
    // Not checked here: a folder that cannot be used makes the cloud store
    // never ready, and the game plays on local saves as without one.
    cli.add_option("--cloud-dir", options.cloudDir,
                   "Folder that stands in for the store's cloud: the save is mirrored there (default: no cloud)");
    // The validator sees the raw text before it is converted, so a rejected value never reaches
    // the option.
    cli.add_option("--frames", options.frames, "Run this many frames, then quit")->check(FrameCount());
    cli.add_option("--seconds", options.seconds, "Run this many simulated seconds, then quit")->check(SecondsCount());
    cli.add_option("--scene", options.scene, "Scene to start in (MainMenu, MenuScene, FishingScene, MoneyGraph)")
        ->check(CLI::IsMember({"MainMenu", "MenuScene", "FishingScene", "MoneyGraph"}));
    std::string zone;
    cli.add_option("--zone", zone, "Zone the fishing scene opens in, by name (with --scene FishingScene)");
    cli.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file (offscreen or window)");
    cli.add_option("--width", options.width, "Width in pixels of the offscreen image or the window")
        ->check(CLI::Range(64, 8192));
    cli.add_option("--height", options.height, "Height in pixels of the offscreen image or the window")
        ->check(CLI::Range(64, 8192));
    cli.add_option("--quality", options.quality,
                   "Graphics quality preset, 0 (Very Low) to 5 (Ultra), picked and stored as in the settings")
        ->check(CLI::Range(0, 5));
    cli.add_option("--window-mode", options.windowMode, "Window mode: windowed, fullscreen or exclusive")
        ->check(CLI::IsMember({"windowed", "fullscreen", "exclusive"}));
    std::string ads = "on";
    cli.add_option("--ads", ads, "Ads: on (the local ad network) or off (no ad is offered or shown)")
        ->check(CLI::IsMember({"on", "off"}));
    std::string moneyLog;
    cli.add_option("--money-log", moneyLog,
                   "Economy log (money_log_*.csv) the MoneyGraph scene charts (default: the newest in the data folder)");
    bool simulateDay = false;
    cli.add_flag("--simulate-day", simulateDay,
                 "Simulate the rest of a fishing day headless (in --zone, on the save in --data-dir), print what it "
                 "yields, let the end-of-day panel sell the catch, and quit");
    cli.add_flag("--debug-overlays", options.debugOverlays,
                 "Start with the developer overlays shown (development builds; F8 toggles them, F9 opens the "
                 "developer menu)");
    cli.add_flag("--bot", options.bot,
                 "Let the simulation bot play from the hub until the money reaches --target-money, then quit and "
                 "print one summary line; its log DayLoopLog.csv goes to the data folder (a fresh temporary one "
                 "without --data-dir)");
    cli.add_option("--target-money", options.botTargetMoney, "Gold at which a --bot run ends (default 1500)")
        ->check(CLI::Range(0.0, 1e15));
    cli.add_option("--seed", options.seed, "Seed of the game's random numbers (default: from the clock)");
    try {
        // The two help requests are ParseErrors as well, so they have to be caught first: they
        // print the help and exit with success, while a real mistake ends with 2 in place of
        // CLI11's own code.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return 2;
    }
    struct FolderOption {
        const CLI::Option* option;
        const std::string& value;
        std::string (*check)(const std::string&);
    };
    for (const FolderOption& folder : {FolderOption{dataDir, options.dataDir, CheckDataDir},
                                       FolderOption{contentDir, options.contentDir, CheckContentDir}}) {
        // An omitted option keeps its default and goes unchecked, since both checks refuse an
        // empty name.
        if (folder.option->count() == 0) continue;
        if (std::string problem = folder.check(folder.value); !problem.empty()) {
            std::cerr << folder.option->get_name() << ": " << problem << "\n";
            return 2;
        }
    }
    if (!options.screenshot.empty() && options.backend == "null") {
        std::cerr << "--screenshot needs --backend offscreen or window: the null backend draws nothing.\n";
        return 2;
    }
    // IsMember has let only 'on' and 'off' through, so one comparison decides.
    options.adsOff = ads == "off";
    devtools::SetMoneyGraphLog(moneyLog);
    if (simulateDay) {
        // Headless and quick: the simulated clock runs as fast as the machine allows.
        options.scene = "FishingScene";
        // Overrides whatever backend was asked for. The screenshot is dropped along with it,
        // because the null backend has no image to write and the test above ran against the
        // backend from the command line.
        options.backend = "null";
        options.screenshot.clear();
        brindlecove::SetSimulateDayOnStart(true);
    }
    brindlecove::SetFishingStartZone(zone);
    return brindlecove::RunGame(options);
}
