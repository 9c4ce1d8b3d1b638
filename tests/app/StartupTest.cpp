// The executable's start and quit as `brindlecove --backend null` runs them.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "app/Game.h"
#include "tests/support/SceneFixture.h"

namespace {

// How often the save file was replaced (each save renames a new file over it).
int SaveWrites(int fd) {
    int writes = 0;
    alignas(inotify_event) char buffer[16384];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        for (char* p = buffer; p < buffer + n;) {
            auto* e = reinterpret_cast<inotify_event*>(p);
            if ((e->mask & IN_MOVED_TO) && e->len > 0 && std::strcmp(e->name, "prefs.json") == 0) ++writes;
            p += sizeof(inotify_event) + e->len;
        }
    }
    return writes;
}

// Every manager saves as it loads, and again at quit: the disk sees one write
// for the start and one for the quit, however short the run.
TEST(StartupTest, ARunWritesTheSaveOnceAtTheStartAndOnceAtTheQuit) {
    for (long long frames : {1LL, 2LL, 5LL}) {
        SCOPED_TRACE(std::to_string(frames) + " frames");
        TempDir dir;
        int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(fd, 0);
        // The temporary file's creation sits between two renames, so the
        // kernel cannot merge them into one event.
        ASSERT_GE(inotify_add_watch(fd, dir.Path().c_str(), IN_MOVED_TO | IN_CREATE), 0);
        brindlecove::GameOptions options;
        options.backend = "null";
        options.frames = frames;
        options.dataDir = dir.Path();
        EXPECT_EQ(brindlecove::RunGame(options), 0);
        EXPECT_EQ(SaveWrites(fd), 2);
        close(fd);
    }
}

}  // namespace
