#pragma once
// A text of the fishing HUD: the last text, colour and visibility, kept here
// so the loop can be played and tested headless, and pushed to the label
// widget on `target` whenever the scene wires one.
#include <string>

#include "engine/math/Color.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

class HudText {
public:
    engine::Ref<engine::GameObject> target;

    void SetText(std::string text);
    const std::string& Text() const { return text_; }
    void SetColor(engine::Color color);
    engine::Color Color() const { return color_; }
    // Shows or hides the label's object.
    void SetVisible(bool visible);
    bool Visible() const { return visible_; }

private:
    void PushText();
    std::string text_;
    engine::Color color_ = engine::Color::White();
    bool visible_ = true;
};
