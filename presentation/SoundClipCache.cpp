/*
 * Turns sound recipes into float samples and keeps the results in memory and, when a folder is
 * given, on disk. Prerender queues jobs for worker threads, while Get finds or creates the same
 * job and either runs it on the calling thread or waits for whoever has it. Running a job tries
 * the disk file first, then renders and writes the file. One process-wide cache holds the jobs
 * behind a mutex, and the slow work happens outside that mutex. References handed out by Get last
 * until Clear.
 */
#include "presentation/SoundClipCache.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/log/Log.h"
#include "presentation/SoundSynth.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFile = "Sounds.json";
constexpr char kMagic[8] = {'B', 'C', 'C', 'L', 'I', 'P', '1', '\n'};

// XORs each byte into the running hash, then multiplies, with unsigned wraparound. Changing either
// constant renames every cache file and breaks the stored sample hashes, so existing files would
// all miss.
std::uint64_t Fnv1a(const void* data, std::size_t size, std::uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// A short clip that walks every path of the synthesiser. Its samples go into
// every cache key, so a change to the synthesis that alters them retires all
// the files made before it.
std::uint64_t SynthFingerprint() {
    // The static local is computed once, by the first thread to build a key; other threads
    // arriving meanwhile wait for it.
    static const std::uint64_t print = [] {
        const nlohmann::json probe = nlohmann::json::parse(R"({
            "duration": 0.05, "gain": 0.9, "seed": 7, "lowpass": 5000, "loopCrossfade": 0.01,
            "echo": {"delay": 0.01, "feedback": 0.4, "mix": 0.3},
            "layers": [
                {"type": "tone", "wave": "sine", "freq": 440, "freqEnd": 300, "partials": [[1, 1], [2, 0.3]],
                 "vibratoRate": 6, "vibratoDepth": 0.3, "tremoloRate": 9, "tremoloDepth": 0.4,
                 "attack": 0.004, "decay": 0.01, "sustain": 0.6, "release": 0.01},
                {"type": "tone", "wave": "triangle", "freq": 220, "duration": 0.02},
                {"type": "tone", "wave": "square", "freq": 330, "start": 0.01, "duration": 0.02},
                {"type": "tone", "wave": "saw", "freq": 550, "start": 0.02},
                {"type": "noise", "color": "white", "lowpass": 3000, "highpass": 200, "tremoloRate": 5, "tremoloDepth": 0.5},
                {"type": "noise", "color": "pink", "gain": 0.2},
                {"type": "noise", "color": "brown", "gain": 0.2},
                {"type": "notes", "bpm": 600, "wave": "triangle", "legato": 0.8, "transpose": 2,
                 "steps": [[60, 0.1], [[60, 64, 67], 0.1], [null, 0.05]]},
                {"type": "scatter", "every": [0.005, 0.01], "pitchJitter": 2, "gainJitter": 0.4,
                 "sound": {"type": "tone", "freq": 1200, "duration": 0.004}}
            ]})");
        // The low rate keeps the probe cheap: 0.05 s at 8000 per second is 400 sample steps.
        std::vector<float> samples = SoundSynth::Render(probe, 8000, "fingerprint", "the cache's probe");
        return Fnv1a(samples.data(), samples.size() * sizeof(float));
    }();
    return print;
}

// The key is readable text, not a hash, because ReadEntry compares it in full. The sound's name is
// left out, so two names with equal recipes and rates share one file.
std::string Key(const nlohmann::json& recipe, int sampleRate) {
    return "rate " + std::to_string(sampleRate) + "\nsynth " + std::to_string(SynthFingerprint()) + "\n" +
           recipe.dump();
}

// Sixteen hex digits, ".clip" and the terminator take 22 bytes, which fits the buffer. Different
// keys could hash to one path, so the name alone never proves a match.
std::string PathFor(const std::string& folder, const std::string& key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.clip", static_cast<unsigned long long>(Fnv1a(key.data(), key.size())));
    return (fs::path(folder) / name).string();
}

