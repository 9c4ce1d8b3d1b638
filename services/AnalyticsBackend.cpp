/*
 * Turns analytics events into JSON lines and appends them to a file from a worker thread. LogEvent
 * formats a line on the calling thread and queues it; Run takes the whole queue as one batch and
 * writes it with the lock released. Flush waits for the queue and the current batch, and
 * destruction writes what is still queued before joining the worker.
 */
#include "services/AnalyticsBackend.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/time/DateTime.h"

namespace {

class LocalAnalyticsBackend final : public AnalyticsBackend {
public:
    explicit LocalAnalyticsBackend(std::filesystem::path path) : path_(std::move(path)) {
        // Started in the constructor's body, when the members that Run uses have been initialised.
        worker_ = std::thread([this] { Run(); });
    }
    ~LocalAnalyticsBackend() override {
        {
            // The flag changes under the lock, so the worker cannot miss it between testing its
            // condition and going to sleep.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }

    void SetAnalyticsCollectionEnabled(bool enabled) override {
        std::lock_guard lock(mutex_);
        // Affects only later events; lines already queued are still written.
        enabled_ = enabled;
    }

    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
        // The ordered type keeps the parameters as sent. A repeated name keeps its first position
        // and takes the last value.
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const AnalyticsParameter& p : parameters)
            std::visit([&](const auto& v) { params[p.Name] = v; }, p.Value);
        nlohmann::ordered_json line = {
            {"time", engine::FormatIsoUtc(engine::UtcNowTicks())}, {"event", name}, {"params", std::move(params)}};
        {
            std::lock_guard lock(mutex_);
            ReportWriteFailure();
            if (!enabled_) return;
            // Invalid UTF-8 in a name is replaced rather than failing the event.
            lines_.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
        }
        wake_.notify_all();
    }

    void Flush() override {
        std::unique_lock lock(mutex_);
        // An empty queue is not enough: the worker may have taken the lines but not written them
        // yet. A failed batch also ends the wait, as it is not queued again.
        idle_.wait(lock, [this] { return lines_.empty() && !writing_; });
        ReportWriteFailure();
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !lines_.empty(); });
            // Leaves only with an empty queue, so lines present at shutdown get one more round.
            if (lines_.empty() && stopping_) return;
            std::string batch;
            while (!lines_.empty()) {
                batch += lines_.front();
                lines_.pop_front();
            }
            // Raised before the lock is released, so Flush never sees an empty queue and an idle
            // worker while a batch is under way.
            writing_ = true;
            lock.unlock();
            bool ok = Append(batch);
            lock.lock();
            if (!ok) writeFailed_ = true;
            writing_ = false;
            idle_.notify_all();
        }
    }

    bool Append(const std::string& batch) {
        std::error_code ec;
        std::filesystem::create_directories(path_.parent_path(), ec);
        std::FILE* file = std::fopen(path_.string().c_str(), "ab");
        bool ok = file && std::fwrite(batch.data(), 1, batch.size(), file) == batch.size();
        // Buffered data may reach the disk only on close, so a full disk can show up here after a
        // successful fwrite.
        if (file && std::fclose(file) != 0) ok = false;
        return ok;
    }

    // The worker only notes a failed write; the main thread says so, once.
    void ReportWriteFailure() {
        // Callers hold mutex_, which guards both flags.
        if (warned_ || !writeFailed_) return;
        warned_ = true;
        engine::Log::Warning("[FirebaseAnalyticsManager] Could not write analytics events to " + path_.string());
    }

    std::filesystem::path path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::string> lines_;
    bool enabled_ = true;
    bool stopping_ = false;
    bool writing_ = false;
    bool writeFailed_ = false;  // guarded by mutex_
    bool warned_ = false;
    std::thread worker_;
};

}  // namespace

std::unique_ptr<AnalyticsBackend> MakeLocalAnalyticsBackend(const std::string& dataFolder) {
    return std::make_unique<LocalAnalyticsBackend>(std::filesystem::path(dataFolder) / "analytics_events.jsonl");
}
