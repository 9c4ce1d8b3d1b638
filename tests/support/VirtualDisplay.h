#pragma once
// A private X server (Xvfb) for tests of the window backend: started on a
// free display number, made the process's DISPLAY while it lives, stopped and
// the old DISPLAY restored afterwards. There is no window manager on it, so
// sizes asked of the server are granted and full screens are not.
#include <sys/types.h>

#include <string>

class VirtualDisplay {
public:
    explicit VirtualDisplay(int width = 1920, int height = 1080);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // False, with Why() saying why, when no server could be started (no Xvfb installed, ...).
    bool Ok() const { return pid_ > 0; }
    const std::string& Why() const { return why_; }

private:
    pid_t pid_ = -1;
    std::string why_;
    std::string oldDisplay_;
    bool hadDisplay_ = false;
};