// Copies the value's raw bytes in the machine's own byte order, so T must be trivially copyable.
// ReadEntry has to take the same types in the same order.
template <class T>
void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The file: magic, key length and key, sample count, the float samples, and a
// hash of the samples. Anything that does not add up is a miss.
bool ReadEntry(const std::string& path, const std::string& key, std::vector<float>& samples) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) return false;  // not cached yet
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::ifstream in(path, std::ios::binary);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    auto fail = [&] {
        engine::Log::Warning("[SoundManager] Ignoring the damaged sound cache file " + path + "; rendering it again.");
        return false;
    };
    std::size_t at = 0;
    // Copies the next n bytes and advances, or fails without moving. Since at never passes the
    // end, the subtraction cannot wrap.
    auto take = [&](void* dst, std::size_t n) {
        if (bytes.size() - at < n) return false;
        std::memcpy(dst, bytes.data() + at, n);
        at += n;
        return true;
    };
    char magic[sizeof kMagic];
    std::uint64_t keyLength = 0, count = 0, hash = 0;
    if (!take(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) return fail();
    if (!take(&keyLength, sizeof keyLength) || keyLength != key.size()) return fail();
    // In a file cut short inside the key, compare sees fewer characters and reports a difference,
    // so the advance below stays within the buffer.
    if (bytes.compare(at, key.size(), key) != 0) return fail();
    at += key.size();
    // Dividing the remaining bytes avoids the overflow that multiplying a corrupt count could
    // cause. With 48 bytes left, counts up to 12 pass here, but 12 leaves no room for the hash and
    // fails below.
    if (!take(&count, sizeof count) || count == 0 || count > (bytes.size() - at) / sizeof(float)) return fail();
    samples.resize(static_cast<std::size_t>(count));
    // Bytes left over after the hash also reject the file, as does a hash that differs from the
    // samples read.
    if (!take(samples.data(), samples.size() * sizeof(float)) || !take(&hash, sizeof hash) || at != bytes.size() ||
        hash != Fnv1a(samples.data(), samples.size() * sizeof(float))) {
        samples.clear();
        return fail();
    }
    return true;
}

void WriteEntry(const std::string& folder, const std::string& path, const std::string& key,
                const std::vector<float>& samples) {
    // Shared by all threads, so an unwritable folder gives one warning per run instead of one per
    // sound.
    static std::atomic<bool> warned{false};
    std::error_code ec;
    // An error here is not checked at once: if the folder is unusable, opening the temporary file
    // fails and the code below handles it.
    fs::create_directories(folder, ec);
    std::string bytes(kMagic, sizeof kMagic);
    Put(bytes, static_cast<std::uint64_t>(key.size()));
    bytes += key;
    Put(bytes, static_cast<std::uint64_t>(samples.size()));
    bytes.append(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float));
    Put(bytes, Fnv1a(samples.data(), samples.size() * sizeof(float)));
    // Written aside and renamed, so a reader (another start of the game) sees
    // the old file or the whole new one.
    std::string temp = path + ".tmp" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    bool ok = false;
    {
        // The inner block closes the stream before the rename, which some platforms refuse for an
        // open file. The flush counts towards ok, so a full disk shows up here.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        ok = out && out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush();
    }
    // The rename overwrites any error left in ec by create_directories, so the next test judges
    // only the write and the rename.
    if (ok) fs::rename(temp, path, ec);
    if (!ok || ec) {
        fs::remove(temp, ec);
        if (!warned.exchange(true))
            engine::Log::Warning("[SoundManager] Cannot keep rendered sounds in " + folder +
                                 "; the next start renders them again.");
    }
}

// Counts real renders only, not disk hits or the fingerprint probe. Workers and callers both raise
// it, hence the atomic.
std::atomic<int> gRendered{0};

// One clip's work and its result, shared by the map, the queue and any thread running or awaiting
// it. The inputs are filled in before the job is published and stay unchanged afterwards.
struct Job {
    std::string name;
    nlohmann::json recipe;
    int sampleRate = 0;
    std::string folder;
    std::atomic<bool> started{false};
    std::promise<void> done;
    std::shared_future<void> ready;
    std::vector<float> samples;  // written once by whoever runs the job

    // Reads or renders the clip unless someone else already has; true when this call did.
    bool RunOnce() {
        // The exchange lets exactly one caller through. A false return means someone else claimed
        // the job, perhaps without having finished, so a caller needing the samples must wait on
        // ready.
        if (started.exchange(true)) return false;
        std::string key, path;
        if (!folder.empty()) {
            key = Key(recipe, sampleRate);
            path = PathFor(folder, key);
        }
        if (folder.empty() || !ReadEntry(path, key, samples)) {
            samples = SoundSynth::Render(recipe, sampleRate, name, kFile);
            ++gRendered;
            // An empty result is not stored, matching ReadEntry, which rejects a count of zero.
            if (!folder.empty() && !samples.empty()) WriteEntry(folder, path, key, samples);
        }
        // Must come after the last write to samples: waiters read them without a lock as soon as
        // this releases them.
        done.set_value();
        return true;
    }
};

