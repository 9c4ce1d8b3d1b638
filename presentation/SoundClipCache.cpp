#include "presentation/SoundClipCache.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "presentation/SoundSynth.h"

namespace {

constexpr const char* kFile = "Sounds.json";

struct Job {
    std::string name;
    nlohmann::json recipe;
    int sampleRate = 0;
    std::atomic<bool> started{false};
    std::promise<void> done;
    std::shared_future<void> ready;
    std::vector<float> samples;  // written once by whoever runs the job

    // Renders the clip unless someone else already has; true when this call did.
    bool RunOnce() {
        if (started.exchange(true)) return false;
        samples = SoundSynth::Render(recipe, sampleRate, name, kFile);
        done.set_value();
        return true;
    }
};

class Cache {
public:
    ~Cache() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : workers_) t.join();
    }

    void Prerender(const std::map<std::string, nlohmann::json>& recipes, int sampleRate) {
        std::lock_guard lock(mutex_);
        for (const auto& [name, recipe] : recipes) {
            auto [job, fresh] = FindOrAdd(name, recipe, sampleRate);
            if (fresh) queue_.push_back(job);
        }
        // Short effects first: they are what the first seconds of play ask for.
        // value() would throw for a duration that is no number; the render reports that one.
        auto duration = [](const nlohmann::json& recipe) {
            auto it = recipe.is_object() ? recipe.find("duration") : recipe.end();
            return it != recipe.end() && it->is_number() ? it->get<double>() : 0.0;
        };
        std::stable_sort(queue_.begin(), queue_.end(), [&](const std::shared_ptr<Job>& a, const std::shared_ptr<Job>& b) {
            return duration(a->recipe) < duration(b->recipe);
        });
        StartWorkers();
        wake_.notify_all();
    }

    const std::vector<float>& Get(const std::string& name, const nlohmann::json& recipe, int sampleRate) {
        std::shared_ptr<Job> job;
        {
            std::lock_guard lock(mutex_);
            job = FindOrAdd(name, recipe, sampleRate).first;
        }
        if (!job->RunOnce()) job->ready.wait();
        return job->samples;
    }

    void WaitAll() {
        std::vector<std::shared_ptr<Job>> all;
        {
            std::lock_guard lock(mutex_);
            for (auto& [key, job] : jobs_) all.push_back(job);
        }
        for (auto& job : all) {
            if (!job->RunOnce()) job->ready.wait();
        }
    }

    void Clear() {
        WaitAll();
        std::lock_guard lock(mutex_);
        queue_.clear();
        jobs_.clear();
    }

private:
    std::pair<std::shared_ptr<Job>, bool> FindOrAdd(const std::string& name, const nlohmann::json& recipe,
                                                    int sampleRate) {
        std::string key = name + '\n' + std::to_string(sampleRate) + '\n' + recipe.dump();
        auto it = jobs_.find(key);
        if (it != jobs_.end()) return {it->second, false};
        auto job = std::make_shared<Job>();
        job->name = name;
        job->recipe = recipe;
        job->sampleRate = sampleRate;
        job->ready = job->done.get_future().share();
        jobs_.emplace(std::move(key), job);
        return {job, true};
    }

    void StartWorkers() {
        if (!workers_.empty()) return;
        unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        unsigned count = std::clamp(cores - 1, 1u, 8u);
        for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
    }

    void Work() {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            job->RunOnce();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::string, std::shared_ptr<Job>> jobs_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

void SoundClipCache::Prerender(const std::map<std::string, nlohmann::json>& recipes, int sampleRate) {
    TheCache().Prerender(recipes, sampleRate);
}

const std::vector<float>& SoundClipCache::Get(const std::string& name, const nlohmann::json& recipe, int sampleRate) {
    return TheCache().Get(name, recipe, sampleRate);
}

void SoundClipCache::WaitAll() { TheCache().WaitAll(); }

void SoundClipCache::Clear() { TheCache().Clear(); }
