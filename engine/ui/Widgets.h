#pragma once
// Shortcuts for building screens in code: each creates an object under
// `parent` with a rectangle anchored at `anchor` (centre by default) and the
// components a widget of that kind needs.
//
//   Canvas* hud = Widgets::CreateCanvas("HUD");
//   Image* panel = Widgets::CreatePanel("Panel", hud->gameObject(), {0, 0}, {600, 400}, Color::FromHex(0x24344a), 18);
//   Button* ok = Widgets::CreateButton("OK", panel->gameObject(), {0, -140}, {220, 72}, "OK");
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

class GameObject;
class Canvas;
class RectTransform;
class Image;
class Button;
class Label;

namespace Widgets {

Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0);
RectTransform* CreateRect(const std::string& name, GameObject* parent, Vec2 position, Vec2 size,
                          Vec2 anchor = {0.5f, 0.5f});
Image* CreateImage(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, Color color);
// A rounded panel with a soft border, a lit top and a drop shadow.
Image* CreatePanel(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, Color color,
                   float cornerRadius = 16.0f);
Label* CreateLabel(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, const std::string& text,
                   float fontSize = 36.0f, Color color = Color::White());
// A rounded button with a centred caption (its Label is the child "Text").
Button* CreateButton(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, const std::string& text,
                     Color color = Color::FromHex(0x3d7fb8), float fontSize = 34.0f);

}  // namespace Widgets

}  // namespace engine
