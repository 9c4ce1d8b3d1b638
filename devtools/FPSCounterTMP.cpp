/*
 * Gathers frames and unscaled time until a window is full, then turns them into text that is drawn
 * until the next window ends.
 */
#include "devtools/FPSCounterTMP.h"

#include <imgui.h>

#include <cmath>

#include "devtools/DebugOverlayUI.h"
#include "devtools/ImGuiLayer.h"
#include "engine/time/Time.h"

void FPSCounterTMP::Awake() { ClaimInstance(/*persistent=*/true); }

void FPSCounterTMP::Update() { CountFrame(engine::Time::UnscaledDeltaTime()); }

void FPSCounterTMP::CountFrame(float realSeconds) {
    frames += 1;
    timer += realSeconds;
    if (timer < 0.5f) return;
    // Divides by the time really gathered, not by 0.5, so a long last frame counts in full. 32
    // frames of 1/64 second fill 0.5 and give 64.
    text = FormatRate(static_cast<float>(frames) / timer);
    timer = 0.0f;
    frames = 0;
}

std::string FPSCounterTMP::FormatRate(float framesPerSecond) {
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return "FPS: " + std::to_string(static_cast<long long>(std::nearbyint(framesPerSecond)));
}

void FPSCounterTMP::OnGUI() const {
    // Nothing is drawn until the first window has filled.
    if (text.empty()) return;
    // Bottom-right, under the version and play time.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGuiLayer::BeginTextPanel("##FPSCounterTMP", display.x - 10.0f, display.y * DebugOverlayUI::BottomShare, 1.0f, 1.0f);
    ImGui::TextUnformatted(text.c_str());
    ImGui::End();
}
