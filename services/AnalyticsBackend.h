#pragma once
// What the analytics events manager asks of its backend, and the local backend
// the desktop game uses: every event becomes one JSON line appended to
// "analytics_events.jsonl" in the data folder,
//   {"time":"2026-05-01T12:00:00Z","event":"fish_caught","params":{"fish_name":"Perch",...}}
// with the parameters in the order they were sent. Lines are written by a
// worker thread, never on the frame that logs the event.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct AnalyticsParameter {
    std::string Name;
    std::variant<std::string, std::int64_t, double> Value;
};

class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    // Waits until every logged event has reached its destination.
    virtual void Flush() {}
};

std::unique_ptr<AnalyticsBackend> MakeLocalAnalyticsBackend(const std::string& dataFolder);
