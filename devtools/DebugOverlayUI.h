#pragma once
// The build version and the total play time, as two small texts over the game.
#include <string>

#include "engine/object/Object.h"

class DebugOverlayUI : public engine::Behaviour {
public:
    // The corner texts end this far down the screen: above the build line of
    // the title screen, and right of every screen's controls.
    static constexpr float BottomShare = 0.93f;

    std::string playTimeText;
    std::string versionText;

    void Start() override;
    void Update() override;
    // Draws the two texts (an ImGui frame is current).
    void OnGUI() const;

    // "5:07" under an hour, "1:02:03" from an hour on; seconds are cut, not rounded.
    static std::string FormatPlayTime(double seconds);
};
