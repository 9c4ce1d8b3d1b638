#pragma once
// The widget vocabulary of every screen the game builds in code (the title,
// the hub and its tabs, the fishing HUD, the pause and settings menus, the
// curtain and the end-of-day panel): one palette and small builders for the
// widgets those screens are made of, each already carrying the button and
// hover effects. Images and labels are display-only: clicks pass through them
// unless a builder turns raycastTarget on.
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Button;
class CanvasGroup;
class Dropdown;
class GameObject;
class HorizontalLayout;
class Image;
class Label;
class RectTransform;
class Slider;
class SpriteRenderer;
class Toggle;
class TypewriterText;
class VerticalLayout;
struct Sprite;
}  // namespace engine
class MaterialImage;

namespace brindlecove::kit {

inline constexpr engine::Color kInk = engine::Color::FromHex(0x1d2b3a);
inline constexpr engine::Color kInkSoft = engine::Color::FromHex(0x6b5a48);
inline constexpr engine::Color kNight = engine::Color::FromHex(0x16263a);
inline constexpr engine::Color kNightSky = engine::Color::FromHex(0x14233a);
inline constexpr engine::Color kSeaDeep = engine::Color::FromHex(0x113048);
inline constexpr engine::Color kPanel = engine::Color::FromHex(0x23364d);
inline constexpr engine::Color kPanelLight = engine::Color::FromHex(0x2e4662);
inline constexpr engine::Color kCream = engine::Color::FromHex(0xfff6e0);
inline constexpr engine::Color kPaper = engine::Color::FromHex(0xfbf3e2);
inline constexpr engine::Color kPaperDark = engine::Color::FromHex(0xecdcb8);
inline constexpr engine::Color kPaperEdge = engine::Color::FromHex(0x8d5f3f);
inline constexpr engine::Color kWood = engine::Color::FromHex(0x8d5f3f);
inline constexpr engine::Color kWoodDark = engine::Color::FromHex(0x5e3b22);
inline constexpr engine::Color kGold = engine::Color::FromHex(0xffd54a);
inline constexpr engine::Color kGoldDeep = engine::Color::FromHex(0xc98a00);
inline constexpr engine::Color kGreen = engine::Color::FromHex(0x3fa35a);
inline constexpr engine::Color kBlue = engine::Color::FromHex(0x3d7fb8);
inline constexpr engine::Color kSlate = engine::Color::FromHex(0x50657d);
inline constexpr engine::Color kRust = engine::Color::FromHex(0xb86a3d);
inline constexpr engine::Color kTeal = engine::Color::FromHex(0x4fb1c9);
inline constexpr engine::Color kBadgeRed = engine::Color::FromHex(0xe0483e);

enum class Weight { Regular, Bold };

// The "Skills" text, or `fallback` when the entry is missing.
std::string Text(std::string_view key, std::string_view fallback);

engine::GameObject* Create(const std::string& name, engine::GameObject* parent = nullptr);
// A root canvas drawn at `order` among the others.
engine::GameObject* CanvasRoot(const std::string& name, int order);

void Anchor(engine::RectTransform* rect, engine::Vec2 anchor, engine::Vec2 pivot = {0.5f, 0.5f});
// An empty rectangle, anchored at `anchor` of its parent.
engine::RectTransform* Rect(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                            engine::Vec2 anchor = {0.5f, 0.5f});
// An empty rectangle covering its parent, `inset` in from each edge.
engine::RectTransform* Fill(const std::string& name, engine::GameObject* parent, float inset = 0.0f);

engine::Label* Label(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                     const std::string& text, float fontSize, engine::Color color,
                     engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, Weight weight = Weight::Regular);
// Light text on dark backgrounds reads better with a thin dark rim.
inline constexpr engine::Color kRim{0.04f, 0.07f, 0.13f, 0.75f};
void Outline(engine::Label* label, float width = 2.0f, engine::Color rim = kRim);
// Text that types itself out, for the lines the game reveals letter by letter.
engine::TypewriterText* Typewriter(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                   engine::Vec2 size, float fontSize, engine::Color color);
// A flat rectangle of colour, rounded by `radius`.
engine::Image* Image(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                     engine::Color color, float radius = 0.0f);
engine::Image* Disc(const std::string& name, engine::GameObject* parent, engine::Vec2 at, float diameter,
                    engine::Color color);
// A rounded panel with a soft border, a lit top and a drop shadow.
engine::Image* Panel(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                     engine::Color color, float radius = 22.0f);
// A sheet of paper with a wooden rim, for the hub's boards and cards.
engine::Image* Parchment(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                         float radius = 26.0f);
// A parchment board headed by its title and a progress line, for the hub's journals.
engine::Image* Board(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                     const std::string& title, const std::string& progress);
// Artwork kept at its own proportions inside `size`.
engine::Image* Picture(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                       std::string_view art, engine::Color color = engine::Color::White());
engine::Image* Picture(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                       const engine::Sprite& sprite, engine::Color color = engine::Color::White());
// Artwork drawn through a material (grey for locked, a silhouette for unknown fish).
MaterialImage* MaterialPicture(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                               engine::Vec2 size);
// A red dot with "!", shown by the badge rule.
engine::GameObject* Badge(const std::string& name, engine::GameObject* parent, engine::Vec2 at, float size = 40.0f);
// Artwork drawn in the world (not on a canvas) by `go`, at `order` among the scene's sprites.
engine::SpriteRenderer* AddSprite(engine::GameObject* go, std::string_view art, engine::Vec2 size, engine::Color color,
                                  int order);
// Children side by side (a row) or one under the other (a column), each at its
// own size, `spacing` apart.
engine::HorizontalLayout* RowLayout(engine::GameObject* go, float spacing, engine::TextAnchor alignment);
engine::VerticalLayout* ColumnLayout(engine::GameObject* go, float spacing, engine::TextAnchor alignment);
// A list that scrolls up and down inside a clipped viewport: the returned
// content, `size.x` wide, grows with what the layout the caller gives it holds.
// Items scrolled out of view never spill over what lies around the viewport.
engine::RectTransform* ScrollList(const std::string& contentName, engine::GameObject* parent, engine::Vec2 at,
                                  engine::Vec2 size);
// A full-screen dimming layer with its own group, for popups to fade.
engine::CanvasGroup* Overlay(const std::string& name, engine::GameObject* parent, engine::Color dim);
// A modal screen: a full-screen rectangle, a dimming overlay over what lies
// behind, and a framed card in its middle.
struct Modal {
    engine::GameObject* screen;
    engine::CanvasGroup* overlay;
    engine::Image* card;
};
Modal ModalScreen(const std::string& name, engine::GameObject* parent, engine::Color dim, engine::Vec2 cardSize,
                  engine::Color border, float radius = 22.0f);
// A card's title: bold gold with a dark rim.
engine::Label* Heading(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                       const std::string& text, float fontSize, float outline = 2.0f);
// A rounded button with hover stretch, press squash, sounds and the hover cursor.
engine::Button* Button(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                       const std::string& text, engine::Color color = kBlue, float fontSize = 34.0f);
// A square button showing artwork instead of a caption.
engine::Button* IconButton(const std::string& name, engine::GameObject* parent, engine::Vec2 at, float size,
                           std::string_view icon, engine::Color color);
// The screen's main call to action: it breathes and sways while idle.
engine::Button* JuicyButton(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                            const std::string& text, engine::Color color = kGreen, float fontSize = 38.0f);
engine::Label* ButtonLabel(engine::Button* button);
// Runs `action` on every click for as long as the button lives.
void OnClick(engine::Button* button, std::function<void()> action);
// A volume bar with a fill and a round handle.
engine::Slider* Slider(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size);
// A check box with its caption; a click anywhere on the row flips it.
engine::Toggle* Toggle(const std::string& name, engine::GameObject* parent, engine::Vec2 at, const std::string& text);
// A drop-down with its caption and an arrow.
engine::Dropdown* Dropdown(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size);

}  // namespace brindlecove::kit
