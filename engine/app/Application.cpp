/*
 * Holds the application's focus, pause and quit state and passes web addresses to an installed
 * opener. Setters store the new state before telling anyone, so a handler that asks sees the
 * current value. Quit only raises a flag; NotifyQuit sends the actual notifications.
 */
#include "engine/app/Application.h"

#include <cctype>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"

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
    // Repeated calls with the same value stay silent. On a change, behaviours hear of it before
    // pauseChanged listeners.
    if (paused_ == paused) return;
    paused_ = paused;
    Engine::Instance().GetWorld().BroadcastApplicationPause(paused);
    pauseChanged.Invoke(paused);
}

void Application::Quit() { quitRequested_ = true; }

void Application::NotifyQuit() {
    if (quitting_) return;
    // Set first, so a handler that calls back in does not start a second round.
    quitting_ = true;
    Engine::Instance().GetWorld().BroadcastApplicationQuit();
    quitting.Invoke();
}

bool Application::IsWebAddress(std::string_view url) {
    // Only the address is lowered, so scheme must be given in lower case.
    auto startsWith = [url](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    std::size_t rest = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
    if (rest == 0 || rest >= url.size()) return false;
    // The host comes first; an address that goes straight to a path, query or
    // fragment names no site.
    if (url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    for (char c : url) {
        auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b == 0x7f) return false;
    }
    return true;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Error("[Application] refused to open an address that is not an http or https web address");
        return false;
    }
    if (!urlOpener_) {
        openedUrls_.push_back(url);
        return true;
    }
    // The opener's own result decides whether the request counts as handled.
    return urlOpener_(url);
}

}  // namespace engine
