/*
 * Wraps the kit's label so that HUD text gets one shared rim, a translucent dark outline of width
 * 2, applied after the label exists.
 */
#include "app/fishing/HudKit.h"

#include "engine/text/Label.h"

namespace brindlecove {

engine::Label* HudLabel(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                        const std::string& text, float fontSize, engine::Color color, engine::TextAnchor alignment) {
    engine::Label* label = kit::Label(name, parent, at, size, text, fontSize, color, alignment);
    kit::Outline(label, 2.0f, engine::Color(0.05f, 0.08f, 0.15f, 0.7f));
    return label;
}

}  // namespace brindlecove
