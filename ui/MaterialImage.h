#pragma once
// An image drawn through a material: the Sprite shader's "_Saturation" blends
// a grey copy of the sprite with the colour one (locked zones are grey, an
// unlock tweens them back to colour), and the Silhouette shader fills the
// sprite's shape with "_Color" (species not caught yet), the Outline shader
// rims the sprite in "_Color", "_Thickness" pixels wide, and the Flicker
// shader sways and brightens it as a flame at "_Speed". Without a material
// it is a plain image.
#include <memory>

#include "engine/render/Material.h"
#include "engine/ui/Image.h"

class MaterialImage : public engine::Image {
public:
    std::shared_ptr<engine::Material> material;

    void Draw(engine::UIDrawContext& ctx) override;
};
