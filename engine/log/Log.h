#pragma once
// Host log: info, warning and error lines to standard error and an optional
// log file. Callers add their own "[Tag] " prefixes. Tests capture lines with
// LogCapture to assert on what was reported.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

// One engine's log settings: the console level and the file. The quiet flag
// and the captures belong to the process (see Log::SetQuiet, LogCapture).
struct LogSettings {
    LogSettings() = default;
    ~LogSettings();
    LogSettings(const LogSettings&) = delete;
    LogSettings& operator=(const LogSettings&) = delete;

    LogLevel consoleLevel = LogLevel::Info;
    std::FILE* file = nullptr;
    std::string path;
    std::uintmax_t size = 0;
    std::uintmax_t rotateAt = 0;
    int keepOld = 0;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are dropped from stderr (the file and captures still get them).
    static void SetConsoleLevel(LogLevel level);
    // Appends every line to this file; an empty path closes it. With
    // `rotateAtBytes` the file never grows much past that size: when it is
    // reached (at opening or while writing) the file becomes "<path>.1", the
    // older ones move up to "<path>.<keepOld>" and the oldest is dropped.
    static void SetFile(const std::string& path, std::uintmax_t rotateAtBytes = 0, int keepOld = 0);
    static const std::string& FilePath();
    // No stderr at all, for the whole process (the test and benchmark mains).
    static void SetQuiet(bool quiet);
};

// While alive, records every line written on this thread (nested captures all record).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
};

}  // namespace engine
