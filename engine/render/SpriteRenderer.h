#pragma once
// A sprite in the world at its object's position, rotation and scale, with a
// tint, flips and an optional per-instance material.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteRenderer : public Drawable {
public:
    Sprite sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    // World units before the object's scale; {0,0}: the sprite's pixels over its pixelsPerUnit.
    Vec2 size{};

    // Shows procedural art by id ("shape/sparkle"); the sprite is
    // looked up again whenever the renderer changes, so the id outlives it.
    void SetArt(std::string_view artId);
    const std::string& ArtId() const { return artId_; }

    // The material shared with whoever set it (may be null: plain drawing).
    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        material_ = std::move(material);
        ownsMaterial_ = false;
    }
    // This renderer's own material, copied from the shared one on first use
    // (or made fresh), so changing it affects no other renderer.
    Material& GetMaterial();

    // World size before the object's scale.
    Vec2 LocalSize() const;

    void Draw(Renderer& renderer, const CameraView& view) override;
    std::optional<Rect> WorldBounds() const override;

private:
    void RefreshArt();

    std::string artId_;
    std::uint64_t artSerial_ = 0;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
