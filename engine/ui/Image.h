#pragma once
// A filled rectangle: a sprite (a texture region, nine-sliced when it has
// borders) or, since the game has no image files, a procedural panel with
// rounded corners, a border and a top-to-bottom shade. Filled images show
// only `fillAmount` of themselves, horizontally, vertically or as a clock.
// A Shadow on the same object draws a soft copy behind it.
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left.
namespace FillOrigin {
inline constexpr int Left = 0, Right = 1;
inline constexpr int Bottom = 0, Top = 1;
inline constexpr int RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3;
}  // namespace FillOrigin

struct PanelStyle {
    float cornerRadius = 0.0f;
    float borderWidth = 0.0f;
    Color borderColor = Color::Clear();
    // Multiplies the colour at the top edge, blending to plain colour at the
    // bottom: (1.1, 1.1, 1.1) gives the soft lit look of the game's panels.
    Color topTint = Color::White();
};

class Image : public Graphic, public ILayoutElement {
public:
    Sprite sprite;       // invalid: the procedural panel
    PanelStyle panel;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1.0f;  // nine-slice borders are sprite pixels / this

    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void Draw(UIDrawContext& ctx) override;
    bool HitTest(Vec2 local) const override;

    float PreferredWidth() const override;
    float PreferredHeight() const override;

private:
    Rect DrawRect() const;
    void BuildShape(std::vector<Vertex>& out, Rect r, Color c, Color border, Renderer& renderer, float pixelScale) const;
    void ApplyFill(std::vector<Vertex>& out, std::size_t first, Rect r) const;
};

}  // namespace engine
