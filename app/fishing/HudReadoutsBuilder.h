#pragma once
// The fishing HUD's readouts along the top: the casts counter with its rod
// (CastsLeftUI), the gold and the day.
namespace engine {
class GameObject;
}

namespace brindlecove {

// The cards go on `hud`; the behaviours that drive them on holders under `managers`.
void BuildReadouts(engine::GameObject* hud, engine::GameObject* managers);

}  // namespace brindlecove
