/*
 * Runs one ImGui context on the game's own renderer and input. The constructor sets up the
 * context, key map, font and style. Each Frame call then makes that context current, makes sure
 * the font atlas has a live texture, feeds input, runs the caller's build function and turns the
 * finished draw lists into DrawGeometry calls. The font texture is tied to the renderer's serial,
 * so a change of renderer leads to a new upload. Another ImGui context that was current beforehand
 * is put back afterwards.
 */
#include "devtools/ImGuiLayer.h"

#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

namespace {

// The game's own face where the system has it, else ImGui's built-in one.
std::string FindFontFile() {
    // The directory from the environment is tried first, then the fixed ones in order, and the
    // first regular file wins. An empty result tells the constructor to use the built-in font.
    std::vector<std::string> dirs;
    if (const char* dir = std::getenv("BRINDLECOVE_FONT_DIR")) dirs.push_back(dir);
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu"})
        dirs.push_back(dir);
    for (const std::string& dir : dirs) {
        // With an error code, a missing or unreadable directory just fails the test instead of
        // throwing.
        std::error_code ec;
        std::string path = dir + "/DejaVuSans.ttf";
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return {};
}

// The engine's keys ImGui needs for its widgets, by their engine value as the key index.
struct KeyPair {
    ImGuiKey imgui;
    engine::Key key;
};
// The constructor and FeedInput both walk this table, so a key added here is mapped and fed
// together. The engine value must be a valid index into ImGui's KeysDown array.
constexpr KeyPair kKeys[] = {
    {ImGuiKey_Tab, engine::Key::Tab},         {ImGuiKey_LeftArrow, engine::Key::Left},
    {ImGuiKey_RightArrow, engine::Key::Right}, {ImGuiKey_UpArrow, engine::Key::Up},
    {ImGuiKey_DownArrow, engine::Key::Down},   {ImGuiKey_PageUp, engine::Key::PageUp},
    {ImGuiKey_PageDown, engine::Key::PageDown}, {ImGuiKey_Home, engine::Key::Home},
    {ImGuiKey_End, engine::Key::End},          {ImGuiKey_Insert, engine::Key::Insert},
    {ImGuiKey_Delete, engine::Key::Delete},    {ImGuiKey_Backspace, engine::Key::Backspace},
    {ImGuiKey_Space, engine::Key::Space},      {ImGuiKey_Enter, engine::Key::Enter},
    {ImGuiKey_Escape, engine::Key::Escape},    {ImGuiKey_A, engine::Key::A},
    {ImGuiKey_C, engine::Key::C},              {ImGuiKey_V, engine::Key::V},
    {ImGuiKey_X, engine::Key::X},              {ImGuiKey_Y, engine::Key::Y},
    {ImGuiKey_Z, engine::Key::Z},
};

// Each cast to eight bits drops the channels above the one shifted down. With ImGui's default
// shifts, 0x80FF0000 gives red 0, green 0, blue 255 and alpha 128.
engine::Color FromImColor(ImU32 c) {
    return engine::Color::FromRgba8(static_cast<std::uint8_t>(c >> IM_COL32_R_SHIFT),
                                    static_cast<std::uint8_t>(c >> IM_COL32_G_SHIFT),
                                    static_cast<std::uint8_t>(c >> IM_COL32_B_SHIFT),
                                    static_cast<std::uint8_t>(c >> IM_COL32_A_SHIFT));
}

}  // namespace

ImGuiLayer::ImGuiLayer() {
    // Remembered because the setup below works on whichever context is current; the last line
    // hands control back, or leaves the new context current if there was none.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // windows are placed by code, nothing is remembered
    io.LogFilename = nullptr;
    io.BackendPlatformName = "brindlecove";
    io.BackendRendererName = "brindlecove";
    // ImGui looks a key up through KeyMap and reads KeysDown at the index found there, so this
    // must be the same engine value FeedInput writes to.
    for (const KeyPair& k : kKeys) io.KeyMap[k.imgui] = static_cast<int>(k.key);
    // Whole-pixel glyphs at their drawn size: no oversampling to filter back down.
    ImFontConfig config;
    config.OversampleH = 1;
    config.OversampleV = 1;
    config.PixelSnapH = true;
    if (std::string font = FindFontFile(); !font.empty())
        io.Fonts->AddFontFromFileTTF(font.c_str(), FontSize, &config);
    else
        io.Fonts->AddFontDefault();
    ImGuiStyle& style = ImGui::GetStyle();
    ImGui::StyleColorsDark(&style);
    style.WindowRounding = 6.0f;
    style.FrameRounding = 4.0f;
    // ImGui advances a text line by font height plus spacing: 20 - 15 leaves a gap of 5 pixels,
    // which makes the line pitch equal LineHeight.
    style.ItemSpacing.y = LineHeight - FontSize;
    ImGui::SetCurrentContext(previous ? previous : context_);
}

ImGuiLayer::~ImGuiLayer() {
    engine::Renderer& renderer = engine::Renderer::Instance();
    // The id means something only to the renderer that issued it. If the serial has moved on, the
    // texture is left alone, as the same id could name another one there.
    if (fontTexture_ != engine::kNoTexture && renderer.Serial() == fontSerial_) renderer.DestroyTexture(fontTexture_);
    if (ImGui::GetCurrentContext() == context_) ImGui::SetCurrentContext(nullptr);
    ImGui::DestroyContext(context_);
}

// Must run with context_ current and before NewFrame, which needs a built font atlas; fetching the
// pixels builds it on first use. The pixel buffer stays owned by the atlas and is not freed here.
void ImGuiLayer::EnsureFontTexture(engine::Renderer& renderer) {
    if (fontTexture_ != engine::kNoTexture && fontSerial_ == renderer.Serial() && renderer.HasTexture(fontTexture_))
        return;
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    // Glyphs land on whole pixels at their own size: sampled texel for texel, they stay sharp.
    fontTexture_ = renderer.CreateTexture(w, h, pixels, {engine::TextureFilter::Nearest});
    fontSerial_ = renderer.Serial();
    // ImGui copies this id into the draw commands that use the font, and Draw casts it back to a
    // TextureId, so it has to be renewed with each new texture.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(fontTexture_)));
}

void ImGuiLayer::FeedInput(float deltaSeconds, engine::Renderer& renderer) {
    ImGuiIO& io = ImGui::GetIO();
    engine::TextureSize size = renderer.OutputSize();
    io.DisplaySize = ImVec2(static_cast<float>(size.width), static_cast<float>(size.height));
    // ImGui requires a positive time step after its first frame, so a paused or zero-length frame
    // is passed as 0.0001 seconds.
    io.DeltaTime = std::max(deltaSeconds, 1e-4f);
    engine::Vec2 pointer = engine::Input::PointerPosition();
    io.MousePos = ImVec2(pointer.x, pointer.y);
    // A press and its release inside one frame still reach ImGui as a click.
    for (int b = 0; b < 3; ++b) {
        auto button = static_cast<engine::MouseButton>(b);
        io.MouseDown[b] = engine::Input::IsHeld(button) || engine::Input::WasPressedThisFrame(button);
    }
    io.MouseWheel = engine::Input::WheelDelta();
    for (const KeyPair& k : kKeys) io.KeysDown[static_cast<int>(k.key)] = engine::Input::IsHeld(k.key);
    // Modifiers go in as flags of their own, with left and right keys merged, because ImGui reads
    // these for shortcuts such as Ctrl+C.
    io.KeyCtrl = engine::Input::IsHeld(engine::Key::LeftCtrl) || engine::Input::IsHeld(engine::Key::RightCtrl);
    io.KeyShift = engine::Input::IsHeld(engine::Key::LeftShift) || engine::Input::IsHeld(engine::Key::RightShift);
    io.KeyAlt = engine::Input::IsHeld(engine::Key::LeftAlt) || engine::Input::IsHeld(engine::Key::RightAlt);
    // Typed text travels apart from key states: text fields take their characters from here, while
    // the key table serves navigation, editing and shortcuts.
    if (const std::string& text = engine::Input::TextThisFrame(); !text.empty()) io.AddInputCharactersUTF8(text.c_str());
}

// The order is fixed: texture and input must be ready before NewFrame, widgets may only be added
// between NewFrame and Render, and the draw data exists only after Render. An empty build function
// is allowed and adds no windows.
void ImGuiLayer::Frame(engine::Renderer& renderer, float deltaSeconds, const std::function<void()>& build) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    EnsureFontTexture(renderer);
    FeedInput(deltaSeconds, renderer);
    ImGui::NewFrame();
    if (build) build();
    ImGui::Render();
    wantsPointer_ = ImGui::GetIO().WantCaptureMouse;
    if (const ImDrawData* data = ImGui::GetDrawData()) Draw(*data, renderer);
    // Another context that was current is restored. Otherwise this one stays current, so ImGui
    // calls made between frames still have a context.
    ImGui::SetCurrentContext(previous && previous != context_ ? previous : context_);
}

