/*
 * Keeps a material's named floats, colours and textures in small lists and turns them into one or
 * more textured quads per draw. The constructor seeds the lists for the chosen shader, setters
 * overwrite or add entries and bump the revision, and getters fall back to a default when a name
 * is absent. DrawWithMaterial works on a copy of the caller's draw, changes its tint, texture or
 * pose according to the shader, and issues the quads back to front. It reads the material without
 * changing it, and animation depends only on the time passed in.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The named entry of a property list (const or not), or end().
template <class List>
auto Find(List& v, std::string_view name) {
    return std::find_if(v.begin(), v.end(), [&](const auto& p) { return p.first == name; });
}
// Sets the named entry, adding it when the list has none.
template <class List, class Value>
void Put(List& v, std::string_view name, Value value) {
    // Searching before adding keeps names unique, which matters because Find stops at the first
    // match.
    auto it = Find(v, name);
    if (it == v.end())
        v.push_back({std::string(name), value});
    else
        it->second = value;
}
}  // namespace

// Entries are pushed without a search because no case repeats a name within a list. The revision
// stays at 0, since these defaults do not go through the setters.
Material::Material(MaterialShader shader, std::string name) : shader_(shader), name_(std::move(name)) {
    switch (shader) {
        case MaterialShader::Sprite:
            colors_.push_back({kColor, Color::White()});
            floats_.push_back({kSaturation, 1.0f});
            break;
        case MaterialShader::Outline:
            colors_.push_back({kColor, Color::White()});
            floats_.push_back({kThickness, 0.0f});
            break;
        case MaterialShader::Flicker:
            colors_.push_back({kColor, Color::White()});
            floats_.push_back({kSpeed, 1.0f});
            break;
        case MaterialShader::Silhouette:
            colors_.push_back({kColor, Color::FromHex(0x1d2533)});
            break;
        case MaterialShader::Water:
            colors_.push_back({kColor, Color::White()});
            floats_.push_back({kOpacity, 1.0f});
            textures_.push_back({kCameraTex, kNoTexture});
            break;
    }
}

std::shared_ptr<Material> Material::Create(MaterialShader shader, std::string name) {
    return std::make_shared<Material>(shader, std::move(name));
}

// The copy carries the current revision too, so a cache must tell materials apart by more than
// that number.
std::shared_ptr<Material> Material::Clone() const { return std::make_shared<Material>(*this); }

bool Material::HasFloat(std::string_view name) const { return Find(floats_, name) != floats_.end(); }
bool Material::HasColor(std::string_view name) const { return Find(colors_, name) != colors_.end(); }
bool Material::HasTexture(std::string_view name) const { return Find(textures_, name) != textures_.end(); }

TextureId Material::GetTexture(std::string_view name) const {
    auto it = Find(textures_, name);
    return it == textures_.end() ? kNoTexture : it->second;
}

void Material::SetTexture(std::string_view name, TextureId texture) {
    Put(textures_, name, texture);
    // The revision rises even when the same value is set again, because nothing compares old and
    // new.
    ++revision_;
}

float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = Find(floats_, name);
    return it == floats_.end() ? fallback : it->second;
}

Color Material::GetColor(std::string_view name, Color fallback) const {
    auto it = Find(colors_, name);
    return it == colors_.end() ? fallback : it->second;
}

void Material::SetFloat(std::string_view name, float value) {
    Put(floats_, name, value);
    ++revision_;
}

void Material::SetColor(std::string_view name, Color value) {
    Put(colors_, name, value);
    ++revision_;
}

FlickerPose FlickerAt(const Material& material, double time) {
    float speed = material.GetFloat(Material::kSpeed, 1.0f);
    // The factor is 2 pi, so at speed 1 the phase advances one full turn per second. It stays in
    // double so that small steps survive when the time grows large.
    double phase = time * speed * 6.2831853;
    // Two incommensurate waves, so the flame never visibly repeats.
    float wave = static_cast<float>(std::sin(phase) * 0.6 + std::sin(phase * 2.37 + 1.3) * 0.4);
    // The weights 0.6 and 0.4 keep the wave within -1 to 1. Width and height move in opposition:
    // at wave 1 the quad is 0.97 wide, 1.06 tall and 1.12 times as bright. The tilt has its own
    // slower sine and stays within 2 degrees either way.
    return {{1.0f - 0.03f * wave, 1.0f + 0.06f * wave}, 2.0f * static_cast<float>(std::sin(phase * 0.71)),
            1.0f + 0.12f * wave};
}

void DrawWithMaterial(Renderer& renderer, const TextureDraw& draw, const Material* material, double time) {
    if (!renderer.DrawsPixels()) return;
    if (!material) {
        renderer.DrawTexture(draw);
        return;
    }
    TextureDraw d = draw;
    switch (material->Shader()) {
        case MaterialShader::Sprite: {
            d.tint = d.tint * material->GetColor(Material::kColor);
            float s = Clamp01(material->GetFloat(Material::kSaturation, 1.0f));
            if (s >= 0.999f) {
                renderer.DrawTexture(d);
                return;
            }
            // Grey underneath, the colour copy on top at the saturation's alpha: a lerp
            // between the two wherever the sprite is opaque.
            // The tint is part of the colour being drained, so it goes grey as well.
            TextureDraw grey = d;
            grey.texture = renderer.VariantOf(d.texture, TextureVariant::Grey);
            // Weighted brightness of the tint: (1, 0.5, 0) gives 0.299 + 0.2935 = 0.5925 in all
            // three channels.
            float l = 0.299f * d.tint.r + 0.587f * d.tint.g + 0.114f * d.tint.b;
            grey.tint = {l, l, l, d.tint.a};
            renderer.DrawTexture(grey);
            if (s > 0.001f) {
                // At saturation 0.25 and full alpha, a quarter of the colour copy covers three
                // quarters of the grey one.
                d.tint.a *= s;
                renderer.DrawTexture(d);
            }
            return;
        }
        case MaterialShader::Outline: {
            float t = material->GetFloat(Material::kThickness);
            if (t > 0.01f) {
                TextureDraw o = d;
                o.texture = renderer.VariantOf(d.texture, TextureVariant::White);
                Color oc = material->GetColor(Material::kColor);
                // Multiplying the alphas makes the outline fade together with the sprite.
                o.tint = oc.WithAlpha(oc.a * d.tint.a);
                for (int i = 0; i < 8; ++i) {
                    // Steps of 45 degrees (pi / 4) place eight white copies in a ring around the
                    // sprite. With thickness 2 the first offsets are (2, 0) and about (1.41,
                    // 1.41).
                    float a = i * 0.785398f;
                    o.position = d.position + Vec2{std::cos(a), std::sin(a)} * t;
                    renderer.DrawTexture(o);
                }
            }
            renderer.DrawTexture(d);
            return;
        }
        case MaterialShader::Flicker: {
            FlickerPose pose = FlickerAt(*material, time);
            d.tint = d.tint * material->GetColor(Material::kColor);
            d.scale.x *= pose.scale.x;
            d.scale.y *= pose.scale.y;
            d.rotation += pose.rotation;
            // The glow scales only the colour channels, so transparency does not flicker with the
            // brightness.
            d.tint = {d.tint.r * pose.glow, d.tint.g * pose.glow, d.tint.b * pose.glow, d.tint.a};
            renderer.DrawTexture(d);
            return;
        }
        case MaterialShader::Silhouette: {
            d.texture = renderer.VariantOf(d.texture, TextureVariant::White);
            Color c = material->GetColor(Material::kColor);
            // Only the alpha of the incoming tint survives; its colour gives way to the
            // material's.
            d.tint = c.WithAlpha(c.a * d.tint.a);
            renderer.DrawTexture(d);
            return;
        }
        case MaterialShader::Water: {
            d.tint = d.tint * material->GetColor(Material::kColor);
            // Drawn before the checks below, so the tinted sprite still appears when there is no
            // image to lay over it.
            renderer.DrawTexture(d);
            TextureId image = material->GetTexture(Material::kCameraTex);
            float opacity = Clamp01(material->GetFloat(Material::kOpacity, 1.0f));
            TextureSize imageSize = renderer.GetTextureSize(image);
            TextureSize target = renderer.TargetSize();
            if (image == kNoTexture || opacity <= 0.001f || imageSize.width <= 0 || target.width <= 0 ||
                target.height <= 0)
                return;
            // The quad's screen rectangle, unrotated, mapped into the image.
            Vec2 size{d.size.x * d.scale.x, d.size.y * d.scale.y};
            // The pivot is a fraction of the size: position 100, width 40 and pivot 0.5 put the
            // left edge at 80.
            Vec2 topLeft = d.position - Vec2{size.x * d.pivot.x, size.y * d.pivot.y};
            // Image pixels per target pixel. An 800 wide image on a 1600 wide target gives 0.5, so
            // a quad at 80 with width 40 samples from 40 with width 20.
            float sx = imageSize.width / static_cast<float>(target.width);
            float sy = imageSize.height / static_cast<float>(target.height);
            TextureDraw over = d;
            over.texture = image;
            over.source = {topLeft.x * sx, topLeft.y * sy, size.x * sx, size.y * sy};
            over.tint = Color(1, 1, 1, opacity * d.tint.a);
            // The source rectangle already matches the screen, so keeping the sprite's flips would
            // mirror the image inside the quad.
            over.flipX = over.flipY = false;
            renderer.DrawTexture(over);
            return;
        }
    }
}

}  // namespace engine
