#include <CLI/CLI.hpp>

#include <iostream>

#include "app/FishingSceneBuilder.h"
#include "app/Game.h"

int main(int argc, char** argv) {
    brindlecove::GameOptions options;
    CLI::App cli{"Brindlecove: a cosy incremental fishing game"};
    cli.add_option("--backend", options.backend,
                   "Drawing backend: window, offscreen (software image, no display needed) or null (draws nothing)")
        ->check(CLI::IsMember({"window", "offscreen", "null"}));
    cli.add_option("--data-dir", options.dataDir, "Folder for saves and logs (default: $XDG_DATA_HOME/brindlecove)");
    cli.add_option("--content-dir", options.contentDir, "Folder of the data pack");
    cli.add_option("--frames", options.frames, "Run this many frames, then quit")->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", options.seconds, "Run this many simulated seconds, then quit")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--scene", options.scene, "Scene to start in (MainMenu, MenuScene, FishingScene)")
        ->check(CLI::IsMember({"MainMenu", "MenuScene", "FishingScene"}));
    std::string zone;
    cli.add_option("--zone", zone, "Zone the fishing scene opens in, by name (with --scene FishingScene)");
    cli.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file (offscreen or window)");
    cli.add_option("--width", options.width, "Width in pixels of the offscreen image or the window")
        ->check(CLI::Range(64, 8192));
    cli.add_option("--height", options.height, "Height in pixels of the offscreen image or the window")
        ->check(CLI::Range(64, 8192));
    cli.add_option("--window-mode", options.windowMode, "Window mode: windowed, fullscreen or exclusive")
        ->check(CLI::IsMember({"windowed", "fullscreen", "exclusive"}));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return 2;
    }
    if (!options.screenshot.empty() && options.backend == "null") {
        std::cerr << "--screenshot needs --backend offscreen or window: the null backend draws nothing.\n";
        return 2;
    }
    brindlecove::SetFishingStartZone(zone);
    return brindlecove::RunGame(options);
}
