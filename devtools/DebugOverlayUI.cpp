/*
 * Shows the version, read once at start, and the play time, refreshed on each update whether or
 * not the panel is drawn. Drawing is left to whoever owns the ImGui frame.
 */
#include "devtools/DebugOverlayUI.h"

#include <imgui.h>

#include <cmath>

#include "core/GameManager.h"
#include "devtools/ImGuiLayer.h"
#include "engine/app/Application.h"
#include "engine/text/Format.h"

void DebugOverlayUI::Start() { versionText = "v" + engine::Application::Instance().Version(); }

void DebugOverlayUI::Update() {
    // Without a game manager the text keeps its last value.
    if (GameManager* game = GameManager::Instance()) playTimeText = FormatPlayTime(game->totalPlayTime);
}

// For 3723.9 seconds: 1 hour, 123.9 / 60 cut to 2 minutes, 3.9 cut to 3 seconds, giving "1:02:03".
// Hours are not wrapped into days.
std::string DebugOverlayUI::FormatPlayTime(double t) {
    auto hours = static_cast<long long>(t / 3600.0);
    auto minutes = static_cast<int>(std::fmod(t, 3600.0) / 60.0);
    auto seconds = static_cast<int>(std::fmod(t, 60.0));
    if (hours <= 0) return engine::Format("{0}:{1:D2}", minutes, seconds);
    return engine::Format("{0}:{1:D2}:{2:D2}", hours, minutes, seconds);
}

void DebugOverlayUI::OnGUI() const {
    // Above the frame rate, in the bottom-right corner's free stretch.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGuiLayer::BeginTextPanel("##DebugOverlayUI", display.x - 10.0f, display.y * BottomShare - 40.0f, 1.0f, 1.0f);
    ImGui::TextUnformatted(versionText.c_str());
    // Empty until an update has found a game manager; the version then stands alone.
    if (!playTimeText.empty()) ImGui::TextUnformatted(playTimeText.c_str());
    ImGui::End();
}
