/*
 * Assembles widgets in layers: an engine factory or a bare rectangle supplies the object, a small
 * builder sets its look and click behaviour, and richer builders hang children under the result.
 * Board rests on Parchment and that on Panel, while Badge rests on Disc and that on Image. The
 * functions keep no state between calls, so a caller finishes a widget through the returned
 * pointer. Image and Label let clicks through, so a control needs one surface that takes the
 * pointer, with its decorations left transparent to it.
 */
#include "app/LoopUiKit.h"

#include "engine/locale/Locale.h"
#include "engine/object/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayout.h"
#include "engine/ui/Widgets.h"
#include "presentation/ArtLookup.h"
#include "ui/ButtonEffects.h"
#include "ui/ButtonJuicer.h"
#include "ui/MaterialImage.h"
#include "ui/UIHoverCursor.h"

namespace brindlecove::kit {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Whichever screen asks, the key is looked up in the "Skills" table.
std::string Text(std::string_view key, std::string_view fallback) {
    std::string text = engine::Locale::GetString("Skills", key);
    // An answer that is empty or starts with '#' counts as missing, so if the lookup of
    // "#ui.menu.close" gives back the key itself, the player reads the fallback "Close". The empty
    // test comes first because text[0] has no character to judge otherwise. A real translation
    // must not begin with '#', or it would be replaced too.
    return text.empty() || text[0] == '#' ? std::string(fallback) : text;
}

GameObject* Create(const std::string& name, GameObject* parent) {
    return engine::World::Instance().CreateObject(name, parent);
}

// Created without a parent, so the canvas stands at the root of the world.
GameObject* CanvasRoot(const std::string& name, int order) {
    GameObject* root = Create(name);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->sortingOrder = order;
    return root;
}

// Both anchors share one point, so the rectangle keeps its own size and is placed relative to that
// point of the parent. The pivot is the spot of the rectangle itself that gets placed: {1, 0} for
// both ties its lower right corner to the parent's.
void Anchor(engine::RectTransform* rect, Vec2 anchor, Vec2 pivot) {
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
}

engine::RectTransform* Rect(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, Vec2 anchor) {
    return engine::Widgets::CreateRect(name, parent, at, size, anchor);
}

// The zero position and size are placeholders; Stretch then sets the rectangle from the parent's
// edges.
engine::RectTransform* Fill(const std::string& name, GameObject* parent, float inset) {
    engine::RectTransform* rect = Rect(name, parent, {0, 0}, {0, 0});
    rect->Stretch(inset);
    return rect;
}

engine::Label* Label(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& text,
                     float fontSize, Color color, engine::TextAnchor alignment, Weight weight) {
    engine::Label* label = engine::Widgets::CreateLabel(name, parent, at, size, text, fontSize, color);
    label->alignment = alignment;
    label->raycastTarget = false;
    label->bold = weight == Weight::Bold;
    return label;
}

void Outline(engine::Label* label, float width, Color rim) {
    label->outlineWidth = width;
    label->outlineColor = rim;
}

engine::TypewriterText* Typewriter(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, float fontSize,
                                   Color color) {
    auto* text = Rect(name, parent, at, size)->gameObject()->AddComponent<engine::TypewriterText>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    // The reveal runs on scaled game time, so it slows or halts with the game. At normal speed, 60
    // characters a second shows a line of 120 in two seconds.
    text->useUnscaledTime = false;
    text->charactersPerSecond = 60.0f;
    text->raycastTarget = false;
    return text;
}

engine::Image* Image(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, Color color, float radius) {
    engine::Image* image = engine::Widgets::CreateImage(name, parent, at, size, color);
    image->panel.cornerRadius = radius;
    image->raycastTarget = false;
    return image;
}

// A radius of half the side turns the square into a circle: a diameter of 40 gets a radius of 20.
engine::Image* Disc(const std::string& name, GameObject* parent, Vec2 at, float diameter, Color color) {
    return Image(name, parent, at, {diameter, diameter}, color, diameter * 0.5f);
}

engine::Image* Panel(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, Color color, float radius) {
    return engine::Widgets::CreatePanel(name, parent, at, size, color, radius);
}

engine::Image* Parchment(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, float radius) {
    engine::Image* sheet = Panel(name, parent, at, size, kPaper, radius);
    sheet->panel.borderColor = kPaperEdge;
    sheet->panel.borderWidth = 4.0f;
    sheet->panel.topTint = Color(1.03f, 1.03f, 1.0f, 1.0f);
    // Panel does not touch this flag, so a sheet has to turn it off itself to be display-only like
    // Image.
    sheet->raycastTarget = false;
    return sheet;
}

engine::Image* Board(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& title,
                     const std::string& progress) {
    engine::Image* sheet = Parchment(name, parent, at, size);
    // Heading lines hang from the top edge, not the centre. On a sheet 800 high, top is 400, the
    // title is centred at 350 and the progress line at 296, whose lower edge is at 276. Content
    // added by a caller therefore has to start at least 124 below the top to clear them.
    float top = size.y * 0.5f;
    Label("Title", sheet->gameObject(), {0, top - 50.0f}, {1200, 64}, title, 48, kInk, engine::TextAnchor::MiddleCenter,
          Weight::Bold);
    Label("Progress", sheet->gameObject(), {0, top - 104.0f}, {1200, 40}, progress, 28, kInkSoft,
          engine::TextAnchor::MiddleCenter, Weight::Bold);
    return sheet;
}

// Turns the art name into a sprite while the widget is built, then shares the path of the overload
// below.
engine::Image* Picture(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, std::string_view art,
                       Color color) {
    return Picture(name, parent, at, size, FindArt(art), color);
}

engine::Image* Picture(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const engine::Sprite& sprite,
                       Color color) {
    engine::Image* image = Image(name, parent, at, size, color);
    image->sprite = sprite;
    // The size is a box to fit into: a sprite twice as wide as it is high, given 40 by 40, is
    // drawn 40 by 20.
    image->preserveAspect = true;
    return image;
}

// Image would attach an engine::Image, so this starts from a bare rectangle and repeats the
// settings a picture needs. The sprite and the material are left for the caller to set.
MaterialImage* MaterialPicture(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
    auto* image = Rect(name, parent, at, size)->gameObject()->AddComponent<MaterialImage>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// The mark scales with the dot: at the default size of 40 its font is 28. Returning the object
// lets a caller switch the disc and its "!" on or off together.
GameObject* Badge(const std::string& name, GameObject* parent, Vec2 at, float size) {
    engine::Image* dot = Disc(name, parent, at, size, kBadgeRed);
    dot->panel.borderWidth = 3.0f;
    dot->panel.borderColor = kCream;
    Label("Mark", dot->gameObject(), {0, 1}, {size, size}, "!", size * 0.7f, kCream, engine::TextAnchor::MiddleCenter,
          Weight::Bold);
    return dot->gameObject();
}

engine::SpriteRenderer* AddSprite(GameObject* go, std::string_view art, Vec2 size, Color color, int order) {
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->SetArt(art);
    // Set after the art, so the size asked for is the one that stands.
    sprite->size = size;
    sprite->color = color;
    sprite->sortingOrder = order;
    return sprite;
}

namespace {

// Works for both directions because the two layout types share these field names. With size
// control and forced expansion off, the layout only positions the children, so each child must
// bring its own size.
template <class Layout>
Layout* Linear(GameObject* go, float spacing, engine::TextAnchor alignment) {
    auto* layout = go->AddComponent<Layout>();
    layout->spacing = spacing;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = alignment;
    return layout;
}

}  // namespace

engine::HorizontalLayout* RowLayout(GameObject* go, float spacing, engine::TextAnchor alignment) {
    return Linear<engine::HorizontalLayout>(go, spacing, alignment);
}

engine::VerticalLayout* ColumnLayout(GameObject* go, float spacing, engine::TextAnchor alignment) {
    return Linear<engine::VerticalLayout>(go, spacing, alignment);
}

engine::RectTransform* ScrollList(const std::string& contentName, GameObject* parent, Vec2 at, Vec2 size) {
    // Alpha zero keeps the view invisible while still giving it a graphic for the pointer to hit.
    engine::Image* viewImage = Image("Viewport", parent, at, size, Color(1, 1, 1, 0.0f));
    viewImage->raycastTarget = true;  // the whole view takes the drag, not only its items
    GameObject* view = viewImage->gameObject();
    view->AddComponent<engine::RectMask>();
    // Anchor and pivot both sit at the top middle, so the content starts at the viewport's upper
    // edge and grows downwards from a height of zero. A centred pivot would make it grow both ways
    // and push the first items out of view.
    engine::RectTransform* content = Rect(contentName, view, {0, 0}, {size.x, 0}, {0.5f, 1.0f});
    content->pivot = {0.5f, 1.0f};
    // Only the height is fitted; the width stays at size.x. The preferred height comes from a
    // layout, which the caller has to add to the returned content, for example with ColumnLayout.
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
    auto* scroll = view->AddComponent<engine::ScrollView>();
    scroll->content = content;
    scroll->horizontal = false;
    // Clamped stops the list at its ends instead of letting it be pulled past them.
    scroll->movementType = engine::ScrollMovement::Clamped;
    return content;
}

// Calls the engine factory rather than Image, which would turn raycastTarget off. The group sits
// on the dimming layer itself, so fading it leaves a card beside it untouched.
engine::CanvasGroup* Overlay(const std::string& name, GameObject* parent, Color dim) {
    engine::Image* image = engine::Widgets::CreateImage(name, parent, {0, 0}, {0, 0}, dim);
    image->rectTransform()->Stretch();
    return image->gameObject()->AddComponent<engine::CanvasGroup>();
}

// Overlay and card are siblings under one screen object: switching the screen off hides both,
// while each can still be animated alone. The overlay is created first so that the card lies in
// front of it.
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

// Reuses Button with an empty caption and hides that caption instead of removing it. The icon
// takes 62% of the side, so a button of 100 shows artwork 62 wide.
engine::Button* IconButton(const std::string& name, GameObject* parent, Vec2 at, float size, std::string_view icon,
                           Color color) {
    engine::Button* button = Button(name, parent, at, {size, size}, "", color, 30);
    if (engine::Label* label = ButtonLabel(button)) label->gameObject()->SetActive(false);
    Picture("Icon", button->gameObject(), {0, 0}, {size * 0.62f, size * 0.62f}, icon);
    return button;
}

// Starts from the engine factory, not from Button, so it carries ButtonJuicer in place of
// ButtonEffects and has to add its own hover cursor.
engine::Button* JuicyButton(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& text,
                            Color color, float fontSize) {
    engine::Button* button = engine::Widgets::CreateButton(name, parent, at, size, text, color, fontSize);
    auto* juicer = button->gameObject()->AddComponent<ButtonJuicer>();
    juicer->scaleAmount = 1.05f;
    juicer->swayAngle = 1.0f;
    button->gameObject()->AddComponent<UIHoverCursor>();
    return button;
}

// Depends on the caption being a child named "Text". The result is null when there is no such
// child or it has no Label, so callers must check before using it.
engine::Label* ButtonLabel(engine::Button* button) {
    GameObject* text = button->gameObject()->FindChild("Text");
    return text ? text->GetComponent<engine::Label>() : nullptr;
}

// The button's handle is the owner of the connection, which ties it to the button's life. Release
// lets go of the object returned by Add, so the binding outlasts this call.
void OnClick(engine::Button* button, std::function<void()> action) {
    button->onClick.Add(button->Handle(), std::move(action)).Release();
}

// The track is the surface that takes the pointer; fill and knob let it through. For a size of 400
// by 20 the ends are rounded by 10 and the knob is 38 across, standing 9 out above and below.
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
    // Fill and knob both start at half the width. With a zero sizeDelta the fill's edges lie
    // exactly on its anchors, so moving anchorMax.x alone resizes it.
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
    // An invisible row, 360 wide, takes the click for everything on it. The box covers x from -176
    // to -128 and the caption from -104 to 176, so both stay within its -180 to 180.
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
    // The caption gives up 76 of the width and shifts left by 18 to leave room for the arrow. At a
    // width of 300 it runs from -130 to 94, and the arrow from 105 to 135. The width must be more
    // than 76.
    dropdown->captionText = Label("Caption", go, {-18, 0}, {size.x - 76, size.y}, "", 28, kCream,
                                  engine::TextAnchor::MiddleLeft);
    Picture("Arrow", go, {size.x * 0.5f - 30.0f, 0}, {30, 30}, "icon/arrow_down", kCream);
    go->AddComponent<UIHoverCursor>();
    return dropdown;
}

}  // namespace brindlecove::kit
