#include "app/LoopUiKit.h"

#include "engine/locale/Locale.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widgets.h"
#include "presentation/ArtLookup.h"
#include "ui/ButtonEffects.h"
#include "ui/ButtonJuicer.h"
#include "ui/UIHoverCursor.h"

namespace brindlecove::kit {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

std::string Text(std::string_view key, std::string_view fallback) {
    std::string text = engine::Locale::GetString("Skills", key);
    return text.empty() || text[0] == '#' ? std::string(fallback) : text;
}

GameObject* Create(const std::string& name, GameObject* parent) {
    return engine::World::Instance().CreateObject(name, parent);
}

GameObject* CanvasRoot(const std::string& name, int order) {
    GameObject* root = Create(name);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->sortingOrder = order;
    return root;
}

void Anchor(engine::RectTransform* rect, Vec2 anchor, Vec2 pivot) {
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
}

engine::Label* Label(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& text,
                     float fontSize, Color color, engine::TextAnchor alignment) {
    engine::Label* label = engine::Widgets::CreateLabel(name, parent, at, size, text, fontSize, color);
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

void Outline(engine::Label* label, float width) {
    label->outlineWidth = width;
    label->outlineColor = Color(0.04f, 0.07f, 0.13f, 0.75f);
}

engine::Image* Panel(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, Color color, float radius) {
    return engine::Widgets::CreatePanel(name, parent, at, size, color, radius);
}

engine::Image* Picture(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, std::string_view art,
                       Color color) {
    engine::Image* image = engine::Widgets::CreateImage(name, parent, at, size, color);
    image->sprite = FindArt(art);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

engine::CanvasGroup* Overlay(const std::string& name, GameObject* parent, Color dim) {
    engine::Image* image = engine::Widgets::CreateImage(name, parent, {0, 0}, {0, 0}, dim);
    image->rectTransform()->Stretch();
    return image->gameObject()->AddComponent<engine::CanvasGroup>();
}

Modal ModalScreen(const std::string& name, GameObject* parent, Color dim, Vec2 cardSize, Color border, float radius) {
    engine::RectTransform* rect = engine::Widgets::CreateRect(name, parent, {0, 0}, {0, 0});
    rect->Stretch();
    GameObject* screen = rect->gameObject();
    engine::CanvasGroup* overlay = Overlay("Overlay", screen, dim);
    engine::Image* card = Panel("Content", screen, {0, 0}, cardSize, kPanel, radius);
    card->panel.borderColor = border;
    card->panel.borderWidth = 3.0f;
    return {screen, overlay, card};
}

engine::Label* Heading(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& text,
                       float fontSize, float outline) {
    engine::Label* label = Label(name, parent, at, size, text, fontSize, kGold);
    label->bold = true;
    Outline(label, outline);
    return label;
}

engine::Button* Button(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& text,
                       Color color, float fontSize) {
    engine::Button* button = engine::Widgets::CreateButton(name, parent, at, size, text, color, fontSize);
    GameObject* go = button->gameObject();
    auto* effects = go->AddComponent<ButtonEffects>();
    effects->shadowEnabled = true;
    effects->shadowHoverOffset = {0.0f, -10.0f};
    go->AddComponent<UIHoverCursor>();
    return button;
}

engine::Button* JuicyButton(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& text,
                            Color color, float fontSize) {
    engine::Button* button = engine::Widgets::CreateButton(name, parent, at, size, text, color, fontSize);
    auto* juicer = button->gameObject()->AddComponent<ButtonJuicer>();
    juicer->scaleAmount = 1.05f;
    juicer->swayAngle = 1.0f;
    button->gameObject()->AddComponent<UIHoverCursor>();
    return button;
}

engine::Label* ButtonLabel(engine::Button* button) {
    GameObject* text = button->gameObject()->FindChild("Text");
    return text ? text->GetComponent<engine::Label>() : nullptr;
}

engine::Slider* Slider(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
    engine::Image* track = engine::Widgets::CreateImage(name, parent, at, size, Color(0.0f, 0.0f, 0.0f, 0.35f));
    track->panel.cornerRadius = size.y * 0.5f;
    GameObject* go = track->gameObject();
    engine::Image* fill = engine::Widgets::CreateImage("Fill", go, {0, 0}, {0, 0}, kTeal);
    fill->panel.cornerRadius = size.y * 0.5f;
    fill->panel.topTint = Color(1.2f, 1.2f, 1.2f, 1.0f);
    fill->raycastTarget = false;
    engine::RectTransform* fillRect = fill->rectTransform();
    fillRect->anchorMin = {0.0f, 0.0f};
    fillRect->anchorMax = {0.5f, 1.0f};
    fillRect->sizeDelta = {0.0f, 0.0f};
    engine::Image* knob = Picture("Handle", go, {0, 0}, {size.y + 18.0f, size.y + 18.0f}, "shape/circle", kCream);
    knob->raycastTarget = false;
    engine::RectTransform* knobRect = knob->rectTransform();
    knobRect->anchorMin = knobRect->anchorMax = {0.5f, 0.5f};
    auto* slider = go->AddComponent<engine::Slider>();
    slider->targetGraphic = knob;
    slider->fillRect = fillRect;
    slider->handleRect = knobRect;
    go->AddComponent<UIHoverCursor>();
    return slider;
}

engine::Toggle* Toggle(const std::string& name, GameObject* parent, Vec2 at, const std::string& text) {
    engine::Image* row = engine::Widgets::CreateImage(name, parent, at, {360, 56}, Color(1.0f, 1.0f, 1.0f, 0.0f));
    GameObject* go = row->gameObject();
    engine::Image* box = engine::Widgets::CreateImage("Box", go, {-152, 0}, {48, 48}, kCream);
    box->panel.cornerRadius = 12.0f;
    box->panel.borderWidth = 3.0f;
    box->panel.borderColor = kTeal;
    box->raycastTarget = false;
    engine::Image* check = Picture("Check", box->gameObject(), {0, 0}, {40, 40}, "icon/check", kGreen);
    Label("Caption", go, {36, 0}, {280, 52}, text, 30, kCream, engine::TextAnchor::MiddleLeft);
    auto* toggle = go->AddComponent<engine::Toggle>();
    toggle->targetGraphic = box;
    toggle->graphic = check;
    go->AddComponent<UIHoverCursor>();
    return toggle;
}

engine::Dropdown* Dropdown(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
    engine::Image* back = engine::Widgets::CreateImage(name, parent, at, size, kPanelLight);
    back->panel.cornerRadius = 14.0f;
    back->panel.borderWidth = 2.0f;
    back->panel.borderColor = Color(1.0f, 1.0f, 1.0f, 0.18f);
    back->panel.topTint = Color(1.12f, 1.12f, 1.12f, 1.0f);
    GameObject* go = back->gameObject();
    auto* dropdown = go->AddComponent<engine::Dropdown>();
    dropdown->targetGraphic = back;
    dropdown->captionText = Label("Caption", go, {-18, 0}, {size.x - 76, size.y}, "", 28, kCream,
                                  engine::TextAnchor::MiddleLeft);
    Picture("Arrow", go, {size.x * 0.5f - 30.0f, 0}, {30, 30}, "icon/arrow_down", kCream);
    go->AddComponent<UIHoverCursor>();
    return dropdown;
}

}  // namespace brindlecove::kit
