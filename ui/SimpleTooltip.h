#pragma once
// The one hover tooltip of a scene: a text with an optional header, placed
// next to the element that asked. It draws nothing itself: it keeps what it
// shows, where, and whether it is up.
#include <string>

#include "engine/math/Vec2.h"
#include "engine/object/SingleInstance.h"

namespace engine {
class GameObject;
}

class SimpleTooltip : public engine::SingleInstance<SimpleTooltip> {
public:
    void ShowTooltip(const std::string& text, const engine::GameObject* anchor, engine::Vec2 offset,
                     const std::string& headerTextString, bool showHeaderText);
    void HideTooltip();

    bool IsShown() const { return shown_; }
    std::string tooltipText;
    std::string headerText;
    bool headerShown = false;
    engine::Vec2 position{};

    void Awake() override { ClaimInstance(/*persistent=*/false); }

private:
    bool shown_ = false;
};
