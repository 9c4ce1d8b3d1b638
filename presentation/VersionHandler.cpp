/*
 * Reads one text resource at Start, parses it as JSON and turns it into a single display line.
 * Success, a missing resource and malformed content all end in Show, which stores the line before
 * it looks for a label.
 */
#include "presentation/VersionHandler.h"

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/content/ContentStore.h"
#include "engine/content/RecordReader.h"
#include "engine/log/Log.h"
#include "engine/text/Label.h"
#include "engine/text/Format.h"

namespace Quav {

// Version "1.2", code 45, platform "Android" and timestamp "T" give "1.2 (45) - Android - T".
std::string VersionHandler::FormatLine(const BuildVersionData& data) {
    return engine::Format(engine::Culture::Invariant(), "{0} ({1}) - {2} - {3}", data.version,
                          data.androidBundleCode, data.platform, data.timestamp);
}

void VersionHandler::Start() {
    auto& content = engine::Engine::Instance().Content();
    std::optional<std::string> text;
    if (content.Exists(ResourcePath)) text = content.ReadText(ResourcePath);
    if (!text) {
        Show("Version info missing");
        return;
    }
    // With exceptions off, a syntax error yields a discarded value, which is not an object, so the
    // check below catches bad syntax and wrong top-level types alike.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) {
        engine::Log::Error(std::string("[Content] ") + ResourcePath + ": must hold one JSON object");
        Show("Version info missing");
        return;
    }
    engine::RecordReader r(json, ResourcePath, "build version");
    BuildVersionData data;
    data.version = r.String("version", "");
    data.platform = r.String("platform", "");
    data.androidBundleCode = r.Int("androidBundleCode", 0);
    data.timestamp = r.String("timestamp", "");
    Show(FormatLine(data));
}

}  // namespace Quav

namespace Quav {

void VersionHandler::Show(std::string line) {
    line_ = std::move(line);
    if (engine::Label* label = versionText.Get()) label->SetText(line_);
}

}  // namespace Quav
