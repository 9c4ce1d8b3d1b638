#pragma once
// The fishing scene's side of the cutscenes: the manager with the authored
// day and visit sequences, and on each zone's scenery the timeline player,
// the camera actions its signals call, the props the timelines move (a gull,
// a rowing boat) and the registrar that reports the visit.
#include <vector>

class CutsceneManager;
class ZoneData;
namespace engine {
class GameObject;
}

namespace brindlecove {

CutsceneManager* BuildCutsceneManager(engine::GameObject* managers, const std::vector<ZoneData*>& zones);
// `root` is the scenery's root; `mark` is where the camera looks first.
void AddCutsceneStage(engine::GameObject* root, engine::GameObject* mark);

}  // namespace brindlecove
