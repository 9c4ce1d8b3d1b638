#pragma once
// Start-up, the frame loop and shut-down of the executable.
#include <cstdint>
#include <string>

namespace brindlecove {

struct GameOptions {
    std::string backend = "null";  // window, offscreen, null
    std::string dataDir;           // empty: the per-user data folder
    std::string contentDir;        // empty: the installed or source content pack
    std::string cloudDir;          // empty: no cloud store (never ready)
    long long frames = -1;         // run this many frames, then quit (-1: no limit)
    double seconds = -1.0;         // run this many simulated seconds, then quit
    std::string scene = "MainMenu";
    bool quiet = false;
    std::string screenshot;        // PNG written after the last frame (offscreen, window)
    int width = 0;                 // offscreen image or window size; 0: 1920x1080 offscreen, 1600x900 window
    int height = 0;
    std::string windowMode = "windowed";  // windowed, fullscreen (a full-screen window), exclusive
    int quality = -1;              // graphics quality preset 0..5 picked as in the settings; -1: the stored one
    bool adsOff = false;                   // `--ads off`: no ad is offered or shown this run
    bool debugOverlays = false;            // the developer overlays on from the start (development builds)
    std::uint32_t seed = 0;        // the host random's seed; 0: from the clock
    // `--bot`: the simulation bot plays from the hub until the money reaches
    // botTargetMoney, then the game quits and prints one summary line.
    bool bot = false;
    double botTargetMoney = 1500.0;
    // The data folder is a throw-away one (a bot run's own): saves skip their fsyncs.
    bool scratchData = false;
};

// Runs the game until it quits; returns the process exit status.
int RunGame(const GameOptions& options);

}  // namespace brindlecove
