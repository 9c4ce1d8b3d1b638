#pragma once
// The fishing HUD's strip of the day's catch (InventoryUI): a row of slots
// under the casts counter, each lifting on hover and naming its fish in the
// shared tooltip.
namespace engine {
class GameObject;
}

namespace brindlecove {

// Slots on the strip: a full day at the default allowance of casts (one spare).
inline constexpr int kCatchStripSlots = 10;

// The slots go on `hud`; the strip's behaviour on a holder under `managers`.
void BuildCatchStrip(engine::GameObject* hud, engine::GameObject* managers);

}  // namespace brindlecove
