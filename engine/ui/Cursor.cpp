/*
 * Keeps the custom cursor's settings in the host's shared CursorState and draws them at the
 * pointer. Draw uses the sprite when its texture is available, and otherwise builds a polygon from
 * the chosen shape and paints shadow, outline and fill in that order, each over the last.
 */
#include "engine/ui/Cursor.h"

#include <vector>

#include "engine/app/HostServices.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
CursorState& State() { return HostServices::Instance().cursor; }

// Shapes in a unit box (0..1, y down), drawn as a filled outline polygon.
std::vector<Vec2> ShapePoints(CursorShape shape) {
    switch (shape) {
        case CursorShape::Hand:
            return {{0.30f, 0.02f}, {0.40f, 0.02f}, {0.44f, 0.08f}, {0.44f, 0.40f}, {0.54f, 0.36f},
                    {0.64f, 0.40f}, {0.74f, 0.38f}, {0.84f, 0.44f}, {0.86f, 0.70f}, {0.76f, 0.94f},
                    {0.36f, 0.94f}, {0.14f, 0.62f}, {0.12f, 0.52f}, {0.22f, 0.50f}, {0.30f, 0.58f},
                    {0.26f, 0.08f}};
        case CursorShape::Grab:
            return {{0.22f, 0.34f}, {0.34f, 0.28f}, {0.46f, 0.30f}, {0.58f, 0.28f}, {0.70f, 0.30f},
                    {0.82f, 0.36f}, {0.86f, 0.66f}, {0.76f, 0.92f}, {0.34f, 0.92f}, {0.14f, 0.62f},
                    {0.14f, 0.48f}};
        // The arrow's tip is the point (0, 0), so a zero hotspot puts the tip on the pointer.
        default:
            return {{0.0f, 0.0f}, {0.0f, 0.78f}, {0.20f, 0.62f}, {0.34f, 0.94f},
                    {0.48f, 0.88f}, {0.35f, 0.58f}, {0.58f, 0.58f}};
    }
}

// Fills by a fan of triangles from the average of the points, one per edge; the modulo joins the
// last point to the first. The 7 arrow points give 21 vertices.
void FillPolygon(Renderer& r, const std::vector<Vec2>& pts, Color color) {
    if (pts.size() < 3) return;
    Vec2 c{};
    for (auto& p : pts) c += p;
    c = c / static_cast<float>(pts.size());
    std::vector<Vertex> v;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        v.push_back({c, color, {}});
        v.push_back({pts[i], color, {}});
        v.push_back({pts[(i + 1) % pts.size()], color, {}});
    }
    r.DrawGeometry(kNoTexture, v);
}
}  // namespace

void Cursor::SetCursor(const CursorImage& image, Vec2 hotspot) {
    State().custom = true;
    State().image = image;
    State().hotspot = hotspot;
}

// Clears just the flag: image, hotspot and visibility stay stored.
void Cursor::Reset() { State().custom = false; }
bool Cursor::IsCustom() { return State().custom; }
const CursorImage& Cursor::Image() { return State().image; }
Vec2 Cursor::Hotspot() { return State().hotspot; }
void Cursor::SetVisible(bool visible) { State().visible = visible; }
bool Cursor::Visible() { return State().visible; }

void Cursor::Draw(Renderer& renderer, Vec2 pointer) {
    const CursorState& s = State();
    if (!s.custom || !s.visible) return;
    // The hotspot is in unscaled image pixels, so it scales with the image: pointer (100, 100),
    // hotspot (8, 4) and scale 2 put the origin at (84, 92).
    Vec2 origin = pointer - s.hotspot * s.image.scale;
    if (s.image.sprite.Valid() && renderer.HasTexture(s.image.sprite.texture)) {
        Rect src = s.image.sprite.source;
        // A source without width stands for the whole texture.
        if (src.w <= 0) {
            TextureSize ts = renderer.GetTextureSize(s.image.sprite.texture);
            src = {0, 0, static_cast<float>(ts.width), static_cast<float>(ts.height)};
        }
        renderer.DrawTexture(s.image.sprite.texture, {origin.x, origin.y, src.w * s.image.scale, src.h * s.image.scale},
                             Color::White(), src);
        return;
    }
    float size = s.image.size * s.image.scale;
    std::vector<Vec2> pts = ShapePoints(s.image.shape);
    for (auto& p : pts) p = origin + p * size;
    // Outline as a slightly larger dark copy behind the fill.
    Vec2 c{};
    for (auto& p : pts) c += p;
    c = c / static_cast<float>(pts.size());
    std::vector<Vec2> outer = pts;
    // Moves each point 2 units away from the centre, so the rim does not widen with the cursor's
    // scale.
    for (auto& p : outer) {
        Vec2 d = (p - c).Normalized();
        p = p + d * 2.0f;
    }
    renderer.DrawShadow({origin.x + size * 0.1f, origin.y + size * 0.15f, size * 0.5f, size * 0.75f}, size * 0.2f,
                        size * 0.15f, Color(0, 0, 0, 0.18f));
    FillPolygon(renderer, outer, s.image.outline);
    FillPolygon(renderer, pts, s.image.fill);
}

}  // namespace engine
