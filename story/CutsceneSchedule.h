#pragma once
// The authored day and zone-visit cutscenes, read from content into the
// scene's cutscene manager. Content form ("CutsceneSchedule"):
//   {"days": [{"dayNumber": 1, "sequence": [<phase>, ...]}, ...],
//    "zoneVisits": [{"zone": "Forest Lake", "visitNumber": 1, "sequence": [<phase>, ...]}, ...]}
// A phase: {"preDialogue": "<Dialogue id>", "timeline": "<Cutscenes name>",
//           "postDialogue": "<Dialogue id>", "playOnce": true, "skippable": true,
//           "blockFishing": true, "hideUI": false, "showCinematicBars": false,
//           "stopDirectorOnComplete": true}   (every field optional, defaults shown)
// A missing dialogue or timeline, or an unknown zone, is reported and left out.
#include <memory>
#include <string>
#include <vector>

class CutsceneManager;
class ZoneData;
namespace engine {
struct TimelineAsset;
}

void LoadCutsceneSchedule(CutsceneManager& cutscenes, const std::vector<ZoneData*>& zones);

// The timeline authored under "Cutscenes/<name>", loaded once and kept; null
// with an error logged when missing or malformed.
std::shared_ptr<const engine::TimelineAsset> FindCutsceneTimeline(const std::string& name);
