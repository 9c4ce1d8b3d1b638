#include "engine/app/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"

extern char** environ;

namespace engine {

Application& Application::Instance() { return Engine::Instance().App(); }

std::string Application::Version() const { return BRINDLECOVE_VERSION; }

std::string Application::Platform() const {
#if defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "OSX";
#else
    return "Linux";
#endif
}

void Application::SetFocus(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    focusChanged.Invoke(focused);
}

void Application::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    Engine::Instance().GetWorld().BroadcastApplicationPause(paused);
    pauseChanged.Invoke(paused);
}

void Application::Quit() { quitRequested_ = true; }

void Application::NotifyQuit() {
    if (quitting_) return;
    quitting_ = true;
    Engine::Instance().GetWorld().BroadcastApplicationQuit();
    quitting.Invoke();
}

bool Application::OpenURL(const std::string& url) {
    auto lower = url.substr(0, 8);
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool allowed = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20) allowed = false;
    if (!allowed) {
        Log::Warning("[Application] refused to open a non-web address");
        return false;
    }
    // Spawned directly, never through a shell, so the address cannot become a command.
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        Log::Warning("[Application] could not open the address (no xdg-open)");
        return false;
    }
    return true;
}

}  // namespace engine
