#pragma once
// What a widget needs to draw itself: its local-to-screen map, the alpha of its
// groups, and a batcher that merges consecutive triangles on one texture into
// one draw call (panels and text alternate, so most screens draw in a few
// dozen calls).
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Affine2.h"

namespace engine {

class UIBatcher {
public:
    explicit UIBatcher(Renderer& renderer) : renderer_(renderer) {}
    ~UIBatcher() { End(); }
    UIBatcher(const UIBatcher&) = delete;
    UIBatcher& operator=(const UIBatcher&) = delete;

    // The buffer to append triangles (three vertices each) drawn with `texture`.
    std::vector<Vertex>& Begin(TextureId texture);
    void Flush();
    // Screen-space clip for what follows; nullopt removes it.
    void SetClip(std::optional<Rect> clip);
    // Flushes and removes the clip.
    void End();
    Renderer& GetRenderer() { return renderer_; }
    int DrawCalls() const { return drawCalls_; }

private:
    Renderer& renderer_;
    TextureId texture_ = kNoTexture;
    std::vector<Vertex> vertices_;
    std::optional<Rect> clip_;
    bool clipPushed_ = false;
    int drawCalls_ = 0;
};

struct UIDrawContext {
    UIBatcher& batch;
    Affine2 toScreen;     // widget local space (around the pivot, y up) to screen pixels
    float alpha = 1.0f;   // product of the groups above
    double time = 0.0;    // unscaled seconds, for animated widgets
    Renderer& renderer() { return batch.GetRenderer(); }
    // Screen pixels per local unit (the larger axis).
    float PixelScale() const {
        float sx = toScreen.ScaleX(), sy = toScreen.ScaleY();
        return sx > sy ? sx : sy;
    }
};

// Geometry built in a widget's local space, then mapped to the screen.
namespace UIGeometry {

// A rounded rectangle filled with a vertical gradient (bottom to top colour),
// its edge feathered over `feather` local units for anti-aliasing.
void RoundedRect(std::vector<Vertex>& out, Rect r, float radius, Color bottom, Color top, float feather,
                 float pixelScale);
// A border of `width` inside the rectangle's edge.
void RoundedBorder(std::vector<Vertex>& out, Rect r, float radius, float width, Color color, float feather,
                   float pixelScale);
// A soft shadow: full colour inside, fading out over `blur` around the edge.
// Without fillInside only the fading rim is drawn (the caster covers the rest).
void SoftShadow(std::vector<Vertex>& out, Rect r, float radius, float blur, Color color, float pixelScale,
                bool fillInside = true);
// A textured quad; `uv` in normalised texture coordinates (y down).
void Quad(std::vector<Vertex>& out, Rect r, Rect uv, Color color);
// Keeps the parts of triangles [first, end) with coordinate `axis` below
// (keepBelow) or above `limit`.
void ClipHalfPlane(std::vector<Vertex>& tris, std::size_t first, int axis, float limit, bool keepBelow);
// Keeps the parts inside the pie from `startDeg` sweeping `sweepDeg` (positive
// counter-clockwise) around `centre`.
void ClipPie(std::vector<Vertex>& tris, std::size_t first, Vec2 centre, float startDeg, float sweepDeg);
// Maps vertices [first, end) through `m` and multiplies their alpha.
void Transform(std::vector<Vertex>& v, std::size_t first, const Affine2& m, float alpha);

}  // namespace UIGeometry

}  // namespace engine
