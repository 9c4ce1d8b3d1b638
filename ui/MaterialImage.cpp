/*
 * Draws the base image once or several times, changing the texture, colour or transform between
 * passes according to the material's shader. The base Draw works from the object's own sprite and
 * color, so these are altered in place, and the last two lines put them back. A new branch has to
 * reach those lines or restore both itself.
 */
#include "ui/MaterialImage.h"

#include <cmath>

#include "engine/render/Renderer.h"

void MaterialImage::Draw(engine::UIDrawContext& ctx) {
    if (!material || !sprite.Valid()) {
        engine::Image::Draw(ctx);
        return;
    }
    engine::Renderer& renderer = ctx.renderer();
    const engine::TextureId own = sprite.texture;
    const engine::Color tint = color;
    if (material->Shader() == engine::MaterialShader::Flicker) {
        // Sways about the pivot: a flame with its pivot at its base keeps its foot.
        engine::FlickerPose pose = engine::FlickerAt(*material, ctx.time);
        engine::Color c = tint * material->GetColor(engine::Material::kColor);
        // The glow scales the colour but not the alpha, so the flame brightens without turning
        // more opaque.
        color = {c.r * pose.glow, c.g * pose.glow, c.b * pose.glow, c.a};
        // Swaying a copy keeps the pose from reaching whatever is drawn next with ctx.
        engine::UIDrawContext swayed = ctx;
        swayed.toScreen = ctx.toScreen * engine::Affine2::TRS({}, pose.rotation, pose.scale);
        engine::Image::Draw(swayed);
    } else if (material->Shader() == engine::MaterialShader::Silhouette) {
        sprite.texture = renderer.VariantOf(own, engine::TextureVariant::White);
        engine::Color fill = material->GetColor(engine::Material::kColor, engine::Color::Black());
        color = {fill.r, fill.g, fill.b, fill.a * tint.a};
        engine::Image::Draw(ctx);
    } else if (material->Shader() == engine::MaterialShader::Outline) {
        // Eight copies of the flat shape, `_Thickness` screen pixels out, under the sprite.
        float thickness = material->GetFloat(engine::Material::kThickness);
        if (thickness > 0.01f) {
            sprite.texture = renderer.VariantOf(own, engine::TextureVariant::White);
            engine::Color rim = material->GetColor(engine::Material::kColor);
            color = rim.WithAlpha(rim.a * tint.a);
            const engine::Affine2 home = ctx.toScreen;
            for (int i = 0; i < 8; ++i) {
                // The step is an eighth of a turn in radians. At thickness 4, copy 0 shifts by (4,
                // 0) and copy 2 by about (0, 4).
                float a = static_cast<float>(i) * 0.785398f;
                ctx.toScreen.tx = home.tx + std::cos(a) * thickness;
                ctx.toScreen.ty = home.ty + std::sin(a) * thickness;
                engine::Image::Draw(ctx);
            }
            // Position, texture and tint return now because the sprite itself is still to be drawn
            // on top.
            ctx.toScreen = home;
            sprite.texture = own;
            color = tint;
        }
        engine::Image::Draw(ctx);
    } else {
        float saturation = engine::Clamp01(material->GetFloat(engine::Material::kSaturation, 1.0f));
        // At saturation 0.25 the grey copy is drawn in full and the colour copy over it at a
        // quarter of the tint's alpha. At either end one pass is enough.
        if (saturation < 0.999f) {
            sprite.texture = renderer.GreyscaleOf(own);
            engine::Image::Draw(ctx);
            sprite.texture = own;
        }
        // The colour copy fades in over the grey one as the saturation rises.
        if (saturation > 0.001f) {
            color.a = tint.a * (saturation < 0.999f ? saturation : 1.0f);
            engine::Image::Draw(ctx);
        }
    }
    sprite.texture = own;
    color = tint;
}
