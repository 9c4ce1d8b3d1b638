/*
 * Draws one species line of the tracker: icon, text, position number, and the pop, punch and glow
 * animations. These animations all drive the scale of the same object, so each one stops the
 * others before it starts, while fading works on the row's canvas group.
 */
#include "fishing/FishTrackerRow.h"

#include <algorithm>

#include "engine/locale/Locale.h"
#include "engine/text/Format.h"
#include "engine/text/TypewriterText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {
// The typed text only restarts when it says something new, so a pulse that
// changes nothing does not make the list flicker.
void Type(engine::TypewriterText* field, const std::string& text) {
    if (field && field->Text() != text) field->SetText(text);
}
}  // namespace

void FishTrackerRow::Awake() {
    engine::CanvasGroup* group = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
    // A new row starts invisible, and Show brings it in.
    group->SetAlpha(0.0f);
    group_ = engine::Ref<engine::CanvasGroup>(group);
}

void FishTrackerRow::Setup(const engine::Sprite* icon, const std::string& text, bool shadowed, bool isHotspot) {
    if (engine::Image* image = fishIcon.Get()) {
        image->gameObject()->SetActive(icon != nullptr);
        if (icon) image->sprite = *icon;
        image->preserveAspect = true;
        image->color = shadowed ? engine::Color(0, 0, 0, 1) : engine::Color::White();
    }
    std::string shown = text;
    if (shadowed) {
        shown = engine::Locale::GetString("Skills", "#ui.achievements.mysterious_reward");
        // An empty result or one still starting with '#' counts as a missing translation.
        if (shown.empty() || shown[0] == '#') shown = "???";
    }
    Type(fishText.Get(), shown);
    SetGlow(isHotspot);
}

void FishTrackerRow::SetPosition(int position) {
    // Positions past the fourth all show 4.
    Type(positionText.Get(), engine::Format("<c=#888888>{0}</c>", std::clamp(position, 1, 4)));
}

void FishTrackerRow::StopScaleTweens() {
    engine::Tweens::Kill(gameObject());
    // The flag must fall with the tween, or SetGlow would take the glow as still running and not
    // restart it.
    glowing_ = false;
}

void FishTrackerRow::Show() {
    StopScaleTweens();
    engine::Tweens::Fade(group_.Get(), 1.0f, 0.4f);
    gameObject()->SetLocalScale({0.8f, 0.8f});
    engine::Tweens::Scale(gameObject(), 1.0f, 0.4f).SetEase(engine::Ease::OutBack);
}

// The callback fires when the scale tween ends, after 0.3 s; the tracker uses it to destroy the
// row.
void FishTrackerRow::Hide(std::function<void()> onComplete) {
    StopScaleTweens();
    engine::Tweens::Fade(group_.Get(), 0.0f, 0.3f);
    engine::Tweens::Scale(gameObject(), 0.8f, 0.3f).SetEase(engine::Ease::InBack).OnComplete(std::move(onComplete));
}

void FishTrackerRow::PlayUpdateAnimation() {
    StopScaleTweens();
    gameObject()->SetLocalScale({1.0f, 1.0f});
    engine::Tweens::PunchScale(gameObject(), 0.05f, 0.3f, 2, 0.5f);
}

// Acts only on a change of state. Starting the glow cuts short a pop or punch begun just before,
// so the scale is reset to 1 first and the endless loop swings between 1 and 1.05.
void FishTrackerRow::SetGlow(bool active) {
    if (active && !glowing_) {
        StopScaleTweens();
        gameObject()->SetLocalScale({1.0f, 1.0f});
        glow_ = engine::Tweens::Scale(gameObject(), 1.05f, 0.8f)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(-1, engine::LoopType::Yoyo);
        glowing_ = true;
    } else if (!active && glowing_) {
        glow_.Kill();
        glowing_ = false;
        engine::Tweens::Scale(gameObject(), 1.0f, 0.3f);
    }
}
