/*
 * Writes text to a temporary file beside the target and renames it into place, so the target
 * itself is not opened for writing here. Failures from opening the temporary file up to the rename
 * go through one lambda, which fills in the error and removes that file. Once the rename has
 * succeeded the result is ok, and a failed folder sync adds only a warning.
 */
#include "engine/prefs/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {
namespace fs = std::filesystem;

bool WriteAllToFd(int fd, std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked: with 10 left and 4 taken, p moves on by 4 and 6
        // remain.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

AtomicWriteResult WriteFileAtomically(const std::string& path, std::string_view text, bool sync) {
    AtomicWriteResult result;
    const fs::path target(path);
    // A bare file name has an empty parent path, which could be neither created nor opened.
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string tmp = path + ".tmp";

    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        result.error = "cannot create folder " + dir.string() + ": " + ec.message();
        return result;
    }

    auto fail = [&](const char* step, int err) {
        result.error = std::string(step) + " " + tmp + ": " + std::strerror(err);
        ::unlink(tmp.c_str());
        return result;
    };

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create", errno);
    if (!WriteAllToFd(fd, text)) {
        // close may overwrite errno, so the write's own reason is saved first.
        int err = errno;
        ::close(fd);
        return fail("cannot write", err);
    }
    if (sync && ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return fail("cannot sync", err);
    }
    if (::close(fd) != 0) return fail("cannot close", errno);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot rename", errno);

    if (sync) {
        // Without this the rename itself may be lost on power failure, leaving the old file.
        int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd < 0 || ::fsync(dfd) != 0) result.warning = std::strerror(errno);
        if (dfd >= 0) ::close(dfd);
    }
    result.ok = true;
    return result;
}

}  // namespace engine
