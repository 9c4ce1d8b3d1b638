/*
 * Turns a sprite and its object's transform into one screen quad. Draw first renews the art if the
 * renderer has changed, then scales LocalSize by the object's scale and the view's pixels per
 * unit, and passes the quad on with the material. WorldBounds builds on the same LocalSize.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/render/ProceduralArt.h"
#include "engine/time/Time.h"

namespace engine {

Material& SpriteRenderer::GetMaterial() {
    // The copy is made once and then kept; SetSharedMaterial clears the flag, so the next call
    // copies the newly shared material.
    if (!ownsMaterial_) {
        material_ = material_ ? material_->Clone() : Material::Create();
        ownsMaterial_ = true;
    }
    return *material_;
}

void SpriteRenderer::SetArt(std::string_view artId) {
    artId_ = std::string(artId);
    // With the old serial kept, RefreshArt would see an unchanged renderer and return early with
    // the previous art's sprite.
    artSerial_ = 0;
    RefreshArt();
}

void SpriteRenderer::RefreshArt() {
    if (artId_.empty()) return;
    std::uint64_t serial = Renderer::Instance().Serial();
    if (serial == artSerial_) return;
    sprite = ProceduralArt::Instance().Find(artId_);
    artSerial_ = serial;
}

Vec2 SpriteRenderer::LocalSize() const {
    // One non-zero component is enough to replace the sprite's own size: {2, 0} is returned as it
    // is, and Draw then skips the sprite for its zero height.
    if (size.x != 0 || size.y != 0) return size;
    Rect src = sprite.source;
    if (src.w <= 0) {
        TextureSize ts = Renderer::Instance().GetTextureSize(sprite.texture);
        src = {0, 0, float(ts.width), float(ts.height)};
    }
    float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100.0f;
    return {src.w / ppu, src.h / ppu};
}

void SpriteRenderer::Draw(Renderer& renderer, const CameraView& view) {
    RefreshArt();
    if (!sprite.Valid()) return;
    GameObject* go = gameObject();
    Vec2 scale = go->LossyScale();
    Vec2 world = LocalSize();
    float ppu = view.PixelsPerUnit();
    TextureDraw d;
    d.texture = sprite.texture;
    d.source = sprite.source;
    d.position = view.WorldToScreen(go->Position());
    d.size = {world.x * std::abs(scale.x) * ppu, world.y * std::abs(scale.y) * ppu};
    // Scaled to nothing (a prop about to grow in): a zero quad size would mean "the source's size".
    if (!(d.size.x > 0.0f) || !(d.size.y > 0.0f)) return;
    // Sprite pivots count from the bottom-left, screen quads from the top-left.
    d.pivot = {sprite.pivot.x, 1.0f - sprite.pivot.y};
    d.rotation = go->Rotation();
    d.tint = color;
    // The quad's size uses the absolute scale, so a negative scale becomes a flip here, and
    // together with flipX it cancels out. The pivot is mirrored too: 0.2 becomes 0.8.
    d.flipX = flipX != (scale.x < 0);
    d.flipY = flipY != (scale.y < 0);
    if (d.flipX) d.pivot.x = 1.0f - d.pivot.x;
    if (d.flipY) d.pivot.y = 1.0f - d.pivot.y;
    double t = Engine::HasCurrent() ? Time::UnscaledTime() : 0.0;
    DrawWithMaterial(renderer, d, material_.get(), t);
}

std::optional<Rect> SpriteRenderer::WorldBounds() const {
    GameObject* go = gameObject();
    Vec2 scale = go->LossyScale();
    Vec2 s = LocalSize();
    // The radius is the full diagonal because the pivot may sit in a corner: 3 by 4 units gives 5,
    // or 5.5 with the margin.
    float w = s.x * std::abs(scale.x), h = s.y * std::abs(scale.y);
    // A generous square around the pivot covers any rotation and outline.
    float r = std::sqrt(w * w + h * h) * 1.1f;
    Vec2 p = go->Position();
    return Rect{p.x - r, p.y - r, r * 2, r * 2};
}

}  // namespace engine
