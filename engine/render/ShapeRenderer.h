#pragma once
// The half the pixel backends share: every shape and textured quad turned into
// triangles by ShapeBuilder and handed to the backend's Submit, the stack of
// targets with their nested clips, the blend state and PNG screenshots. A
// backend adds its textures, its targets and what Submit does with triangles.
#include <span>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/ShapeBuilder.h"

namespace engine {

class ShapeRenderer : public Renderer {
public:
    Rect CurrentClip() const override;

    void SetBlendMode(BlendMode mode) override { blend_ = mode; }
    BlendMode GetBlendMode() const override { return blend_; }

    void FillRect(Rect rect, Color color) override;
    void FillRectGradient(Rect rect, Color top, Color bottom) override;
    void DrawRect(Rect rect, Color color, float thickness = 1.0f) override;
    void FillRoundedRect(Rect rect, float radius, Color color) override;
    void DrawRoundedRect(Rect rect, float radius, Color color, float thickness = 1.0f) override;
    void DrawShadow(Rect rect, float radius, float blur, Color color) override;
    void FillCircle(Vec2 center, float radius, Color color) override;
    void DrawCircle(Vec2 center, float radius, Color color, float thickness = 1.0f) override;
    void FillEllipse(Vec2 center, Vec2 radii, Color color) override;
    void DrawLine(Vec2 a, Vec2 b, Color color, float thickness = 1.0f) override;
    void DrawPolyline(std::span<const Vec2> points, Color color, float thickness = 1.0f, bool closed = false) override;
    void FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) override;
    void DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices = {}) override;
    void DrawTexture(const TextureDraw& draw) override;
    void DrawTexture(TextureId texture, Rect dest, Color tint = Color::White(), Rect source = {}) override;
    void DrawNineSlice(TextureId texture, Rect source, NineSliceBorders borders, Rect dest,
                       Color tint = Color::White(), float borderScale = 1.0f) override;

    // ReadPixels written as a PNG; the screen is written opaque.
    bool SaveScreenshot(const std::string& path) override;

protected:
    struct TargetFrame {
        TextureId target;
        std::vector<Rect> clips;
    };

    ShapeRenderer();

    // Triangles with per-vertex colour and UV in target pixels (`indices` empty:
    // every three vertices), drawn with the current blend mode and clip.
    virtual void Submit(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) = 0;
    // Submits what the shape builder holds, then empties it.
    void SubmitShapes(TextureId texture = kNoTexture);

    // The clips of the current target.
    std::vector<Rect>& Clips() { return frames_.back().clips; }
    const std::vector<Rect>& Clips() const { return frames_.back().clips; }
    // Pushes `rect` intersected with the current clip.
    void PushClipWithin(Rect rect);
    // Back to the screen with no clip, for a new frame.
    void ResetTargets();
    // Turns straight RGBA8 pixels into the `variant` copy VariantOf hands out:
    // luminance (grey) or white, alpha kept. Both backends give the same pixels.
    static void MakeVariant(std::span<std::uint8_t> rgba, TextureVariant variant);

    std::vector<TargetFrame> frames_;  // never empty: the screen at the bottom
    BlendMode blend_ = BlendMode::Alpha;

private:
    ShapeBuilder shapes_;
    std::vector<Vec2> contour_;
};

}  // namespace engine
