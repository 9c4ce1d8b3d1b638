#pragma once
// Screenshots a test keeps for a person to look at: only when
// BRINDLECOVE_SHOT_DIR names a folder, as "<name>_<w>x<h>.png" there.
#include <string>

namespace engine {
class SoftwareRenderer;
}

// The folder, or null when no screenshots are wanted.
const char* ScreenshotDir();
// Steps one frame, draws it and writes it; false when the file could not be written.
bool SaveScreenshot(engine::SoftwareRenderer& renderer, const std::string& name);
