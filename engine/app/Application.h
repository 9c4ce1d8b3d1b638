#pragma once
// Facts about the running application and its pause and quit notifications.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"

namespace engine {

class Application {
public:
    static Application& Instance();

    std::string Version() const;          // the build's version text
    std::string Platform() const;         // "Linux", "Windows", ...
    bool IsDevelopmentBuild() const { return developmentBuild_; }
    void SetDevelopmentBuild(bool dev) { developmentBuild_ = dev; }
    const std::string& DataPath() const { return dataPath_; }
    void SetDataPath(std::string path) { dataPath_ = std::move(path); }
    bool HasFocus() const { return focused_; }
    bool IsPaused() const { return paused_; }
    bool IsQuitting() const { return quitting_; }

    // Backends call these; behaviours hear them through OnApplicationPause/Quit.
    void SetFocus(bool focused);
    void SetPaused(bool paused);
    // Asks the frame loop to stop after this frame; behaviours get OnApplicationQuit.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    // Runs the quit notifications once (called by the frame loop on the way out).
    void NotifyQuit();

    // A web address: "http://" or "https://" (any case) and a host, with no
    // blank or control character anywhere. Nothing else is ever opened, so a
    // stray "file:" or "javascript:" address cannot reach the system.
    static bool IsWebAddress(std::string_view url);
    // Opens a web address in the system browser through the opener the window
    // backend installs; without one (headless, tests) the request is recorded
    // in OpenedURLs and counts as handled. Anything but a web address is
    // refused with an error in the log. Returns whether it was handled.
    bool OpenURL(const std::string& url);
    using UrlOpener = std::function<bool(const std::string&)>;
    void SetUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }
    // Addresses handled while no opener was installed, oldest first.
    const std::vector<std::string>& OpenedURLs() const { return openedUrls_; }

    Event<bool> focusChanged;
    Event<bool> pauseChanged;
    Event<> quitting;

private:
    std::string dataPath_;
    bool developmentBuild_ = false;
    bool focused_ = true;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool quitting_ = false;
    UrlOpener urlOpener_;
    std::vector<std::string> openedUrls_;
};

}  // namespace engine