void ImGuiLayer::BeginTextPanel(const char* id, float x, float y, float pivotX, float pivotY) {
    // Position and opacity apply to the next Begin, so both come before it. The pivot picks the
    // point of the panel placed at (x, y): with (1, 0) at (800, 0), its top right corner sits
    // there and the text extends leftwards.
    ImGui::SetNextWindowPos(ImVec2(x, y), ImGuiCond_Always, ImVec2(pivotX, pivotY));
    ImGui::SetNextWindowBgAlpha(0.55f);
    ImGui::Begin(id, nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
}

void ImGuiLayer::Draw(const ImDrawData& data, engine::Renderer& renderer) {
    // Saved here and put back at the end, so drawing the overlay does not change how later
    // geometry blends.
    engine::BlendMode blend = renderer.GetBlendMode();
    renderer.SetBlendMode(engine::BlendMode::Alpha);
    const ImVec2 origin = data.DisplayPos;
    // Declared outside the loops so that their storage is reused from list to list and command to
    // command.
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        vertices.resize(static_cast<std::size_t>(list.VtxBuffer.Size));
        for (int i = 0; i < list.VtxBuffer.Size; ++i) {
            const ImDrawVert& v = list.VtxBuffer[i];
            // ImGui positions are relative to DisplayPos; subtracting it gives output coordinates.
            // The clip rectangles below need the same shift.
            vertices[static_cast<std::size_t>(i)] = {{v.pos.x - origin.x, v.pos.y - origin.y}, FromImColor(v.col),
                                                     {v.uv.x, v.uv.y}};
        }
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            // No draw list here adds callbacks of its own.
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            // ClipRect holds two corners, not a size. With origin 0, corners (10, 20) and (110,
            // 50) become x 10, y 20, width 100, height 30.
            engine::Rect clip{cmd.ClipRect.x - origin.x, cmd.ClipRect.y - origin.y, cmd.ClipRect.z - cmd.ClipRect.x,
                              cmd.ClipRect.w - cmd.ClipRect.y};
            if (clip.w <= 0.0f || clip.h <= 0.0f) continue;
            indices.resize(cmd.ElemCount);
            // A command's indices begin at IdxOffset and count from VtxOffset, while DrawGeometry
            // gets the whole list's vertices. Adding the offset makes them absolute: index 3 with
            // offset 100 becomes 103.
            for (unsigned e = 0; e < cmd.ElemCount; ++e)
                indices[e] = static_cast<int>(list.IdxBuffer[static_cast<int>(cmd.IdxOffset + e)] + cmd.VtxOffset);
            auto texture = static_cast<engine::TextureId>(reinterpret_cast<std::intptr_t>(cmd.GetTexID()));
            renderer.PushClip(clip);
            renderer.DrawGeometry(texture, vertices, indices);
            renderer.PopClip();
        }
    }
    renderer.SetBlendMode(blend);
}
