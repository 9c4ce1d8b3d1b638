#pragma once
// The fishing scene's end-of-day screen: the till-roll receipt on the left,
// the zone's progress, the day's fish mastery and the gold on the right, and
// the next-day, replay and return buttons.

namespace engine {
class GameObject;
}
class EndOfDayPanel;

namespace brindlecove {

// The panel's visuals go under `hud` (a screen canvas, awake: a widget placed
// before its rectangle wakes goes back to its anchors); its behaviours on a
// holder under `managers`, so the panel keeps running while its screen is hidden.
EndOfDayPanel* BuildEndOfDayPanel(engine::GameObject* hud, engine::GameObject* managers);

}  // namespace brindlecove
