/*
 * Assembles ready-made interface objects in the World. CreateRect is the base: images and labels
 * add their component to its object, and panels and buttons start from CreateImage and pass
 * through Dress. The returned component is the handle for further changes, and its gameObject()
 * serves as parent for nested widgets.
 */
#include "engine/ui/Widgets.h"

#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::Widgets {

namespace {
// The rounded, bordered, shadowed look shared by panels and buttons.
void Dress(Image* image, float cornerRadius, float borderAlpha, float tint, float shadowAlpha, float drop,
           float softness) {
    // Adds a new Shadow at each call, so an image should be dressed once. The drop is negated
    // because y points up: a drop of 8 puts the shadow at y -8.
    image->panel.cornerRadius = cornerRadius;
    image->panel.borderWidth = 2.0f;
    image->panel.borderColor = Color(1.0f, 1.0f, 1.0f, borderAlpha);
    image->panel.topTint = Color(tint, tint, tint, 1.0f);
    auto* shadow = image->gameObject()->AddComponent<Shadow>();
    shadow->effectColor = Color(0.0f, 0.0f, 0.0f, shadowAlpha);
    shadow->effectDistance = {0.0f, -drop};
    shadow->softness = softness;
}
}  // namespace

Canvas* CreateCanvas(const std::string& name, int sortingOrder) {
    // Created without a parent, so a canvas starts at the top of the hierarchy.
    GameObject* go = World::Instance().CreateObject(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

RectTransform* CreateRect(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, Vec2 anchor) {
    GameObject* go = World::Instance().CreateObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    // With both anchors on one point the rectangle does not stretch with its parent, so sizeDelta
    // is its actual size: {600, 400} stays 600 by 400 whatever the parent measures.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
}

Image* CreateImage(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, Color color) {
    // Takes CreateRect's default centre anchor; a caller wanting another changes it on the
    // RectTransform afterwards.
    RectTransform* rt = CreateRect(name, parent, position, size);
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->color = color;
    return image;
}

Image* CreatePanel(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, Color color,
                   float cornerRadius) {
    Image* image = CreateImage(name, parent, position, size, color);
    Dress(image, cornerRadius, 0.14f, 1.12f, 0.32f, 8.0f, 18.0f);
    return image;
}

Label* CreateLabel(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, const std::string& text,
                   float fontSize, Color color) {
    RectTransform* rt = CreateRect(name, parent, position, size);
    auto* label = rt->gameObject()->AddComponent<Label>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->color = color;
    return label;
}

Button* CreateButton(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, const std::string& text,
                     Color color, float fontSize) {
    Image* image = CreateImage(name, parent, position, size, color);
    // The corner radius follows the height, so buttons of different sizes keep the same look: a
    // height of 72 gives 21.6.
    Dress(image, size.y * 0.3f, 0.22f, 1.18f, 0.35f, 5.0f, 8.0f);
    auto* button = image->gameObject()->AddComponent<Button>();
    // Points the button at its own background image, not at the caption.
    button->targetGraphic = image;
    GameObject* textGo = World::Instance().CreateObject("Text", image->gameObject());
    auto* trt = textGo->AddComponent<RectTransform>();
    // The caption's rectangle follows the button, so resizing the button later needs no change to
    // the text object.
    trt->Stretch(8.0f);
    auto* label = textGo->AddComponent<Label>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->bold = true;
    label->alignment = TextAnchor::MiddleCenter;
    // With wrapping off and auto size on, a long caption shrinks on one line instead of breaking.
    // The size ranges from half the requested one up to it, so 34 may go down to 17.
    label->wordWrap = false;
    label->autoSize = true;
    label->fontSizeMax = fontSize;
    label->fontSizeMin = fontSize * 0.5f;
    auto* ls = textGo->AddComponent<Shadow>();
    ls->effectColor = Color(0.0f, 0.0f, 0.0f, 0.3f);
    ls->effectDistance = {0.0f, -2.0f};
    return button;
}

}  // namespace engine::Widgets
