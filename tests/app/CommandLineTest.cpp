// The executable as a user or a script starts it: options it must refuse, the
// exit status of a run whose saves failed, and the signals that end a run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/SceneFixture.h"

namespace {
namespace fs = std::filesystem;

// Starts the built game as a child process and judges each run by its exit status, its captured
// output and the files it leaves behind. Game chains Start and Wait for runs that end by
// themselves, while the signal test calls the two separately because it has to act on a child that
// is still running. The tests of one fixture share nothing, but several runs inside one test see
// the same data folder unless the test makes another. Expected statuses are 0 for a good run, 1
// for failed saves and 2 for refused options.
struct Outcome {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string output;
};

// Starts the game with `args`; the caller waits for it.
pid_t Start(const std::vector<std::string>& args, const std::string& outputFile, const std::string& home) {
    pid_t child = fork();
    if (child != 0) return child;
    // O_TRUNC empties what an earlier run in the same test wrote, so a text found later comes from
    // this run.
    int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Both streams share one open file and so one write position; opening the file twice would let
    // them overwrite each other.
    dup2(out, 1);
    dup2(out, 2);
    // A throw-away home, so a run that ignored its folder options would show up there.
    setenv("HOME", home.c_str(), 1);
    // The child inherits the environment of whoever runs the tests, so these two are cleared to
    // keep a developer's own settings out of the run.
    unsetenv("XDG_DATA_HOME");
    unsetenv("BRINDLECOVE_DATA_DIR");
    std::vector<char*> argv;
    std::string exe = BRINDLECOVE_EXE;
    argv.push_back(exe.data());
    // execv takes pointers to mutable characters, and `args` is const, so the copies supply them.
    // They must stay alive and unchanged until execv has been called.
    std::vector<std::string> copies = args;
    // Taken by reference: a by-value loop variable would leave argv pointing at strings already
    // destroyed.
    for (std::string& a : copies) argv.push_back(a.data());
    // execv finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output copied from
    // the test process by fork, and no test expects 127, so a game that could not start shows as a
    // failure.
    _exit(127);
}

// Blocks until the child ends, with no time limit, so a run needs a frame count, a time, a mode
// that quits by itself or a signal. A child killed by SIGTERM (15) gives 143, which cannot pass
// for a clean 0.
int Wait(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class CommandLineTest : public ::testing::Test {
protected:
    // The output is read only after Wait, when the child has written everything. The scratch file
    // is reused, so each call replaces the previous run's text.
    Outcome Game(const std::vector<std::string>& args) {
        std::string output = (fs::path(scratch.Path()) / "output.txt").string();
        Outcome run;
        run.status = Wait(Start(args, output, home.Path()));
        run.output = ReadWholeFile(output);
        return run;
    }
    bool HomeIsEmpty() const { return fs::is_empty(home.Path()); }

    // gtest builds a new fixture for each test, so these folders start fresh there, but a second
    // Game call in the same test finds what the first left in `data`.
    TempDir scratch, home, data;
};

TEST_F(CommandLineTest, OptionsThatCannotWorkAreRefusedWithStatusTwoAndAReadableReason) {
    const std::string file = (fs::path(scratch.Path()) / "a-file").string();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts.
    std::ofstream(file) << "x";
    const std::string emptyFolder = (fs::path(scratch.Path()) / "empty").string();
    fs::create_directory(emptyFolder);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // A part of the message that must appear somewhere in the output, not the whole of it.
        std::string reason;
    };
    // The frame count 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds, so
    // it tests the exact edge of the range. The two content folder cases differ in that one path
    // is absent and the other exists but is empty.
    const Case cases[] = {
        {"seconds that are not a number", {"--seconds", "nan"}, "--seconds: must be a number of seconds from 0 to 1000000000"},
        {"infinite seconds", {"--seconds", "inf"}, "from 0 to 1000000000"},
        {"negative seconds", {"--seconds", "-1"}, "from 0 to 1000000000"},
        {"frames past the largest count", {"--frames", "9223372036854775808"},
         "--frames: must be a whole number of frames from 0 to 9223372036854775807"},
        {"negative frames", {"--frames", "-5"}, "whole number of frames"},
        {"fractional frames", {"--frames", "2.5"}, "whole number of frames"},
        {"a data folder that is a file", {"--data-dir", file}, "--data-dir: '" + file + "' is a file, not a folder"},
        {"an empty data folder name", {"--data-dir", ""}, "--data-dir: the folder name is empty"},
        {"a content folder that does not exist", {"--content-dir", emptyFolder + "/nowhere"},
         "does not exist or is not a folder"},
        {"a content folder without a pack", {"--content-dir", emptyFolder}, "holds no content pack"},
        {"an empty content folder name", {"--content-dir", ""}, "--content-dir: the folder name is empty"},
        {"ads neither on nor off", {"--ads", "maybe"}, "--ads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--backend", "null"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Looks at the list as it stands when called, so the defaults below are added only where
        // the case has not set that option. A bad --data-dir is therefore not overridden by a good
        // one.
        auto has = [&](const char* option) { return std::find(args.begin(), args.end(), option) != args.end(); };
        if (!has("--data-dir")) args.insert(args.end(), {"--data-dir", data.Path()});
        // A limit for the case where the game wrongly accepts the options: it would then stop
        // after five frames and fail the status check instead of blocking Wait.
        if (!has("--frames") && !has("--seconds")) args.insert(args.end(), {"--frames", "5"});
        Outcome run = Game(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
        // The largest double written out in full has 309 digits, so a message giving such limits
        // at both ends would exceed 400 characters.
        EXPECT_LT(run.output.size(), 400u) << "a range a person can read";
        EXPECT_TRUE(HomeIsEmpty());
    }
}

TEST_F(CommandLineTest, AHeadlessRunKeepsEveryFileInItsDataFolder) {
    Outcome run = Game({"--backend", "null", "--frames", "120", "--data-dir", data.Path()});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(HomeIsEmpty()) << "nothing in the user's own folders";
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(data.Path())) names.push_back(e.path().filename().string());
    EXPECT_TRUE(fs::exists(fs::path(data.Path()) / "prefs.json"));
    EXPECT_TRUE(fs::exists(fs::path(data.Path()) / "brindlecove.log"));
    int economyLogs = 0;
    // rfind with position 0 tests for a prefix only, and the comparison adds 1 or 0.
    for (const std::string& n : names) economyLogs += n.rfind("money_log_", 0) == 0;
    EXPECT_EQ(economyLogs, 1) << "one economy log per launch";
}

// The developer tools from the command line: a day simulated headless prints
// what it yields and quits by itself; the money graph charts a given log.
TEST_F(CommandLineTest, TheDaySimulatorAndTheMoneyGraphRunFromTheCommandLine) {
    // No frame limit is given, so Wait returns only if the simulation quits by itself. The zone
    // name keeps its space as one argument because no shell is involved.
    Outcome day = Game({"--simulate-day", "--zone", "Forest Lake", "--data-dir", data.Path()});
    EXPECT_EQ(day.status, 0) << day.output;
    // These fragments surround the amounts without naming them, so a change of balance leaves the
    // test valid. Those with a line break also fix which line follows which.
    for (const char* line : {"--- STARTING SIMULATION: ", "simplified encounter-weight roll", "not the live roll",
                             "SIMULATION COMPLETE\nTotal Money: ", " G\nTotal XP: ", "Breakdown: "})
        EXPECT_NE(day.output.find(line), std::string::npos) << line << " in " << day.output;

    std::string log = (fs::path(scratch.Path()) / "session.csv").string();
    // A header and two rows: the graph has to report 2 data points, so the header must not be
    // counted. The rows carry more columns, all empty, than the header names.
    std::ofstream(log) << "Timestamp,TotalMoney,ChangeAmount,EventType\n"
                       << "0.00,0,0,Initial,,,,,,,,,,,,,,,,,\n1.50,12,12,EndOfDay,,,,,,,,,,,,,,,,,\n";
    Outcome graph = Game({"--scene", "MoneyGraph", "--money-log", log, "--frames", "5", "--data-dir", data.Path()});
    EXPECT_EQ(graph.status, 0) << graph.output;
    EXPECT_NE(graph.output.find("Loaded 2 data points."), std::string::npos) << graph.output;
    // A missing log is reported in the output, yet the run still counts as a success.
    Outcome missing = Game({"--scene", "MoneyGraph", "--money-log", log + ".gone", "--frames", "5", "--data-dir", data.Path()});
    EXPECT_EQ(missing.status, 0) << missing.output;
    EXPECT_NE(missing.output.find("Money log file not found at: "), std::string::npos) << missing.output;
}

// The local ad network starts a moment into the run, unless ads are off for it.
TEST_F(CommandLineTest, AdsOffKeepsTheAdNetworkFromStarting) {
    // This run proves that the message appears within 120 frames; without it, its absence from the
    // second run would mean nothing.
    Outcome on = Game({"--backend", "null", "--frames", "120", "--data-dir", data.Path()});
    EXPECT_EQ(on.status, 0) << on.output;
    const std::string started = "[AdsManager] Ad network initialised.";
    EXPECT_NE(ReadWholeFile(data.Path() + "/brindlecove.log").find(started), std::string::npos);
    // A separate folder keeps the first run's log line out of the second check.
    TempDir other;
    Outcome off = Game({"--backend", "null", "--frames", "120", "--data-dir", other.Path(), "--ads", "off"});
    EXPECT_EQ(off.status, 0) << off.output;
    std::string offLog = ReadWholeFile(other.Path() + "/brindlecove.log");
    // An empty log would also lack the message and let the next check pass for the wrong reason.
    EXPECT_FALSE(offLog.empty());
    EXPECT_EQ(offLog.find(started), std::string::npos);
}

// The developer tools come with a development build only, and the option says so elsewhere.
TEST_F(CommandLineTest, DebugOverlaysStartTheDeveloperToolsOfADevelopmentBuild) {
    Outcome run = Game({"--backend", "null", "--frames", "30", "--data-dir", data.Path(), "--debug-overlays"});
    EXPECT_EQ(run.status, 0) << run.output;
    std::string log = ReadWholeFile(data.Path() + "/brindlecove.log");
    const bool ready = log.find("[DeveloperMenu] Developer tools ready") != std::string::npos;
    const bool refused = log.find("--debug-overlays: the developer tools are in development builds only") != std::string::npos;
    // Exactly one of the two messages must appear: with the macro at 1 `ready` is true and
    // `refused` false, with 0 the reverse.
    EXPECT_EQ(ready, BRINDLECOVE_DEVELOPMENT_BUILD == 1) << log;
    EXPECT_EQ(refused, BRINDLECOVE_DEVELOPMENT_BUILD == 0) << log;
}

// A bot run quits by itself once its target is reached, says how it went in
// one line, and keeps its log out of the player's folders.
TEST_F(CommandLineTest, ABotRunEndsWithOneSummaryLineAndItsLogInAFolderOfItsOwn) {
    // A target of 0 is met at the start, hence the zero days and money in the summary. No data
    // folder is passed, so the empty home shows that the bot picks another place by itself.
    Outcome run = Game({"--bot", "--target-money", "0", "--seed", "3"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Bot finished: days=0 money=0G zones=1 skills=0 real="), std::string::npos) << run.output;
    EXPECT_TRUE(HomeIsEmpty()) << "no save of the player's is touched";
    std::size_t at = run.output.find("Simulation Finished. Log saved to ");
    // Must stop the test here: with npos, at + 34 would wrap round to 33 and a meaningless path
    // would reach the removal below.
    ASSERT_NE(at, std::string::npos) << run.output;
    // 34 is the length of the sentence searched for, its last space included; the path runs from
    // there to the end of the line. Change both together.
    std::string path = run.output.substr(at + 34, run.output.find('\n', at) - at - 34);
    EXPECT_EQ(fs::path(path).filename(), "DayLoopLog.csv");
    std::string csv = ReadWholeFile(path);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 2) << "the header and the opening row: " << csv;
    std::error_code ec;
    // The log's folder is none of the fixture's, so it is removed here. The error code overload
    // keeps a failed removal from throwing.
    fs::remove_all(fs::path(path).parent_path(), ec);
}

TEST_F(CommandLineTest, ACloudFolderCarriesTheSaveToASecondDataFolder) {
    const std::string cloud = (fs::path(scratch.Path()) / "cloud").string();
    Outcome first = Game({"--backend", "null", "--scene", "FishingScene", "--seconds", "3", "--data-dir", data.Path(),
                          "--cloud-dir", cloud});
    EXPECT_EQ(first.status, 0) << first.output;
    const fs::path file = fs::path(cloud) / "brindlecove_save.json";
    ASSERT_TRUE(fs::exists(file)) << "the quit save is mirrored";
    EXPECT_NE(ReadWholeFile(file.string()).find("\"CurrentDay\""), std::string::npos);

    // A second device without a save of its own is asked on its title which save to keep.
    const std::string pushed = ReadWholeFile(file.string());
    TempDir second;
    Outcome other = Game({"--backend", "null", "--seconds", "2", "--data-dir", second.Path(), "--cloud-dir", cloud});
    EXPECT_EQ(other.status, 0) << other.output;
    EXPECT_NE(other.output.find("[Cloud] Cloud and local saves differ; waiting for the player's choice."),
              std::string::npos) << other.output;
    EXPECT_EQ(ReadWholeFile(file.string()), pushed) << "its quit save leaves the unanswered cloud save alone";
}

TEST_F(CommandLineTest, ARunWhoseSavesFailedSaysSoAndExitsNonZero) {
    // A folder holding the temporary file's name cannot be opened for writing, even by a user whom
    // file permissions would not stop.
    fs::create_directory(fs::path(data.Path()) / "prefs.json.tmp");  // every save fails
    Outcome run = Game({"--backend", "null", "--frames", "60", "--data-dir", data.Path()});
    EXPECT_EQ(run.status, 1);
    std::string log = ReadWholeFile(fs::path(data.Path()) / "brindlecove.log");
    EXPECT_EQ(log.find("All game data saved!"), std::string::npos);
    EXPECT_NE(log.find("could not save"), std::string::npos);
    EXPECT_NE(log.find("failed during this run"), std::string::npos);
}

TEST_F(CommandLineTest, HangupTermAndInterruptEachSaveAndExitCleanly) {
    for (int signal : {SIGHUP, SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        // A new folder for each signal, since an earlier run's log would already hold the line
        // awaited below and the signal would go out too soon.
        TempDir folder;
        const fs::path logFile = fs::path(folder.Path()) / "brindlecove.log";
        std::string output = (fs::path(scratch.Path()) / "signal.txt").string();
        pid_t child = Start({"--backend", "null", "--data-dir", folder.Path()}, output, home.Path());
        // Running once the game manager's first frame has logged.
        bool running = false;
        // Polls at most 500 times, 20 ms apart, so about ten seconds before giving up.
        for (int i = 0; i < 500 && !running; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            running = ReadWholeFile(logFile).find("[OfflineEarnings]") != std::string::npos;
        }
        // Sent even if the start was never seen, and Wait follows before the assertion, so a
        // failing test does not leave the child running.
        kill(child, signal);
        int status = Wait(child);
        ASSERT_TRUE(running);
        // Zero shows that the game handled the signal: left to the default action, SIGHUP, SIGINT
        // and SIGTERM would give 129, 130 and 143.
        EXPECT_EQ(status, 0);
        std::string log = ReadWholeFile(logFile);
        EXPECT_NE(log.find("All game data saved!"), std::string::npos);
        EXPECT_NE(log.find("Ran "), std::string::npos);
    }
}

}  // namespace
