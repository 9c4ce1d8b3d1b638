#pragma once
// The one rule every hub badge follows: shown at full size at once; hidden by
// shrinking away over 0.3 s of game time, then deactivated at scale 1 so the
// next show starts whole. A badge that is already hidden stays hidden.
namespace engine {
class GameObject;
}

void SetBadgeShown(engine::GameObject* badge, bool shown);
