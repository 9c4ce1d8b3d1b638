#pragma once
// Whole-file replacement that a crash cannot tear: the text goes to
// "<path>.tmp", is synced, renamed over the file, and the folder is synced, so
// a kill at any moment leaves the old file or the new one, whole. Used for the
// preferences file and the cloud save.
#include <string>
#include <string_view>

namespace engine {

struct AtomicWriteResult {
    bool ok = false;
    // On failure: the step and the reason, "cannot rename /x/f.tmp: No space left on device".
    std::string error;
    // On success with sync on: the folder could not be synced (the rename may be lost on power failure).
    std::string warning;
};

// Creates the folder when missing. `sync` off skips both fsyncs (throw-away files, benchmarks).
AtomicWriteResult WriteFileAtomically(const std::string& path, std::string_view text, bool sync = true);
// write(2) until everything is written or an error other than EINTR.
bool WriteAllToFd(int fd, std::string_view text);

}  // namespace engine
