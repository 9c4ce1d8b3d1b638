/*
 * Maps scene names to builder functions and replaces the active scene from a queue of requests.
 * The load calls only add to the queue; repeated calls to Process advance the front request and
 * finally activate it, so the running scene stays in place until then.
 */
#include "engine/scene/SceneManager.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/render/ScreenOverlays.h"

namespace engine {

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) const { return builders_.count(name) != 0; }

std::vector<std::string> SceneManager::SceneNames() const {
    std::vector<std::string> names;
    for (auto& [name, _] : builders_) names.push_back(name);
    return names;
}

const std::string& SceneManager::ActiveSceneName() const { return activeName_; }

void SceneManager::LoadScene(const std::string& name) {
    auto op = LoadSceneAsync(name);
    // Skips the ramp, so the first Process that finds this request at the front can activate it;
    // earlier requests still go first.
    op->progress_ = 0.9f;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    if (!HasScene(name)) {
        Log::Error("[Scene] no scene named '" + name + "' is registered");
        op->failed_ = true;
        op->done_ = true;
        op->progress_ = 1.0f;
        return op;
    }
    pending_.push_back(op);
    return op;
}

void SceneManager::Process() {
    if (pending_.empty()) return;
    // One load at a time, in request order.
    auto op = pending_.front();
    if (op->progress_ < 0.9f) {
        // From 0 the steps are 0.45 and 0.9, and the third call goes on to activation.
        op->progress_ = std::min(0.9f, op->progress_ + 0.45f);
        return;
    }
    // A request held back here keeps its place at the front, so later ones wait as well.
    if (!op->allowActivation_) return;
    // Removed before activation, so a builder or listener that requests another scene adds to a
    // queue already free of this one; the local op keeps the operation alive.
    pending_.erase(pending_.begin());
    Activate(*op);
}

void SceneManager::Activate(AsyncOperation& op) {
    World& world = Engine::Instance().GetWorld();
    std::string old = activeName_;
    Scene& scene = world.ReplaceActiveScene(op.scene_);
    activeName_ = op.scene_;
    // Screen effects belong to the scene that set them.
    ScreenOverlays::Reset();
    builders_[op.scene_](scene);
    // Set before the events fire, so listeners see a finished operation.
    op.progress_ = 1.0f;
    op.done_ = true;
    sceneLoaded.Invoke(scene);
    activeSceneChanged.Invoke(old, activeName_);
    op.completed.Invoke(op);
}

}  // namespace engine
