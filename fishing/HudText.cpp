/*
 * Stores each text, colour and visibility change first and then passes it to the target, so the
 * getters answer without a widget. A label is preferred over a typewriter text when the object has
 * both.
 */
#include "fishing/HudText.h"

#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"

void HudText::SetText(std::string text) {
    // An unchanged value is not pushed again, so a target assigned later shows the stored text
    // only after the next change of text or colour.
    if (text == text_) return;
    text_ = std::move(text);
    PushText();
}

void HudText::SetColor(engine::Color color) {
    if (color == color_) return;
    color_ = color;
    PushText();
}

void HudText::SetVisible(bool visible) {
    visible_ = visible;
    if (engine::GameObject* go = target.Get()) go->SetActive(visible);
}

void HudText::PushText() {
    engine::GameObject* go = target.Get();
    if (!go) return;
    if (auto* label = go->GetComponent<engine::Label>()) {
        label->SetText(text_);
        label->color = color_;
    } else if (auto* typed = go->GetComponent<engine::TypewriterText>()) {
        typed->SetText(text_);
        typed->color = color_;
    }
}
