/*
 * Sends log lines to standard error, to an optional size-limited file and to the registered
 * captures. Info, Warning and Error all go through Write, which holds one process-wide mutex, so
 * lines from several threads don't mix and the settings can't change halfway through a line. The
 * console level and the file come from the host services instance, while the mutex, the quiet flag
 * and the capture list are shared by the whole process. Open and Rotate take no lock themselves
 * and rely on their caller holding it.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "engine/app/HostServices.h"

namespace engine {
namespace {
// Per process: lines come from every thread, and a capture may span several engines.
struct LogSink {
    std::mutex mutex;
    bool quiet = false;
    std::vector<LogCapture*> captures;
};
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
LogSettings& Settings() { return HostServices::Instance().log; }
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

// "<path>" -> "<path>.1" -> ... -> "<path>.<keepOld>", the oldest dropped.
void Rotate(const LogSettings& s) {
    // The error-code overloads keep a missing file from throwing, so a gap in the numbered files
    // is passed over.
    std::error_code ec;
    if (s.keepOld <= 0) {
        std::filesystem::remove(s.path, ec);
        return;
    }
    auto numbered = [&](int n) { return s.path + "." + std::to_string(n); };
    std::filesystem::remove(numbered(s.keepOld), ec);
    // Goes from the oldest down so that no rename lands on a file that still has to move. With
    // keepOld = 3, ".3" is deleted, ".2" becomes ".3", ".1" becomes ".2", and the live file then
    // becomes ".1".
    for (int n = s.keepOld - 1; n >= 1; --n) std::filesystem::rename(numbered(n), numbered(n + 1), ec);
    std::filesystem::rename(s.path, numbered(1), ec);
}

void Open(LogSettings& s) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(s.path, ec);
    if (ec) size = 0;
    if (s.rotateAt > 0 && size >= s.rotateAt) {
        Rotate(s);
        size = 0;
    }
    // Append mode keeps what the file already holds, so the running size starts from the size
    // found on disk. If opening fails, file is null and Write skips the file.
    s.file = std::fopen(s.path.c_str(), "a");
    s.size = size;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

LogSettings::~LogSettings() {
    if (file) std::fclose(file);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    LogSettings& s = Settings();
    if (!sink.quiet && level >= s.consoleLevel) {
        // A string_view need not end in a null character, so its length is passed as the
        // precision.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file) {
        int written = std::fprintf(s.file, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        std::fflush(s.file);
        if (written > 0) s.size += static_cast<std::uintmax_t>(written);
        if (s.rotateAt > 0 && s.size >= s.rotateAt) {
            // The handle is closed before Open renames the file. The line that reached the limit
            // stays in the old file, and the next one starts the new file.
            std::fclose(s.file);
            Open(s);
        }
    }
    for (LogCapture* c : sink.captures) c->lines_.push_back({level, std::string(text)});
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(Sink().mutex);
    Settings().consoleLevel = level;
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(Sink().mutex);
    Sink().quiet = quiet;
}

void Log::SetFile(const std::string& path, std::uintmax_t rotateAtBytes, int keepOld) {
    std::lock_guard lock(Sink().mutex);
    LogSettings& s = Settings();
    if (s.file) std::fclose(s.file);
    // Cleared at once, so that an empty path leaves Write with no file.
    s.file = nullptr;
    s.path = path;
    s.rotateAt = rotateAtBytes;
    s.keepOld = keepOld;
    if (!path.empty()) Open(s);
}

const std::string& Log::FilePath() { return Settings().path; }

LogCapture::LogCapture() {
    std::lock_guard lock(Sink().mutex);
    Sink().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(Sink().mutex);
    auto& v = Sink().captures;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace engine
