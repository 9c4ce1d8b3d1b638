#pragma once
// The look shared by the title, the pause and settings menus, the curtain and
// the end-of-day panel: one palette and small builders for the widgets those
// screens are made of, each already carrying the button and hover effects.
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
class Image;
class Label;
class RectTransform;
class Slider;
class Toggle;
}  // namespace engine

namespace brindlecove::kit {

inline constexpr engine::Color kInk = engine::Color::FromHex(0x1d2b3a);
inline constexpr engine::Color kNight = engine::Color::FromHex(0x16263a);
inline constexpr engine::Color kPanel = engine::Color::FromHex(0x23364d);
inline constexpr engine::Color kPanelLight = engine::Color::FromHex(0x2e4662);
inline constexpr engine::Color kCream = engine::Color::FromHex(0xfff6e0);
inline constexpr engine::Color kPaper = engine::Color::FromHex(0xfbf3e2);
inline constexpr engine::Color kPaperEdge = engine::Color::FromHex(0x8d5f3f);
inline constexpr engine::Color kGold = engine::Color::FromHex(0xffd54a);
inline constexpr engine::Color kGoldDeep = engine::Color::FromHex(0xc98a00);
inline constexpr engine::Color kGreen = engine::Color::FromHex(0x3fa35a);
inline constexpr engine::Color kBlue = engine::Color::FromHex(0x3d7fb8);
inline constexpr engine::Color kSlate = engine::Color::FromHex(0x50657d);
inline constexpr engine::Color kRust = engine::Color::FromHex(0xb86a3d);
inline constexpr engine::Color kTeal = engine::Color::FromHex(0x4fb1c9);

// The "Skills" text, or `fallback` when the entry is missing.
std::string Text(std::string_view key, std::string_view fallback);

engine::GameObject* Create(const std::string& name, engine::GameObject* parent = nullptr);
// A root canvas drawn at `order` among the others.
engine::GameObject* CanvasRoot(const std::string& name, int order);

void Anchor(engine::RectTransform* rect, engine::Vec2 anchor, engine::Vec2 pivot = {0.5f, 0.5f});

engine::Label* Label(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                     const std::string& text, float fontSize, engine::Color color,
                     engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// Light text on dark backgrounds reads better with a thin dark rim.
void Outline(engine::Label* label, float width = 2.0f);
engine::Image* Panel(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                     engine::Color color, float radius = 22.0f);
engine::Image* Picture(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                       std::string_view art, engine::Color color = engine::Color::White());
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
// The screen's main call to action: it breathes and sways while idle.
engine::Button* JuicyButton(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                            const std::string& text, engine::Color color = kGreen, float fontSize = 38.0f);
engine::Label* ButtonLabel(engine::Button* button);
// A volume bar with a fill and a round handle.
engine::Slider* Slider(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size);
// A check box with its caption; a click anywhere on the row flips it.
engine::Toggle* Toggle(const std::string& name, engine::GameObject* parent, engine::Vec2 at, const std::string& text);
// A drop-down with its caption and an arrow.
engine::Dropdown* Dropdown(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size);

}  // namespace brindlecove::kit
