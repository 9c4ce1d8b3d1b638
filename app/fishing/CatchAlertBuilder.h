#pragma once
// The fishing HUD's presentation of a landed fish: the catch card that slides
// in from the left, and the full-screen greeting of a new species.
namespace engine {
class GameObject;
}
class NewFishDiscoveryPanel;

namespace brindlecove {

// The catch card on `hud`, its behaviour on a holder under `managers`.
void BuildAlert(engine::GameObject* hud, engine::GameObject* managers);
// The new-species reveal covering `hud`; the fishing manager keeps the result.
NewFishDiscoveryPanel* BuildDiscovery(engine::GameObject* hud, engine::GameObject* managers);

}  // namespace brindlecove
