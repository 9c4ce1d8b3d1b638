#pragma once
// One species line of the fish tracker: its icon, its text (name and odds
// symbol, or the mystery text for a species never caught) and its place in the
// list. Rows fade and grow in, punch when refreshed, shrink out when dropped,
// and a hotspot row breathes (the glow) until the next refresh says otherwise.
// Every animation runs on game time.
#include <functional>
#include <string>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Image;
class TypewriterText;
struct Sprite;
}  // namespace engine

class FishTrackerRow : public engine::Behaviour {
public:
    engine::Ref<engine::Image> fishIcon;
    engine::Ref<engine::TypewriterText> fishText;
    engine::Ref<engine::TypewriterText> positionText;

    // `icon` may be null (a species without artwork shows no icon).
    void Setup(const engine::Sprite* icon, const std::string& text, bool shadowed, bool isHotspot);
    // "1".."4": every row from the fourth on shows 4.
    void SetPosition(int position);
    void Show();
    void Hide(std::function<void()> onComplete);
    void PlayUpdateAnimation();
    void SetGlow(bool active);

    bool IsGlowing() const { return glowing_; }

    void Awake() override;

private:
    void StopScaleTweens();

    engine::Ref<engine::CanvasGroup> group_;
    engine::Tween glow_;
    bool glowing_ = false;
};
