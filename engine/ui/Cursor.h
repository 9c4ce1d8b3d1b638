#pragma once
// A custom pointer cursor drawn by the canvas pass on top of everything. The
// hotspot is the pixel of the image that sits on the pointer ((0, 0) the
// top-left). Without a custom cursor the system cursor shows; the window
// backend asks IsCustom() to hide the system one.
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

namespace engine {

class Renderer;

enum class CursorShape { Arrow, Hand, Grab };

struct CursorImage {
    Sprite sprite;                  // drawn when valid, at its pixel size times `scale`
    CursorShape shape = CursorShape::Arrow;  // otherwise this procedural shape
    float size = 32.0f;             // pixels of the procedural shape's box
    float scale = 1.0f;
    Color fill = Color::White();
    Color outline = Color::FromHex(0x1d2430);
};

class Cursor {
public:
    static void SetCursor(const CursorImage& image, Vec2 hotspot);
    // Back to the system cursor.
    static void Reset();
    static bool IsCustom();
    static const CursorImage& Image();
    static Vec2 Hotspot();
    static void SetVisible(bool visible);
    static bool Visible();
    // Draws the custom cursor at the pointer (the canvas pass calls it last).
    static void Draw(Renderer& renderer, Vec2 pointer);
};

// One engine's cursor.
struct CursorState {
    bool custom = false;
    bool visible = true;
    CursorImage image;
    Vec2 hotspot{};
};

}  // namespace engine
