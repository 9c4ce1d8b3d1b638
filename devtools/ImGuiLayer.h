#pragma once
// Dear ImGui over our own renderer: one ImGui context, fed from the engine's
// input, whose draw lists (textured triangles from its font atlas, with clip
// rectangles) go through Renderer::DrawGeometry. Every pixel backend serves:
// the offscreen rasteriser, and the window, whether it draws with SDL or
// shows the rasteriser's image. The null renderer never gets a frame.
#include <cstdint>
#include <functional>

#include "engine/render/Texture.h"

struct ImGuiContext;
struct ImDrawData;

namespace engine {
class Renderer;
}

class ImGuiLayer {
public:
    // The labels' height in pixels: with the item spacing, a label line is 20 pixels.
    static constexpr float FontSize = 15.0f;
    static constexpr float LineHeight = 20.0f;

    ImGuiLayer();
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // One ImGui frame over `renderer`'s output: the engine's pointer, wheel,
    // keys and text of this frame go in, `build` adds the windows (the
    // context is current while it runs), and the result is drawn on top of
    // whatever the target holds.
    void Frame(engine::Renderer& renderer, float deltaSeconds, const std::function<void()>& build);
    // Whether the last frame's windows hold the pointer (the game should ignore its clicks).
    bool WantsPointer() const { return wantsPointer_; }
    ImGuiContext* Context() const { return context_; }

    // A small text panel at (x, y) of the screen, `pivot` its anchor in the
    // panel (0..1 each way), sized to its text and never taking the pointer.
    // End it with ImGui::End.
    static void BeginTextPanel(const char* id, float x, float y, float pivotX, float pivotY);

    // Draws `data` with `renderer`; texture ids are the renderer's own.
    static void Draw(const ImDrawData& data, engine::Renderer& renderer);

private:
    void FeedInput(float deltaSeconds, engine::Renderer& renderer);
    void EnsureFontTexture(engine::Renderer& renderer);

    ImGuiContext* context_ = nullptr;
    engine::TextureId fontTexture_ = engine::kNoTexture;
    std::uint64_t fontSerial_ = 0;
    bool wantsPointer_ = false;
};
