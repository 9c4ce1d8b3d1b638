#pragma once
// Per-instance materials: a shader kind plus named float and colour
// properties that the drawing code reads. Copy one before changing it when it
// is shared (Clone), as an image or sprite that flashes must not flash its
// neighbours.
//
// What each shader reads:
//   Sprite      "_Color" multiplies the tint (channels above 1 glow),
//               "_Saturation" 0 grey .. 1 full colour.
//   Outline     "_Color" is the outline colour, "_Thickness" its width in
//               pixels; the sprite itself is drawn plainly on top.
//   Flicker     "_Color" multiplies the tint, "_Speed" how fast the flame-like
//               sway and brightness flicker run (cycles per second).
//   Silhouette  the sprite's shape filled with "_Color".
//   Water       the sprite tinted by "_Color", then the texture "_CameraTex"
//               laid over it in screen space (the quad samples the part of
//               the image under it, as a second camera drew the same view)
//               at "_Opacity".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class MaterialShader : std::uint8_t { Sprite, Outline, Flicker, Silhouette, Water };

class Material {
public:
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kThickness = "_Thickness";
    static constexpr const char* kSpeed = "_Speed";
    static constexpr const char* kSaturation = "_Saturation";
    static constexpr const char* kCameraTex = "_CameraTex";
    static constexpr const char* kOpacity = "_Opacity";

    // Declares the shader's properties with their defaults.
    explicit Material(MaterialShader shader = MaterialShader::Sprite, std::string name = {});
    static std::shared_ptr<Material> Create(MaterialShader shader = MaterialShader::Sprite, std::string name = {});
    std::shared_ptr<Material> Clone() const;

    MaterialShader Shader() const { return shader_; }
    const std::string& Name() const { return name_; }

    bool HasProperty(std::string_view name) const { return HasFloat(name) || HasColor(name) || HasTexture(name); }
    bool HasFloat(std::string_view name) const;
    bool HasColor(std::string_view name) const;
    bool HasTexture(std::string_view name) const;
    // kNoTexture when unset or undeclared.
    TextureId GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, TextureId texture);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    // Setting a property the shader does not declare adds it (and the shader ignores it).
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, Color value);

    // Bumps the revision, for drawing code that caches what it derived.
    void SetDirty() { ++revision_; }
    std::uint32_t Revision() const { return revision_; }

private:
    MaterialShader shader_;
    std::string name_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, TextureId>> textures_;
    std::uint32_t revision_ = 0;
};

// The Flicker shader's sway at `time`: a scale about the base, a tilt in
// degrees and a brightness factor, for drawing code outside DrawWithMaterial.
struct FlickerPose {
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;
    float glow = 1.0f;
};
FlickerPose FlickerAt(const Material& material, double time);

// Draws one textured quad the way `material` says (plainly when null).
// `time` drives animated shaders; pass unscaled seconds.
void DrawWithMaterial(Renderer& renderer, const TextureDraw& draw, const Material* material, double time);

}  // namespace engine