class Cache {
public:
    ~Cache() {
        {
            // Setting the flag under the mutex keeps a worker from checking it, missing the
            // notification and then sleeping forever.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        // Each worker finishes the job in hand, and queued jobs are dropped. The threads must end
        // before the members they use are destroyed.
        for (std::thread& t : workers_) t.join();
    }

    void Prerender(const std::map<std::string, nlohmann::json>& recipes, int sampleRate, const std::string& folder) {
        std::lock_guard lock(mutex_);
        for (const auto& [name, recipe] : recipes) {
            auto [job, fresh] = FindOrAdd(name, recipe, sampleRate, folder);
            // Only new jobs are queued, so repeating a recipe that is already known adds no work.
            if (fresh) queue_.push_back(job);
        }
        // Short effects first: they are what the first seconds of play ask for.
        // value() would throw for a duration that is no number; the render reports that one.
        auto duration = [](const nlohmann::json& recipe) {
            auto it = recipe.is_object() ? recipe.find("duration") : recipe.end();
            return it != recipe.end() && it->is_number() ? it->get<double>() : 0.0;
        };
        // Sorts the whole queue, including leftovers from earlier calls, while the lock keeps
        // workers from popping. Durations of 3.0, none and 0.2 come out as none, 0.2, 3.0; equal
        // ones keep their order.
        std::stable_sort(queue_.begin(), queue_.end(), [&](const std::shared_ptr<Job>& a, const std::shared_ptr<Job>& b) {
            return duration(a->recipe) < duration(b->recipe);
        });
        StartWorkers();
        wake_.notify_all();
    }

    const std::vector<float>& Get(const std::string& name, const nlohmann::json& recipe, int sampleRate,
                                  const std::string& folder) {
        std::shared_ptr<Job> job;
        {
            std::lock_guard lock(mutex_);
            job = FindOrAdd(name, recipe, sampleRate, folder).first;
        }
        // A job still waiting in the queue is run right here instead of waiting its turn; the
        // worker that pops it later finds it started and moves on.
        if (!job->RunOnce()) job->ready.wait();
        return job->samples;
    }

    void WaitAll() {
        std::vector<std::shared_ptr<Job>> all;
        {
            std::lock_guard lock(mutex_);
            // The jobs are copied out so the lock is free during rendering, since workers need it
            // to fetch their next job. Jobs added after this copy are not waited for.
            for (auto& [key, job] : jobs_) all.push_back(job);
        }
        for (auto& job : all) {
            if (!job->RunOnce()) job->ready.wait();
        }
    }

    // Destroys the sample vectors, so no reference from Get may be used afterwards. Disk files and
    // worker threads stay.
    void Clear() {
        WaitAll();
        std::lock_guard lock(mutex_);
        queue_.clear();
        jobs_.clear();
    }

private:
    // The caller must hold mutex_. The flag is true when the job was just created.
    std::pair<std::shared_ptr<Job>, bool> FindOrAdd(const std::string& name, const nlohmann::json& recipe,
                                                    int sampleRate, const std::string& folder) {
        std::string key = name + '\n' + std::to_string(sampleRate) + '\n' + recipe.dump();
        auto it = jobs_.find(key);
        if (it != jobs_.end()) return {it->second, false};
        auto job = std::make_shared<Job>();
        job->name = name;
        job->recipe = recipe;
        job->sampleRate = sampleRate;
        job->folder = folder;
        job->ready = job->done.get_future().share();
        jobs_.emplace(std::move(key), job);
        return {job, true};
    }

    void StartWorkers() {
        if (!workers_.empty()) return;
        // hardware_concurrency may return 0, so the floor of 2 guarantees one worker. One core is
        // left for the caller: 4 cores give 3 workers, 16 give the cap of 8.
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
                // Tested before the queue is touched, so shutdown does not wait for the backlog.
                if (stopping_) return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            // Runs after the lock is released, so other workers can fetch jobs and callers can
            // look clips up meanwhile.
            job->RunOnce();
        }
    }

    // Guards the map, the queue and the stop flag. A job's own state is coordinated by its started
    // flag and its future instead.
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

void SoundClipCache::Prerender(const std::map<std::string, nlohmann::json>& recipes, int sampleRate,
                               const std::string& diskFolder) {
    TheCache().Prerender(recipes, sampleRate, diskFolder);
}

const std::vector<float>& SoundClipCache::Get(const std::string& name, const nlohmann::json& recipe, int sampleRate,
                                              const std::string& diskFolder) {
    return TheCache().Get(name, recipe, sampleRate, diskFolder);
}

void SoundClipCache::WaitAll() { TheCache().WaitAll(); }

void SoundClipCache::Clear() { TheCache().Clear(); }

// Computes the path without checking that the file exists, from the same key and hash that RunOnce
// uses.
std::string SoundClipCache::DiskPath(const std::string& diskFolder, const nlohmann::json& recipe, int sampleRate) {
    return PathFor(diskFolder, Key(recipe, sampleRate));
}

int SoundClipCache::RenderedCount() { return gRendered.load(); }
