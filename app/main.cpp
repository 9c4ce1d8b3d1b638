#include <CLI/CLI.hpp>

#include <iostream>

#include "app/Game.h"

int main(int argc, char** argv) {
    brindlecove::GameOptions options;
    CLI::App cli{"Brindlecove: a cosy incremental fishing game"};
    cli.add_option("--backend", options.backend, "Drawing backend: window, offscreen or null")
        ->check(CLI::IsMember({"window", "offscreen", "null"}));
    cli.add_option("--data-dir", options.dataDir, "Folder for saves and logs (default: $XDG_DATA_HOME/brindlecove)");
    cli.add_option("--content-dir", options.contentDir, "Folder of the data pack");
    cli.add_option("--frames", options.frames, "Run this many frames, then quit")->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", options.seconds, "Run this many simulated seconds, then quit")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--scene", options.scene, "Scene to start in (MainMenu, MenuScene, FishingScene)")
        ->check(CLI::IsMember({"MainMenu", "MenuScene", "FishingScene"}));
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
    if (options.backend != "null") {
        std::cerr << "The " << options.backend
                  << " backend is not available yet in this build; use --backend null.\n";
        return 2;
    }
    return brindlecove::RunGame(options);
}
