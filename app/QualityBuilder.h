#pragma once
// The graphics quality's pieces in the assembled game: the long-lived quality
// manager, the first-run calibration on the title screen and the settings
// panel's quality row.
namespace engine {
class GameObject;
}

namespace brindlecove {

// Creates the quality manager once (it applies the stored quality as it wakes).
void EnsureQualityManager();
// The first-run calibration, on its own object of the current scene.
void AddQualityCalibration();
// The "Graphics quality" row of the settings panel at height y: the caption
// on the left, the arrows and the preset's name where the other rows have
// their controls.
void BuildQualityRow(engine::GameObject* panel, float y);

}  // namespace brindlecove
