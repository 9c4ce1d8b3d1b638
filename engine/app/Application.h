#pragma once
// Facts about the running application and its pause and quit notifications.
#include <string>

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

    // Only http and https addresses are opened; anything else is refused.
    bool OpenURL(const std::string& url);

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
};

}  // namespace engine
