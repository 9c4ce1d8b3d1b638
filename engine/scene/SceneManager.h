#pragma once
// Scenes are built in code: a name maps to a builder that creates the scene's
// objects. Loading replaces the active scene at the end of a frame; the
// loaded notification fires after the new objects exist and before any of
// their Start calls, on every load including a reload of the same scene.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/event/Event.h"

namespace engine {

class Scene;

using SceneBuilder = std::function<void(Scene&)>;

// Progress of an asynchronous load. Progress climbs to 0.9 over a few frames,
// then waits for AllowSceneActivation before the scene is swapped in.
class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool Failed() const { return failed_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    const std::string& SceneName() const { return scene_; }
    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    bool allowActivation_ = true;
};

class SceneManager {
public:
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    std::vector<std::string> SceneNames() const;

    // Swaps the scene in at the end of the current frame.
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    bool IsLoading() const { return !pending_.empty(); }

    const std::string& ActiveSceneName() const;

    // Fired with the new scene after its builder ran.
    Event<Scene&> sceneLoaded;
    // Fired with the old and new scene names.
    Event<const std::string&, const std::string&> activeSceneChanged;

    // Called once per frame by the engine, after deferred destruction.
    void Process();

private:
    void Activate(AsyncOperation& op);
    std::map<std::string, SceneBuilder> builders_;
    std::vector<std::shared_ptr<AsyncOperation>> pending_;
    std::string activeName_;
};

}  // namespace engine
