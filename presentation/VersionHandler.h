#pragma once
// The build-version label: on its first frame it reads the text resource
// "build_version" (one JSON object written by the build) and shows
// "{version} ({androidBundleCode}) - {platform} - {timestamp}".
#include <string>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {
class Label;
}

namespace Quav {

struct BuildVersionData {
    std::string version;
    std::string platform;
    int androidBundleCode = 0;
    std::string timestamp;
};

class VersionHandler : public engine::Behaviour {
public:
    static constexpr const char* ResourcePath = "build_version.txt";

    // The label that shows the line; without one the line is only kept.
    engine::Ref<engine::Label> versionText;

    const std::string& Line() const { return line_; }

    // The line for a loaded record.
    static std::string FormatLine(const BuildVersionData& data);

    void Start() override;

private:
    void Show(std::string line);
    std::string line_;
};

}  // namespace Quav
