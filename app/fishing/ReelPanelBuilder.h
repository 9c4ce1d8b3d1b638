#pragma once
// The reel-in panel of the fishing HUD with everything that reacts to the
// reeling: the bars and counters, the steam, smoke and fire of a hot reel,
// the click marks and the crit and heat feedbacks.
namespace engine {
class GameObject;
}
class ReelInMinigame;

namespace brindlecove {

// The panel on `hud`, its minigame on a holder under `managers`.
ReelInMinigame* BuildReelPanel(engine::GameObject* hud, engine::GameObject* managers);

}  // namespace brindlecove
