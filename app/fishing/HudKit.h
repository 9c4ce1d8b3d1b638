#pragma once
// The fishing HUD's own touches on the widget kit, shared by every HUD builder.
#include <string>

#include "app/LoopUiKit.h"

namespace brindlecove {

// The HUD's cards are a little less rounded than the menus'.
inline constexpr float kHudRadius = 18.0f;

// The kit's label with the HUD's own, slightly softer rim.
engine::Label* HudLabel(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                        const std::string& text, float fontSize, engine::Color color,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

}  // namespace brindlecove
