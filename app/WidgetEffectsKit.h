#pragma once
// The widget effects as the game's screens wear them, one call per element:
// reactive buttons on the title and the hub, drawn on/off icons on the
// settings toggles, bobbing badges, lifting zone nodes with their info box,
// and the small build line.
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Toggle;
}  // namespace engine
class ToggleVisual;
class UIFloatingEffect;
class UIReactiveProp;
class ZoneMapNode;
class ZoneUIHoverEffect;

namespace brindlecove::kit {

// Grows and wiggles under the pointer, squashes when pressed; it takes over
// from the button's plain hover effects, which would fight it for the scale.
// Returns the same button.
engine::Button* Reactive(engine::Button* button);
// The check box shows a drawn tick while on and a cross while off.
ToggleVisual* ToggleIcons(engine::Toggle* toggle);
// Bobs gently for as long as the element is shown. Returns the same element.
engine::GameObject* Floating(engine::GameObject* element);
// Lifts `lift` while the pointer is over `node` and pops a box beside it with
// the zone's level and income, or its price while locked.
ZoneUIHoverEffect* ZoneHover(engine::GameObject* node, engine::GameObject* lift, ZoneMapNode* zoneNode,
                             engine::Vec2 boxAt);
// Makes `label` show the build line read from the build-version record.
void ShowBuildLine(engine::Label* label);

}  // namespace brindlecove::kit
