/*
 * Turns an image into triangles in the draw batch, its shadow first and the image over it. Each
 * shape takes the same path: note the buffer's size, append vertices in local space, cut them to
 * the filled part, then transform them to the screen. The noted size limits the later steps to
 * this shape's own vertices, and the cut must come before the transform because it works in local
 * coordinates. HitTest runs the same cut on a plain quad, so the pointer meets the part that is
 * shown.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/QualityLevels.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Rect SourceRect(const Sprite& s, Renderer& renderer) {
    // A source region without area stands for the whole texture.
    if (s.source.w > 0 && s.source.h > 0) return s.source;
    TextureSize ts = renderer.GetTextureSize(s.texture);
    return {0, 0, static_cast<float>(ts.width), static_cast<float>(ts.height)};
}

Vec2 SpritePixels(const Sprite& s) {
    Rect src = SourceRect(s, Renderer::Instance());
    return {src.w, src.h};
}

}  // namespace

void Image::SetNativeSize() {
    if (!sprite.Valid()) return;
    if (RectTransform* rt = rectTransform()) rt->SetSize(SpritePixels(sprite));
}

float Image::PreferredWidth() const { return sprite.Valid() ? SpritePixels(sprite).x : 0.0f; }
float Image::PreferredHeight() const { return sprite.Valid() ? SpritePixels(sprite).y : 0.0f; }

// With preserveAspect, shrinks the side that is too long and centres the result. A square sprite
// in a 200 by 100 rectangle becomes 100 wide and moves 50 to the right.
Rect Image::DrawRect() const {
    Rect r = rectTransform()->GetRect();
    if (preserveAspect && sprite.Valid()) {
        Vec2 px = SpritePixels(sprite);
        if (px.x > 0 && px.y > 0 && r.w > 0 && r.h > 0) {
            float aspect = px.x / px.y;
            if (r.w / r.h > aspect) {
                float w = r.h * aspect;
                r.x += (r.w - w) * 0.5f;
                r.w = w;
            } else {
                float h = r.w / aspect;
                r.y += (r.h - h) * 0.5f;
                r.h = h;
            }
        }
    }
    return r;
}

void Image::BuildShape(std::vector<Vertex>& out, Rect r, Color c, Color border, Renderer& renderer,
                       float pixelScale) const {
    if (!sprite.Valid()) {
        // One screen pixel in local units, so the soft edge keeps its width at any scale: at scale
        // 2 it is 0.5. The lower bound prevents a division by zero.
        float feather = 1.0f / std::max(pixelScale, 1e-3f);
        if (c.a > 0.0f) {
            Color top = c * panel.topTint;
            top.a = c.a;
            UIGeometry::RoundedRect(out, r, panel.cornerRadius, c, top, feather, pixelScale);
        }
        // Tested apart from the fill, so a panel with a clear fill can still show its outline.
        if (panel.borderWidth > 0.0f && border.a > 0.0f)
            UIGeometry::RoundedBorder(out, r, panel.cornerRadius, panel.borderWidth, border, feather, pixelScale);
        return;
    }
    if (c.a <= 0.0f) return;
    TextureSize ts = renderer.GetTextureSize(sprite.texture);
    // The texture size divides the coordinates in uvOf, so it must not be zero.
    if (ts.width <= 0 || ts.height <= 0) return;
    Rect src = SourceRect(sprite, renderer);
    auto uvOf = [&](float x, float y, float w, float h) {
        return Rect{x / ts.width, y / ts.height, w / ts.width, h / ts.height};
    };
    const NineSliceBorders& b = sprite.borders;
    // Filled images with borders are sliced too, and ApplyFill cuts the nine pieces afterwards.
    // Simple images ignore the borders.
    bool sliced = (type == ImageType::Sliced || type == ImageType::Filled) && !b.IsZero();
    if (!sliced) {
        UIGeometry::Quad(out, r, uvOf(src.x, src.y, src.w, src.h), c);
        return;
    }
    // Nine slices: texture borders (y down) map to local borders (y up).
    float k = 1.0f / std::max(pixelsPerUnitMultiplier, 1e-3f);
    float L = b.left * k, R = b.right * k, T = b.top * k, B = b.bottom * k;
    // Borders wider than the rectangle shrink in proportion instead of overlapping: left and right
    // of 30 in a width of 40 become 20 each, and the empty middle is skipped below.
    float sx = (L + R) > r.w && (L + R) > 0 ? r.w / (L + R) : 1.0f;
    float sy = (T + B) > r.h && (T + B) > 0 ? r.h / (T + B) : 1.0f;
    L *= sx, R *= sx, T *= sy, B *= sy;
    float xs[4] = {r.x, r.x + L, r.x + r.w - R, r.x + r.w};
    float ys[4] = {r.y, r.y + B, r.y + r.h - T, r.y + r.h};
    float us[4] = {src.x, src.x + b.left, src.x + src.w - b.right, src.x + src.w};
    // Runs from the bottom edge of the source to its top, against the texture's y, to pair with
    // ys, which runs upward. That is why the height below is vs[iy] minus vs[iy + 1].
    float vs[4] = {src.y + src.h, src.y + src.h - b.bottom, src.y + b.top, src.y};
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            Rect q{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
            if (q.w <= 0 || q.h <= 0) continue;
            UIGeometry::Quad(out, q, uvOf(us[ix], vs[iy + 1], us[ix + 1] - us[ix], vs[iy] - vs[iy + 1]), c);
        }
}

// Cuts the vertices from `first` on, measured against the same rectangle they were built from.
// Filling 0.25 from the right of a 200 wide rectangle at x 0 puts the cut at 150 and keeps what
// lies beyond it.
void Image::ApplyFill(std::vector<Vertex>& out, std::size_t first, Rect r) const {
    if (type != ImageType::Filled || fillAmount >= 1.0f) return;
    float f = Clamp01(fillAmount);
    switch (fillMethod) {
        case FillMethod::Horizontal:
            if (fillOrigin == FillOrigin::Right) UIGeometry::ClipHalfPlane(out, first, 0, r.x + r.w * (1 - f), false);
            else UIGeometry::ClipHalfPlane(out, first, 0, r.x + r.w * f, true);
            break;
        case FillMethod::Vertical:
            if (fillOrigin == FillOrigin::Top) UIGeometry::ClipHalfPlane(out, first, 1, r.y + r.h * (1 - f), false);
            else UIGeometry::ClipHalfPlane(out, first, 1, r.y + r.h * f, true);
            break;
        case FillMethod::Radial360: {
            // Start angles in degrees for bottom, right, top and left, with y up, so a clockwise
            // sweep is negative: a quarter fill runs through -90.
            static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
            float start = kStart[std::clamp(fillOrigin, 0, 3)];
            UIGeometry::ClipPie(out, first, r.Center(), start, (fillClockwise ? -360.0f : 360.0f) * f);
            break;
        }
    }
}

void Image::Draw(UIDrawContext& ctx) {
    if (type == ImageType::Filled && fillAmount <= 0.0f) return;
    Rect r = DrawRect();
    if (r.w <= 0 || r.h <= 0) return;
    Renderer& renderer = ctx.renderer();
    float ps = ctx.PixelScale();
    TextureId tex = sprite.Valid() ? sprite.texture : kNoTexture;
    if (sprite.Valid() && !renderer.HasTexture(tex)) return;

    // Soft drop shadows are one of the costs the lowest quality levels give up.
    if (auto* sh = gameObject()->GetComponent<Shadow>();
        sh && sh->Enabled() && sh->effectColor.a > 0.0f && QualityLevels::CurrentLevel().screenEffects) {
        Rect sr{r.x + sh->effectDistance.x, r.y + sh->effectDistance.y, r.w, r.h};
        Color sc = sh->effectColor;
        // The shadow fades along with the image and its groups, so a half-transparent image casts
        // a half-strength shadow.
        sc.a *= ctx.alpha * color.a * Tint().a;
        if (!sprite.Valid()) {
            auto& buf = ctx.batch.Begin(kNoTexture);
            std::size_t first = buf.size();
            // An opaque panel hides the shadow's middle: skip filling what cannot be seen.
            float half = std::max(sh->softness, 1.0f / std::max(ps, 1e-3f)) * 0.5f;
            Rect core{sr.x + half, sr.y + half, sr.w - 2 * half, sr.h - 2 * half};
            // The middle may be left out only if the panel is opaque, unclipped and covers the
            // whole core. With distance (4, -4), softness 20 insets the core by 10 and it stays
            // inside; softness 4 insets it by 2, it sticks out, and the middle is filled.
            bool covered = type != ImageType::Filled && DrawColor(ctx.alpha).a >= 0.999f && core.x >= r.x &&
                           core.y >= r.y && core.x + core.w <= r.x + r.w && core.y + core.h <= r.y + r.h;
            UIGeometry::SoftShadow(buf, sr, panel.cornerRadius, sh->softness, sc, ps, !covered);
            ApplyFill(buf, first, sr);
            UIGeometry::Transform(buf, first, ctx.toScreen, 1.0f);
        } else {
            auto& buf = ctx.batch.Begin(tex);
            std::size_t first = buf.size();
            // A sprite's shadow is the same shape and texture in the shadow colour; softness plays
            // no part here.
            BuildShape(buf, sr, sc, Color::Clear(), renderer, ps);
            ApplyFill(buf, first, sr);
            UIGeometry::Transform(buf, first, ctx.toScreen, 1.0f);
        }
    }

    Color c = DrawColor(ctx.alpha);
    Color tint = Tint();
    Color border = panel.borderColor * tint;
    border.a *= ctx.alpha;
    // A clear fill ends the work for a sprite, but a panel goes on while its border is visible.
    if (c.a <= 0.0f && (sprite.Valid() || border.a <= 0.0f || panel.borderWidth <= 0.0f)) return;
    auto& buf = ctx.batch.Begin(tex);
    std::size_t first = buf.size();
    BuildShape(buf, r, c, border, renderer, ps);
    ApplyFill(buf, first, r);
    UIGeometry::Transform(buf, first, ctx.toScreen, 1.0f);
}

bool Image::HitTest(Vec2 local) const {
    if (!Graphic::HitTest(local)) return false;
    if (type != ImageType::Filled || fillAmount >= 1.0f) return true;
    // Only the shown part of a filled image catches the pointer.
    Rect r = DrawRect();
    std::vector<Vertex> probe;
    UIGeometry::Quad(probe, r, {}, Color::White());
    ApplyFill(probe, 0, r);
    for (std::size_t t = 0; t + 2 < probe.size(); t += 3) {
        Vec2 a = probe[t].position, b = probe[t + 1].position, c = probe[t + 2].position;
        float d1 = (local.x - b.x) * (a.y - b.y) - (a.x - b.x) * (local.y - b.y);
        float d2 = (local.x - c.x) * (b.y - c.y) - (b.x - c.x) * (local.y - c.y);
        float d3 = (local.x - a.x) * (c.y - a.y) - (c.x - a.x) * (local.y - a.y);
        // The point is inside when the three edge tests do not disagree in sign, whichever way the
        // triangle winds. A zero, on an edge, counts as a hit, so the seam between two triangles
        // leaves no gap.
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

}  // namespace engine
