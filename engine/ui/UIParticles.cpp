/*
 * Feeds the particles of the ParticleEmitter on the same object into the canvas batch as textured
 * quads. Awake hands drawing over to the canvas, and Draw looks the emitter up again on each call,
 * so a missing or empty emitter simply draws nothing.
 */
#include "engine/ui/UIParticles.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/Renderer.h"

namespace engine {

ParticleEmitter* UIParticles::Emitter() const { return gameObject()->GetComponent<ParticleEmitter>(); }

void UIParticles::Awake() {
    Graphic::Awake();
    raycastTarget = false;
    if (ParticleEmitter* emitter = Emitter()) {
        emitter->worldSpace = false;
        emitter->drawnByCanvas = true;
    }
}

void UIParticles::Draw(UIDrawContext& ctx) {
    ParticleEmitter* emitter = Emitter();
    if (!emitter || emitter->ParticleCount() == 0) return;
    Sprite s = emitter->sprite.Valid() ? emitter->sprite : ProceduralArt::Instance().Shape(ShapeKind::Soft);
    Renderer& renderer = ctx.renderer();
    if (!renderer.HasTexture(s.texture)) return;
    TextureSize ts = renderer.GetTextureSize(s.texture);
    // The whole texture is the default; a source rectangle in pixels is normalised, so x 64, width
    // 32 in a 256-wide texture gives u 0.25, width 0.125.
    Rect uv{0, 0, 1, 1};
    if (s.source.w > 0 && s.source.h > 0 && ts.width > 0 && ts.height > 0)
        uv = {s.source.x / ts.width, s.source.y / ts.height, s.source.w / ts.width, s.source.h / ts.height};
    Color tint = DrawColor(ctx.alpha);
    std::vector<Vertex>& buf = ctx.batch.Begin(s.texture);
    // The batch buffer may already hold other widgets' vertices in screen space, so only those
    // from here on are transformed.
    std::size_t first = buf.size();
    emitter->ForEachParticle([&](Vec2 position, float size, float, Color color) {
        if (size <= 0.0f) return;
        Color c = color * tint;
        if (c.a <= 0.0f) return;
        float h = size * 0.5f;
        UIGeometry::Quad(buf, {position.x - h, position.y - h, size, size}, uv, c);
    });
    // Alpha is passed as 1 because the tint already took in ctx.alpha; passing it again would fade
    // the particles twice.
    UIGeometry::Transform(buf, first, ctx.toScreen, 1.0f);
}

}  // namespace engine
